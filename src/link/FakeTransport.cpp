/*
 * Plays the serial port in tests: opening fails as setOpenFailure chose, writes are recorded and
 * announced, and fed bytes reach the chunk handling only while open. Open, close and loss each
 * reset the chunk state and start or stop the port watch.
 */
#include "link/FakeTransport.h"

#include "link/VirtualClock.h"

#include <QPointer>

FakeTransport::FakeTransport(VirtualClock& clock, QObject* parent)
    : Transport(clock, parent)
    , m_clock(clock)
{
}

bool FakeTransport::openPort()
{
    clearFailure();
    if (m_open)
        return fail(OpenFailure::AlreadyOpen, QString::fromLatin1(AlreadyOpenText));
    // A set failure holds for every later open until it is set back to None.
    if (m_openFailure != OpenFailure::None)
        return fail(m_openFailure,
            QString::fromLatin1(m_openFailure == OpenFailure::NotSerial ? NotCommText : OpenErrorText), m_failureGroup);
    m_open = true;
    // A new open forgets an earlier quiet loss.
    m_goneQuietly = false;
    ++openCount;
    chunks().reset();
    startWatch();
    return true;
}

void FakeTransport::closePort()
{
    stopWatch();
    // Closing an already closed port is not counted.
    if (m_open)
        ++closeCount;
    m_open = false;
    chunks().reset();
}

bool FakeTransport::writePort(const QByteArray& bytes)
{
    if (!m_open || bytes.isEmpty() || bytes.size() > 0xFFFF)
        return false;
    written << bytes;
    Q_EMIT bytesWritten(bytes);
    Q_EMIT frameWritten(bytes);
    return true;
}

void FakeTransport::receive(const QByteArray& bytes)
{
    if (m_open)
        bytesArrived(bytes);
}

void FakeTransport::receiveAfter(qint64 ms, const QByteArray& bytes)
{
    // The clock may fire after this transport is gone; the guard then drops the bytes.
    QPointer<FakeTransport> self(this);
    m_clock.callAfter(ms, [self, bytes] {
        if (self)
            self->receive(bytes);
    });
}

void FakeTransport::setOpenFailure(OpenFailure why, const QString& group)
{
    m_openFailure = why;
    m_failureGroup = group;
}

void FakeTransport::loseDevice(const QString& reason)
{
    if (!m_open)
        return;
    stopWatch();
    m_open = false;
    chunks().reset();
    Q_EMIT portFailed(reason);
}

bool FakeTransport::deviceGone(QString* reason)
{
    if (m_goneQuietly)
        *reason = QStringLiteral("No such device");
    return m_goneQuietly;
}
