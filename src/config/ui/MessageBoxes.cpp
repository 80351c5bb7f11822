/*
 * Shows each interaction as a modal QMessageBox over m_parent, with its caption from the message
 * table. The two questions share one helper and differ only in the preset button. Plain error
 * texts go out with the application's name as caption.
 */
#include "config/ui/MessageBoxes.h"

#include "config/Language.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxes::showMessage(const UserText& text, Msg captionMsg, MessageIcon icon)
{
    // Any icon other than Warning, Error or Question shows as Information.
    QMessageBox::Icon i = QMessageBox::Information;
    if (icon == MessageIcon::Warning)
        i = QMessageBox::Warning;
    else if (icon == MessageIcon::Error)
        i = QMessageBox::Critical;
    else if (icon == MessageIcon::Question)
        i = QMessageBox::Question;
    QMessageBox box(i, MessageTable(captionMsg), text.toString(), QMessageBox::Ok, m_parent);
    box.exec();
}

namespace {
bool ask(const UserText& question, Msg captionMsg, QMessageBox::StandardButton preset, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, MessageTable(captionMsg), question.toString(),
        QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(preset);
    return box.exec() == QMessageBox::Yes;
}
} // namespace

bool MessageBoxes::askYesNo(const UserText& question, Msg captionMsg)
{
    // No is preset, so pressing Enter declines; askToGoOn presets Yes instead.
    return ask(question, captionMsg, QMessageBox::No, m_parent);
}

bool MessageBoxes::askToGoOn(const UserText& question, Msg captionMsg)
{
    return ask(question, captionMsg, QMessageBox::Yes, m_parent);
}

void MessageBoxes::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, m_parent);
    box.exec();
}
