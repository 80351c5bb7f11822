/*
 * Asks the user for a file description in a modal dialog. The dialog holds one line edit,
 * prefilled and fully selected, above OK and Cancel buttons. OK refuses an empty text with a
 * message and keeps the dialog open. Otherwise OK keeps the text as the memo and accepts. ask
 * creates, runs and reads the dialog in a single call.
 */
#include "database/ui/TFormFileMemo.h"

#include "config/Interaction.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormFileMemo::TFormFileMemo(Interaction& ui, const QString& prefill, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("FormFileMemo"));
    setWindowTitle(QStringLiteral("请输入文件说明"));

    EditMemo = new QLineEdit(this);
    EditMemo->setObjectName(QStringLiteral("EditMemo"));
    EditMemo->setMaxLength(MaxLength);
    EditMemo->setText(prefill);
    // With the prefill selected, typing replaces it instead of adding to it.
    EditMemo->selectAll();

    auto* btnYes = new QPushButton(QStringLiteral("确定"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    // As the default button, OK is triggered by Enter, so Enter also passes the empty-text check
    // below.
    btnYes->setDefault(true);
    auto* btnNo = new QPushButton(QStringLiteral("取消"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    connect(btnYes, &QPushButton::clicked, this, &TFormFileMemo::btnYesClick);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EditMemo);
    layout->addLayout(buttons);
    setMinimumWidth(300);

    // The translation looks the window up by its object name, so it runs only after every named
    // child exists.
    setWindowTitle(TranslateWindow(this, QStringLiteral("FormFileMemo")));
}

void TFormFileMemo::btnYesClick()
{
    // Only an empty text is refused; a text of spaces passes.
    if (EditMemo->text().isEmpty()) {
        m_ui.showMessage(DbMsg::DescriptionEmpty, DbMsg::WarningCaption, MessageIcon::Information);
        return;
    }
    m_memo = EditMemo->text();
    accept();
}

QString TFormFileMemo::ask(QWidget* parent, Interaction& ui, const QString& prefill)
{
    TFormFileMemo dialog(ui, prefill, parent);
    // An accepted dialog never holds an empty memo, so an empty result can only mean the user
    // cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.memo() : QString();
}
