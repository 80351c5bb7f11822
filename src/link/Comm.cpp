#include "link/Comm.h"

#include <cerrno>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Name of the group that owns a device, for the hint how to get access.
QString groupOf(gid_t gid)
{
    if (const group* g = getgrgid(gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(gid);
}

} // namespace

Comm::Comm(Clock& clock, QObject* parent)
    : Transport(clock, parent)
{
    setLineRate(BaudRate);
    connect(&m_port, &QSerialPort::readyRead, this, &Comm::readAvailable);
    connect(&m_port, &QSerialPort::errorOccurred, this, &Comm::portError);
    chunks().setDrain([this] {
        // Reads what the driver holds now; readyRead hands it to the chunk rules.
        if (m_port.isOpen())
            m_port.waitForReadyRead(0);
    });
}

Comm::~Comm()
{
    closePort();
}

bool Comm::openPort()
{
    clearFailure();
    if (m_port.isOpen())
        return fail(OpenFailure::AlreadyOpen, QString::fromLatin1(AlreadyOpenText));

    // Look at the device first: Qt folds a missing permission, a lock held by
    // another program and a busy device into one error, and the user needs
    // to know which of them it is.
    const QByteArray path = portName().toLocal8Bit();
    struct stat st { };
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0)
        return fail(OpenFailure::NotFound, QString::fromLatin1(OpenErrorText));
    if (!S_ISCHR(st.st_mode))
        return fail(OpenFailure::NotSerial, QString::fromLatin1(NotCommText));
    if (::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES)
        return fail(OpenFailure::NoPermission, QString::fromLatin1(OpenErrorText), groupOf(st.st_gid));

    m_port.setPortName(portName());
    if (!m_port.open(QIODevice::ReadWrite)) {
        const bool busy = m_port.error() == QSerialPort::PermissionError;
        return fail(busy ? OpenFailure::InUse : OpenFailure::Other, QString::fromLatin1(OpenErrorText));
    }
    if (!holdExclusively()) {
        m_port.close();
        return fail(OpenFailure::InUse, QString::fromLatin1(OpenErrorText));
    }
    if (!applyLineSettings()) {
        m_port.close();
        return fail(OpenFailure::NotSerial, QString::fromLatin1(NotCommText));
    }
    // Whatever waited in the driver belongs to nobody.
    m_port.clear(QSerialPort::AllDirections);
    chunks().reset();
    m_device = st.st_rdev;
    startWatch();
    return true;
}

bool Comm::holdExclusively()
{
    // Two programs on one instrument would each take the other's replies.
    // A lock on the device itself is what terminal programs and serial
    // libraries take when they want the port alone (and what a second copy
    // of this program takes): when another program holds it, the port is in
    // use. Exclusive mode then refuses every later open by other programs,
    // also those that look at no lock at all.
    const int fd = static_cast<int>(m_port.handle());
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    ::ioctl(fd, TIOCEXCL);
    return true;
}

bool Comm::applyLineSettings()
{
    const bool line = m_port.setBaudRate(BaudRate) && m_port.setDataBits(QSerialPort::Data8)
        && m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop)
        && m_port.setFlowControl(QSerialPort::NoFlowControl);
    // The modem lines are a courtesy to adapters that want DTR; a
    // pseudo-terminal and some adapters have none, which is no reason to refuse.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(false);
    m_port.clearError();
    return line;
}

void Comm::closePort()
{
    stopWatch();
    if (m_port.isOpen()) {
        m_port.clear(QSerialPort::AllDirections);
        m_port.close();
    }
    chunks().reset();
}

bool Comm::writePort(const QByteArray& bytes)
{
    if (!m_port.isOpen() || bytes.isEmpty() || bytes.size() > 0xFFFF)
        return false;
    if (m_port.write(bytes) != bytes.size())
        return false;
    Q_EMIT bytesWritten(bytes);
    return true;
}

void Comm::readAvailable()
{
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        bytesArrived(bytes);
}

void Comm::portError(QSerialPort::SerialPortError error)
{
    // A vanished device reports a resource error thousands of times a second
    // and stays "open": close it on the first one and tell the link.
    if (error != QSerialPort::ResourceError || m_closing)
        return;
    m_closing = true;
    const QString text = m_port.errorString();
    // Not from inside the port's own signal: close on the next turn of the loop.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            m_closing = false;
            if (!m_port.isOpen())
                return;
            stopWatch();
            m_port.close();
            chunks().reset();
            Q_EMIT portFailed(text);
        },
        Qt::QueuedConnection);
}

bool Comm::deviceGone(QString* reason)
{
    // A read pending on a device that has gone fails, and Qt reports it;
    // while the link is idle nothing is read, and the port would stay "open"
    // until the next command timed out. Two signs tell without touching the
    // line: the device node is gone (or is another device now: a USB adapter
    // plugged in again gets a new one), or the terminal has hung up (the
    // other end of a pseudo-terminal closed, a USB adapter pulled out).
    struct stat st { };
    if (::stat(portName().toLocal8Bit().constData(), &st) != 0 || st.st_rdev != m_device) {
        *reason = qt_error_string(ENODEV);
        return true;
    }
    pollfd fd{ static_cast<int>(m_port.handle()), 0, 0 };
    if (fd.fd >= 0 && ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        *reason = qt_error_string(EIO);
        return true;
    }
    return false;
}
