/*
 * Connects the connection prompts to Qt windows. choosePort builds a port dialog on the stack and
 * runs it modally. The single connect wait dialog is parented to the main window and guarded by a
 * QPointer, and its cancel is forwarded as connectCancelled.
 */
#include "link/ui/LinkWindows.h"

#include "link/ui/ConnectWaitDialog.h"
#include "link/ui/PortDialog.h"

LinkWindows::LinkWindows(Interaction& ui, QWidget* mainWindow)
    : m_ui(ui)
    , m_mainWindow(mainWindow)
    , m_connect(new ConnectWaitDialog(mainWindow))
{
    connect(m_connect.data(), &ConnectWaitDialog::cancelled, this, &LinkWindows::connectCancelled);
}

LinkWindows::~LinkWindows()
{
    if (m_connect && !m_connect->parent())
        delete m_connect.data();
}

bool LinkWindows::choosePort(Transport& comm)
{
    PortDialog dialog(comm, m_ui, m_mainWindow);
    return dialog.exec() == QDialog::Accepted;
}

void LinkWindows::showConnectWindow()
{
    if (!m_connect)
        return;
    m_connect->setWindowModality(Qt::ApplicationModal);
    m_connect->show();
    m_connect->raise();
}

void LinkWindows::closeConnectWindow()
{
    if (!m_connect)
        return;
    m_connect->finish();
}
