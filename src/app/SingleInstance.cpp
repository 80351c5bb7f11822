#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr int ConnectTimeoutMs = 500;
// The running program may be busy (a dialog, a long save) before its event
// loop reads the message and answers.
constexpr int AnswerTimeoutMs = 5000;
constexpr int RetryPauseMs = 50;
constexpr qint64 LongestMessage = 4 * 1024 * 1024; // a start with thousands of files stays far below
const QByteArray ActivateLine = "activate";
const QByteArray OpenPrefix = "open ";
const QByteArray EndLine = "end";
const QByteArray AnswerLine = "ok\n";

QByteArray handOverMessage(const QStringList& files)
{
    QByteArray message = ActivateLine + '\n';
    for (const QString& f : files)
        message += OpenPrefix + QUrl::toPercentEncoding(QFileInfo(f).absoluteFilePath()) + '\n';
    return message + EndLine + '\n';
}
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

SingleInstance::Start SingleInstance::start(int waitMs, const QStringList& files)
{
    switch (takeLock()) {
    case Lock::Taken:
        return listen() ? Start::First : Start::Failed;
    case Lock::Unavailable:
        // No lock file can be made (a read-only or full directory): the
        // socket alone decides, as well as it can.
        if (notifyRunningInstance(files))
            return Start::OtherActivated;
        return listen() ? Start::First : Start::Failed;
    case Lock::HeldByOther:
        break;
    }
    // Another program holds the lock. It may have just taken it and not
    // listen yet: ask until it answers or the wait is over.
    const QDeadlineTimer deadline(waitMs);
    do {
        if (notifyRunningInstance(files))
            return Start::OtherActivated;
        // A holder that has ended leaves the lock free: then this one runs.
        if (takeLock() == Lock::Taken)
            return listen() ? Start::First : Start::Failed;
        QThread::msleep(RetryPauseMs);
    } while (!deadline.hasExpired());
    return Start::OtherRunning;
}

bool SingleInstance::notifyRunningInstance(const QStringList& files)
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(handOverMessage(files));
    // The files count as handed over only when the running program says it
    // has them all; a program that took the message but died reading it
    // must not leave this start believing the files are open.
    QByteArray answer;
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    while (!answer.contains('\n') && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        answer += socket.readAll();
    }
    socket.disconnectFromServer();
    return answer == AnswerLine;
}

void SingleInstance::serve(QLocalSocket* socket)
{
    auto* received = new QByteArray;
    connect(socket, &QObject::destroyed, this, [received] { delete received; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const auto consume = [this, socket, received] {
        *received += socket->readAll();
        if (received->size() > LongestMessage) {
            socket->abort();
            return;
        }
        if (!received->endsWith('\n' + EndLine + '\n'))
            return;
        QStringList files;
        for (const QByteArray& line : received->split('\n'))
            if (line.startsWith(OpenPrefix))
                files << QUrl::fromPercentEncoding(line.mid(OpenPrefix.size()));
        received->clear();
        socket->write(AnswerLine);
        socket->flush();
        // Opening the files may ask the user (a dialog with its own event
        // loop): that runs after this socket has been answered and left.
        QTimer::singleShot(0, this, [this, files] {
            Q_EMIT activationRequested();
            if (!files.isEmpty())
                Q_EMIT filesHandedOver(files);
        });
    };
    connect(socket, &QLocalSocket::readyRead, this, consume);
    if (socket->bytesAvailable() > 0)
        consume();
}

bool SingleInstance::listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* s = m_server->nextPendingConnection())
                serve(s);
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
