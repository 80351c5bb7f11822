/*
 * Keeps one record file per simulator process in a per-user directory, named after its process id.
 * announce writes the port path and the identifier as two lines. withdraw deletes this process's
 * record. runningIdentifiers reads every record and deletes any whose process has ended, whose
 * port is empty or whose port path no longer exists. running returns only the ports.
 */
#include "link/SimulatorPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr const char* Suffix = ".port";

QString recordOf(qint64 pid)
{
    return SimulatorPorts::directory() + QLatin1Char('/') + QString::number(pid) + QLatin1String(Suffix);
}

bool processRuns(qint64 pid)
{
    // kill with 0 or a negative pid addresses a process group rather than one process. A file name
    // that does not parse as a number gives 0 and is treated as not running.
    if (pid <= 0)
        return false;
    // Signal 0 only checks that the process exists. EPERM means it exists but belongs to another
    // user. errno is read only when kill has failed.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString SimulatorPorts::directory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/tavrine-sim");
    // The user id in the folder name keeps users apart when no runtime directory is set.
    return QDir::tempPath() + QStringLiteral("/tavrine-sim-") + QString::number(::getuid());
}

bool SimulatorPorts::announce(const QString& portPath, const QString& identifier)
{
    const QString dir = directory();
    if (!QDir().mkpath(dir))
        return false;
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(recordOf(::getpid()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(portPath.toLocal8Bit() + '\n' + identifier.toLatin1() + '\n');
    // The result reports whether the buffered lines reached the file.
    return file.flush();
}

void SimulatorPorts::withdraw()
{
    QFile::remove(recordOf(::getpid()));
}

QStringList SimulatorPorts::running()
{
    return runningIdentifiers().keys();
}

QMap<QString, QString> SimulatorPorts::runningIdentifiers()
{
    QMap<QString, QString> ports;
    const QDir dir(directory());
    const QStringList records = dir.entryList({ QStringLiteral("*") + QLatin1String(Suffix) }, QDir::Files);
    for (const QString& name : records) {
        const QString path = dir.filePath(name);
        bool ok = false;
        // chopped strips ".port", so "1234.port" gives pid 1234.
        const qint64 pid = name.chopped(int(qstrlen(Suffix))).toLongLong(&ok);
        QFile file(path);
        QString port;
        QString identifier;
        if (ok && file.open(QIODevice::ReadOnly)) {
            port = QString::fromLocal8Bit(file.readLine(4096)).trimmed();
            identifier = QString::fromLatin1(file.readLine(64)).trimmed();
        }
        // A record that could not be opened leaves port empty and is therefore deleted too.
        if (!processRuns(pid) || port.isEmpty() || !QFileInfo::exists(port)) {
            QFile::remove(path);
            continue;
        }
        // When two records name the same port, the one read later replaces the first.
        ports.insert(port, identifier);
    }
    return ports;
}
