#include "database/ui/SaveAllDialog.h"

#include "config/Language.h"
#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseSchema.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QVBoxLayout>

SaveAllDialog::SaveAllDialog(int unsavedCount, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSaveAll"));
    setWindowTitle(programText("SaveAllCaption"));
    auto* question = new QLabel(programText("SaveAllQuestion").arg(unsavedCount), this);
    question->setObjectName(QStringLiteral("labSaveAllQuestion"));
    question->setWordWrap(true);
    auto* fieldLabel = new QLabel(programText("SaveAllDescription"), this);
    fieldLabel->setWordWrap(true);
    descriptionEdit = new QLineEdit(this);
    descriptionEdit->setObjectName(QStringLiteral("EditSharedMemo"));
    descriptionEdit->setMaxLength(MaxLength);
    fieldLabel->setBuddy(descriptionEdit);

    auto* buttons = new OkCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(fieldLabel);
    layout->addWidget(descriptionEdit);
    layout->addWidget(buttons);
    setMinimumWidth(340);
    // The OK and Cancel buttons and the font as the save dialog has them; the
    // texts above are the program's own.
    translateWindow(this, QStringLiteral("FormSaveData"));
}

SaveAllWindowPrompts::SaveAllWindowPrompts(QWidget* parent)
    : m_parent(parent)
{
}

SaveAllWindowPrompts::~SaveAllWindowPrompts()
{
    delete m_progress;
}

std::optional<QString> SaveAllWindowPrompts::askSharedDescription(int unsavedCount)
{
    SaveAllDialog dialog(unsavedCount, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // A pasted control character (a NUL above all) would be stored inside the note.
    return typedText(dialog.descriptionEdit->text());
}

bool SaveAllWindowPrompts::progressed(int done, int total)
{
    // The progress window appears only when the files take a while to store.
    if (!m_progress) {
        m_progress = new QProgressDialog(m_parent); // Qt's own Cancel, in the program's language
        m_progress->setLabelText(programText("SaveAllProgress"));
        m_progress->setRange(0, total);
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->setMinimumDuration(500);
    }
    m_progress->setValue(done);
    // The window is modal to the main window; its Cancel button must be heard.
    QCoreApplication::processEvents();
    return !m_progress->wasCanceled();
}
