#include "app/DownloadNoteDialog.h"

#include "config/Language.h"
#include "config/Messages.h"
#include "config/ui/TranslateWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DownloadNoteDialog::DownloadNoteDialog(int cachedRecordCount, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNote"));
    setWindowTitle(QStringLiteral("请注意"));
    auto* v = new QVBoxLayout(this);
    labNote = new QLabel(this);
    labNote->setObjectName(QStringLiteral("labNote"));
    QFont f = labNote->font();
    f.setBold(true);
    labNote->setFont(f);
    v->addWidget(labNote);
    auto* l1 = new QLabel(QStringLiteral("选择[取消]，先保存好缓存中需要的数据，再下载新的测量数据"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l2 = new QLabel(QStringLiteral("选择[继续]，将清除缓存中的所有数据！重新下载新的测量数据"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    v->addWidget(l1);
    v->addWidget(l2);
    btnYes = new QPushButton(QStringLiteral("继续"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnNo = new QPushButton(QStringLiteral("取消"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    btnNo->setDefault(true);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(btnYes);
    h->addWidget(btnNo);
    v->addLayout(h);
    connect(btnYes, &QPushButton::clicked, this, [this] {
        DialogConfirmed = true;
        accept();
    });
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
    setWindowTitle(TranslateWindow(this, QStringLiteral("FormNote")));
    // The count is joined after translation so the language file cannot lose it.
    labNote->setText(
        MessageTable(Msg::CachedGroupsHead) + QString::number(cachedRecordCount) + MessageTable(Msg::CachedGroupsTail));
}
