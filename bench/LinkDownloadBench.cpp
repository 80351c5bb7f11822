// Downloading the demonstration set from the simulator pacing its bytes at
// 38400 baud: the wall time from "下载" to the last file, against the pure
// line time of every byte of the download both ways (requests and replies,
// 10 bits a byte). Once with the fast path of the chunk rules, once with the
// 100 ms silence rule alone, which waits after every page. Then the whole
// process of `tavrine-tool download --all --out DIR` as an inspector runs
// it, from its start to its exit (connect, directory, files written whole,
// disconnect), against the line time of every frame it logged both ways
// plus the instrument's turnaround before each reply.
#include "LinkBenchSupport.h"
#include "SimulatorProcess.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "link/Comm.h"
#include "link/DownloadPrompts.h"
#include "link/Frame.h"
#include "link/InstrumentLink.h"
#include "link/SystemClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double ByteMs = 10.0 * 1000.0 / 38400.0;

bool run(bool fastPath, const char* title)
{
    SimulatorProcess sim({ QStringLiteral("--demo") });
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    SystemClock clock;
    Comm comm(clock);
    comm.chunks().setFastPath(fastPath);
    QuietShell shell;
    FixedPortPrompts prompts(sim.portPath());
    InstrumentModel model;
    InstrumentLink link(comm, clock, model, shell, prompts);
    LinkOutcomes outcomes(link);
    TakeEverything files;
    link.setDownloadPrompts(&files);
    link.setDownloadSink(&files);

    link.connectInstrument();
    QElapsedTimer wall;
    wall.start();
    while (link.connection().state() != ConnectionState::Connected && wall.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 startUs = simLogNow();
    wall.restart();
    link.startDownload();
    while (link.download().state() != DownloadState::Idle && wall.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double wallMs = wall.nsecsElapsed() / 1e6;
    if (!outcomes.downloads.contains(DownloadOutcome::Complete)) {
        std::fprintf(stderr, "the download did not finish\n");
        return false;
    }

    // Every byte of the download both ways, from the simulator's log.
    qint64 bytes = 0;
    int exchanges = 0;
    for (const SimulatorProcess::LogLine& l : sim.log()) {
        if (l.us < startUs || l.letter != QLatin1String("Q"))
            continue;
        if (l.event == QLatin1String("rx")) {
            bytes += l.detail.size() / 2 + Frame::Overhead;
            ++exchanges;
        } else if (l.event == QLatin1String("tx")) {
            bytes += l.detail.toLongLong();
        }
    }
    const double lineMs = bytes * ByteMs;
    std::printf("%-34s %d files (%lld bytes), %d exchanges, %lld bytes on the line: wall %.0f ms, "
                "line time %.0f ms, ratio %.3f\n",
        title, files.files, static_cast<long long>(files.fileBytes), exchanges, static_cast<long long>(bytes), wallMs,
        lineMs, wallMs / lineMs);
    return true;
}

// The instrument's thinking time before each reply, given to the simulator
// and counted in the line time.
constexpr int TurnaroundMs = 0;
// A large-screen instrument: its demonstration set is six files.
constexpr const char* LargeScreenIdentifier = "U00108030003";

// Bytes and requests in the tool's frame log: lines "<ms> <direction> <hex bytes>".
struct LoggedTraffic {
    qint64 bytes = 0;
    int requests = 0;
};

LoggedTraffic readFrameLog(const QString& path)
{
    LoggedTraffic t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    while (!f.atEnd()) {
        const QList<QByteArray> fields = f.readLine().simplified().split(' ');
        if (fields.size() < 3)
            continue;
        t.bytes += fields.size() - 2;
        t.requests += fields[1] == ">";
    }
    return t;
}

bool runTool()
{
    SimulatorProcess sim({ QStringLiteral("--demo"), QStringLiteral("--id"), QLatin1String(LargeScreenIdentifier),
        QStringLiteral("--turnaround"), QString::number(TurnaroundMs) });
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QTemporaryDir work;
    const QString out = work.filePath(QStringLiteral("files"));
    const QString log = work.filePath(QStringLiteral("frames.log"));
    const QString tool = QFileInfo(SimulatorProcess::program()).dir().filePath(QStringLiteral("tavrine-tool"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QElapsedTimer wall;
    wall.start();
    p.start(tool,
        { QStringLiteral("download"), QStringLiteral("--port"), sim.portPath(), QStringLiteral("--all"),
            QStringLiteral("--out"), out, QStringLiteral("--log"), log });
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "the tool's download failed: %s\n", p.readAllStandardError().constData());
        return false;
    }
    const double wallMs = wall.nsecsElapsed() / 1e6;
    int files = 0;
    for (const QFileInfo& i : QDir(out).entryInfoList(QDir::Files))
        files += i.suffix() != QLatin1String("LOG");

    const LoggedTraffic traffic = readFrameLog(log);
    const double lineMs = traffic.bytes * ByteMs + traffic.requests * double(TurnaroundMs);
    std::printf("%-34s %d files, %d exchanges, %lld bytes on the line, turnaround %d ms: whole process %.0f ms, "
                "line time %.0f ms, ratio %.3f\n",
        "tavrine-tool download --all", files, traffic.requests, static_cast<long long>(traffic.bytes), TurnaroundMs,
        wallMs, lineMs, wallMs / lineMs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramDir(dir.path());
    std::printf("demonstration set from the simulator paced at 38400 baud\n");
    const bool ok = run(true, "fast path (complete frame at once)") && run(false, "silence rule alone") && runTool();
    return ok ? 0 : 1;
}
