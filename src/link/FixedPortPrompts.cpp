/*
 * Answers the port dialog by reopening one fixed path; the wait window calls do nothing.
 */
#include "link/FixedPortPrompts.h"

#include "link/Transport.h"

FixedPortPrompts::FixedPortPrompts(QString path)
    : m_path(std::move(path))
{
}

bool FixedPortPrompts::choosePort(Transport& comm)
{
    comm.closePort();
    comm.setPortName(m_path);
    return comm.openPort();
}
