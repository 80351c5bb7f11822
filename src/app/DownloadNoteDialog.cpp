/*
 * Builds the warning shown before a download empties the data cache: a bold count line above two
 * explanatory labels, then Continue and Cancel buttons. Only Continue's accepted signal sets
 * confirmed before closing the dialog. The window title is translated, and the count line is then
 * assembled from message-table head and tail texts.
 */
#include "app/DownloadNoteDialog.h"

#include "config/Language.h"
#include "config/Messages.h"
#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DownloadNoteDialog::DownloadNoteDialog(int cachedRecordCount, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNote"));
    setWindowTitle(QStringLiteral("请注意"));
    auto* v = new QVBoxLayout(this);
    countNote = new QLabel(this);
    countNote->setObjectName(QStringLiteral("labNote"));
    QFont f = countNote->font();
    f.setBold(true);
    countNote->setFont(f);
    v->addWidget(countNote);
    auto* l1 = new QLabel(QStringLiteral("选择[取消]，先保存好缓存中需要的数据，再下载新的测量数据"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l2 = new QLabel(QStringLiteral("选择[继续]，将清除缓存中的所有数据！重新下载新的测量数据"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    v->addWidget(l1);
    v->addWidget(l2);
    continueCancel = new OkCancelButtons(this, QStringLiteral("继续"), QStringLiteral("取消"));
    // Clearing the cache is the step to think twice about: Enter cancels.
    continueCancel->ok()->setDefault(false);
    continueCancel->cancel()->setDefault(true);
    v->addWidget(continueCancel);
    // confirmed is set before accept() so it is already true when exec returns; Cancel and Escape
    // reject without touching it.
    connect(continueCancel, &QDialogButtonBox::accepted, this, [this] {
        confirmed = true;
        accept();
    });
    setWindowTitle(translateWindow(this, QStringLiteral("FormNote")));
    // The count is joined after translation so the language file cannot lose it.
    countNote->setText(
        MessageTable(Msg::CachedGroupsHead) + QString::number(cachedRecordCount) + MessageTable(Msg::CachedGroupsTail));
}
