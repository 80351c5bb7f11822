#include "config/ui/MessageBoxes.h"

#include "config/Language.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxes::showMessage(const UserText& text, Msg captionMsg, MessageIcon icon)
{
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

bool MessageBoxes::askYesNo(const UserText& question, Msg captionMsg)
{
    QMessageBox box(QMessageBox::Question, MessageTable(captionMsg), question.toString(),
        QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxes::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, m_parent);
    box.exec();
}
