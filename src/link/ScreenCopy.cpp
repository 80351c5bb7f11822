/*
 * Drives one screen copy as the listener of a paged read. start asks for the pseudo-file just
 * after the connected model's file slots and disables the command buttons. Each ending the read
 * reports is turned into one outcome by finish, which gives the buttons back and emits finished.
 * cancel and portLost first abandon the read on the link and stop it; portLost emits PortLost
 * without touching the buttons.
 */
#include "link/ScreenCopy.h"

#include "config/CommandButtons.h"
#include "link/LinkProtocol.h"
#include "link/LinkSession.h"

ScreenCopy::ScreenCopy(LinkProtocol& link, LinkSession& session, MainWindowShell& shell, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_session(session)
    , m_shell(shell)
    , m_read(link, session, Capacity)
{
}

ScreenCopy::~ScreenCopy()
{
    m_link.abandon(m_read);
}

bool ScreenCopy::start()
{
    // The read is only started when no copy is active; if it refuses, nothing has changed and the
    // buttons stay as they were. With 20 file slots the file asked for is 23.
    if (m_active || !m_read.start(m_session.connectedModel.fileSlotCount + FileNumberAfterSlots, *this))
        return false;
    m_active = true;
    m_shell.saveAndDisableButtons();
    return true;
}

void ScreenCopy::cancel()
{
    if (!m_active)
        return;
    // Reading is stopped before the outcome is reported, so the read no longer holds a request
    // when finished goes out.
    stopReading();
    finish(ScreenCopyOutcome::Cancelled);
}

void ScreenCopy::portLost()
{
    if (!m_active)
        return;
    stopReading();
    // The connection shows the disconnected state; no buttons to give back.
    m_active = false;
    ScreenCopyResult result;
    result.outcome = ScreenCopyOutcome::PortLost;
    Q_EMIT finished(result);
}

void ScreenCopy::stopReading()
{
    m_link.abandon(m_read);
    m_read.stop();
}

void ScreenCopy::pageReplied(int page, int pageTotal)
{
    // pageTotal is 0 while page 0 is the one answering, so the first progress step cannot yet show
    // a total.
    Q_EMIT progressed(TransferProgress{ m_read.targetNumber(), page, pageTotal });
}

void ScreenCopy::readStarted(int pageTotal)
{
    Q_EMIT pagesAnnounced(pageTotal);
}

void ScreenCopy::readComplete(const QByteArray& file)
{
    finish(ScreenCopyOutcome::Complete, file);
}

void ScreenCopy::readEmpty()
{
    finish(ScreenCopyOutcome::Empty);
}

void ScreenCopy::readTooLarge()
{
    finish(ScreenCopyOutcome::TooLarge);
}

void ScreenCopy::readFailed()
{
    finish(ScreenCopyOutcome::NoAnswer);
}

void ScreenCopy::finish(ScreenCopyOutcome outcome, const QByteArray& pixels)
{
    m_active = false;
    m_shell.restoreButtons();
    ScreenCopyResult result;
    result.outcome = outcome;
    result.pixels = pixels;
    Q_EMIT finished(result);
}
