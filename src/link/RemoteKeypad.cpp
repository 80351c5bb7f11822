#include "link/RemoteKeypad.h"

#include "link/Clock.h"
#include "link/Frame.h"
#include "link/KeypadLayout.h"
#include "link/LinkProtocol.h"
#include "link/LinkSession.h"

RemoteKeypad::RemoteKeypad(LinkProtocol& link, Clock& clock, LinkSession& session, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_session(session)
    , m_read(link, session, Capacity)
    , m_refreshDelay(clock.createTimer())
{
    connect(m_refreshDelay.get(), &ClockTimer::timeout, this, [this] {
        m_refreshDue = true;
        startRefreshWhenFree();
    });
}

RemoteKeypad::~RemoteKeypad()
{
    m_link.abandon(*this);
    m_link.abandon(m_read);
}

bool RemoteKeypad::pressKey(int code)
{
    if (!busy() && !m_link.mayStart(*this))
        return false;
    m_waiting << code;
    if (m_refreshAfterKeys && code != ShutdownKeyCode)
        m_refreshDelay->start(RefreshDelayMs);
    if (code == ShutdownKeyCode) {
        // The instrument goes off: no refresh is owed any more.
        m_refreshDelay->stop();
        m_refreshDue = false;
    }
    if (!m_keyIsOut && !m_reading)
        sendNext();
    return true;
}

void RemoteKeypad::sendNext()
{
    if (m_waiting.isEmpty())
        return;
    m_keyOut = m_waiting.takeFirst();
    m_keyIsOut = true;
    const QByteArray payload
        = bigEndian16(KeyTarget) + QByteArray(1, '\0') + QByteArray(1, static_cast<char>(m_keyOut & 0xFF));
    if (!m_link.sendFrame(Command::Write, payload, *this)) {
        // Another exchange has the link: this key and those after it are
        // not sent, and the keypad is free again.
        keyEnded(false);
        return;
    }
    Q_EMIT keySent(m_keyOut);
}

void RemoteKeypad::replied(const QByteArray&)
{
    keyEnded(true);
}

void RemoteKeypad::gaveUp()
{
    keyEnded(false);
}

void RemoteKeypad::keyEnded(bool acknowledged)
{
    const int code = m_keyOut;
    m_keyIsOut = false;
    m_keyOut = -1;
    if (!acknowledged) {
        // Whether the key was pressed is not known: the keys pressed after
        // it may have meant to follow it, so they are not sent. A refresh
        // still comes, and shows the user what the instrument did.
        m_waiting.clear();
    }
    Q_EMIT keyFinished(code, acknowledged);
    if (!m_waiting.isEmpty())
        sendNext();
    else
        startRefreshWhenFree();
}

void RemoteKeypad::refresh()
{
    if (!busy() && !m_link.mayStart(m_read))
        return;
    m_refreshDue = true;
    startRefreshWhenFree();
}

void RemoteKeypad::startRefreshWhenFree()
{
    if (!m_refreshDue || m_keyIsOut || m_reading || !m_waiting.isEmpty())
        return;
    m_refreshDue = false;
    m_reading = true;
    if (!m_read.start(m_session.connectedModel.fileSlotCount + FileNumberAfterSlots, *this)) {
        // The refresh due after a key found another exchange under way.
        m_reading = false;
        ScreenCopyResult result;
        result.outcome = ScreenCopyOutcome::LinkBusy;
        Q_EMIT refreshFinished(result);
    }
}

void RemoteKeypad::readComplete(const QByteArray& file)
{
    finishRefresh(ScreenCopyOutcome::Complete, file);
}

void RemoteKeypad::readEmpty()
{
    finishRefresh(ScreenCopyOutcome::Empty);
}

void RemoteKeypad::readTooLarge()
{
    finishRefresh(ScreenCopyOutcome::TooLarge);
}

void RemoteKeypad::readFailed()
{
    finishRefresh(ScreenCopyOutcome::NoAnswer);
}

void RemoteKeypad::finishRefresh(ScreenCopyOutcome outcome, const QByteArray& bytes)
{
    m_reading = false;
    ScreenCopyResult result;
    result.outcome = outcome;
    result.pixels = bytes;
    Q_EMIT refreshFinished(result);
    // Keys pressed while the screen was read go now.
    sendNext();
}

void RemoteKeypad::portLost()
{
    const bool wasReading = m_reading;
    m_link.abandon(*this);
    m_link.abandon(m_read);
    m_read.stop();
    m_waiting.clear();
    m_refreshDelay->stop();
    m_refreshDue = false;
    m_keyIsOut = false;
    m_keyOut = -1;
    m_reading = false;
    if (wasReading) {
        ScreenCopyResult result;
        result.outcome = ScreenCopyOutcome::PortLost;
        Q_EMIT refreshFinished(result);
    }
}
