#include "database/ui/FileDescriptionDialog.h"

#include "config/Interaction.h"
#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"

#include <QLineEdit>
#include <QVBoxLayout>

FileDescriptionDialog::FileDescriptionDialog(Interaction& ui, const QString& prefill, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("FormFileMemo"));
    setWindowTitle(QStringLiteral("请输入文件说明"));

    noteEdit = new QLineEdit(this);
    noteEdit->setObjectName(QStringLiteral("EditMemo"));
    // The limit holds for what the user types: the label put in by the
    // download may be longer (grouped labels of the 4096-file instruments
    // are 18 characters) and is kept whole until the user shortens it.
    noteEdit->setText(prefill);
    noteEdit->selectAll();
    m_lastText = prefill;
    connect(noteEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() > MaxLength && text.size() > m_lastText.size()) {
            const int cursor = noteEdit->cursorPosition() - static_cast<int>(text.size() - m_lastText.size());
            noteEdit->setText(m_lastText);
            noteEdit->setCursorPosition(qMax(0, cursor));
            return;
        }
        m_lastText = text;
    });

    auto* buttons = new OkCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileDescriptionDialog::acceptNote);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteEdit);
    layout->addWidget(buttons);
    setMinimumWidth(300);

    setWindowTitle(translateWindow(this, QStringLiteral("FormFileMemo")));
}

void FileDescriptionDialog::acceptNote()
{
    // A pasted control character (a NUL above all) would be stored inside the note.
    const QString memo = typedText(noteEdit->text());
    if (memo.isEmpty()) {
        m_ui.showMessage(Msg::DescriptionEmpty, Msg::WarningCaption, MessageIcon::Information);
        return;
    }
    m_memo = memo;
    accept();
}

QString FileDescriptionDialog::ask(QWidget* parent, Interaction& ui, const QString& prefill)
{
    FileDescriptionDialog dialog(ui, prefill, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.memo() : QString();
}
