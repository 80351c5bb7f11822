/*
 * Runs the simulator as a child process. start launches it with the stored arguments plus a log
 * path inside the object's temporary folder, then takes its first stdout line as the port path.
 * stop, or the destructor, ends it. log and received parse the child's log file when they are
 * called, so they show only what the child has flushed by then.
 */
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/prctl.h>

namespace {
constexpr int StartTimeoutMs = 10000;
}

SimulatorProcess::SimulatorProcess(QStringList arguments)
    : m_arguments(std::move(arguments))
{
}

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

QString SimulatorProcess::program()
{
    // The environment folder is used only when the executable exists there. Otherwise the path
    // beside the running program is returned without checking that it exists.
    const QString dir = qEnvironmentVariable("TAVRINE_BIN_DIR");
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrine-sim");
    if (!dir.isEmpty() && QFileInfo::exists(dir + QStringLiteral("/tavrine-sim")))
        return dir + QStringLiteral("/tavrine-sim");
    return beside;
}

QString SimulatorProcess::logPath() const
{
    return m_dir.filePath(QStringLiteral("sim.log"));
}

bool SimulatorProcess::start(QString* error)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // A test that crashes must not leave its simulator running.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QStringList args = m_arguments;
    args << QStringLiteral("--log") << logPath();
    if (!m_announce)
        args << QStringLiteral("--no-announce");
    m_process->start(program(), args);
    if (!m_process->waitForStarted(StartTimeoutMs)) {
        *error = QStringLiteral("cannot start %1: %2").arg(program(), m_process->errorString());
        return false;
    }
    // Each wait allows up to 10 s, so output that arrives in pieces can stretch the total wait. On
    // a timeout the error carries the child's stderr.
    while (!m_process->canReadLine()) {
        if (!m_process->waitForReadyRead(StartTimeoutMs)) {
            *error = QStringLiteral("no port from the simulator: %1")
                         .arg(QString::fromLocal8Bit(m_process->readAllStandardError()));
            return false;
        }
    }
    m_port = QString::fromLocal8Bit(m_process->readLine()).trimmed();
    // An empty first line counts as a failed start.
    return !m_port.isEmpty();
}

void SimulatorProcess::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // The child gets 3 s to exit after SIGTERM before it is killed.
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
    m_process.reset();
}

QList<SimulatorProcess::LogLine> SimulatorProcess::log() const
{
    QList<LogLine> lines;
    QFile f(logPath());
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    while (!f.atEnd()) {
        // Fields are split on spaces, and lines with fewer than three fields are skipped. The
        // detail is only the fourth field, which holds a whole rx payload because its hex has no
        // spaces.
        const QStringList parts = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(' '));
        if (parts.size() < 3)
            continue;
        LogLine l;
        l.us = parts[0].toLongLong();
        l.event = parts[1];
        l.letter = parts[2];
        l.detail = parts.value(3);
        lines << l;
    }
    return lines;
}

QStringList SimulatorProcess::received(QChar letter) const
{
    QStringList payloads;
    for (const LogLine& l : log())
        if (l.event == QLatin1String("rx") && l.letter == QString(letter))
            payloads << l.detail;
    return payloads;
}
