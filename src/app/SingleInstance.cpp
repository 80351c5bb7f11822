#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr int ConnectTimeoutMs = 500;
constexpr int RetryPauseMs = 50;
const char ActivateMessage[] = "activate\n";
} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_key(key)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_lockFd >= 0)
        ::close(m_lockFd); // releases the lock
}

QString SingleInstance::defaultKey()
{
    return QStringLiteral("TavrineForKX-%1").arg(getuid());
}

QString SingleInstance::lockFilePath(const QString& key)
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::tempPath();
    return QDir(dir).filePath(key + QStringLiteral(".lock"));
}

SingleInstance::Lock SingleInstance::takeLock()
{
    if (m_lockFd >= 0)
        return Lock::Taken;
    const QByteArray path = QFile::encodeName(lockFilePath(m_key));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Lock::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Lock::HeldByOther : Lock::Unavailable;
    }
    m_lockFd = fd;
    return Lock::Taken;
}

SingleInstance::Start SingleInstance::start(int waitMs)
{
    switch (takeLock()) {
    case Lock::Taken:
        return listen() ? Start::First : Start::Failed;
    case Lock::Unavailable:
        // No lock file can be made (a read-only or full directory): the
        // socket alone decides, as well as it can.
        if (notifyRunningInstance())
            return Start::OtherActivated;
        return listen() ? Start::First : Start::Failed;
    case Lock::HeldByOther:
        break;
    }
    // Another program holds the lock. It may have just taken it and not
    // listen yet: ask until it answers or the wait is over.
    const QDeadlineTimer deadline(waitMs);
    do {
        if (notifyRunningInstance())
            return Start::OtherActivated;
        // A holder that has ended leaves the lock free: then this one runs.
        if (takeLock() == Lock::Taken)
            return listen() ? Start::First : Start::Failed;
        QThread::msleep(RetryPauseMs);
    } while (!deadline.hasExpired());
    return Start::OtherRunning;
}

bool SingleInstance::notifyRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(ActivateMessage);
    socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* s = m_server->nextPendingConnection()) {
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                Q_EMIT activationRequested();
            }
        });
    }
    if (m_server->isListening())
        return true;
    if (m_server->listen(m_key))
        return true;
    // A socket file left by a program that crashed. Only the holder of the
    // lock may take it away: a program without it could remove the socket
    // of one that is running.
    if (takeLock() == Lock::HeldByOther)
        return false;
    QLocalServer::removeServer(m_key);
    return m_server->listen(m_key);
}
