/*
 * Keeps the window up until the work ends: closeEvent turns a user's close into cancelled() unless
 * finish() has set m_finishing, and each showing clears that flag again.
 */
#include "config/ui/BusyDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

BusyDialog::BusyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
}

void BusyDialog::finish()
{
    m_finishing = true;
    hide();
}

void BusyDialog::showEvent(QShowEvent* event)
{
    // A reused dialog starts unfinished again, so after it is shown anew a close still only asks
    // to cancel.
    m_finishing = false;
    QDialog::showEvent(event);
}

void BusyDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT cancelled();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BusyDialog::closeEvent(QCloseEvent* event)
{
    if (m_finishing)
        return;
    // Closed by the user: the work decides, and takes the window away.
    event->ignore();
    Q_EMIT cancelled();
}
