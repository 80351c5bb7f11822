// Soak run of the download: for each seed, a simulator holding five files
// spoils one reply in ten with a fault of a random kind (no reply, wrong
// checksum, error bit, another letter, split by a pause, late, sent twice,
// noise in front); the program
// connects, downloads every file and disconnects. Each file that arrives is
// compared byte for byte with the one stored. Prints the downloads tried,
// whole (every file arrived and right), failed (reported as failed, nothing
// wrong kept), wrong (a file kept that differs from the stored one, or a
// failure reported as success) and hangs. With "no-echo" the simulated
// instrument leaves file and page zero in its page replies, and the program
// tells stale replies by counting them.
//
// Usage: bench_link_download_soak [downloads] [first seed] [fault probability] [no-echo]
#include "LinkBenchSupport.h"
#include "SimulatorProcess.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "link/Comm.h"
#include "link/DownloadPrompts.h"
#include "link/InstrumentLink.h"
#include "link/SystemClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Longer than any ending can take: three tries of 3 s on every request of a
// file plus a late reply.
constexpr int HangMs = 120000;

QByteArray pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 37 + seed * 13 + (i >> 9)) & 0xFF);
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int downloads = argc > 1 ? QByteArray(argv[1]).toInt() : 100;
    const int firstSeed = argc > 2 ? QByteArray(argv[2]).toInt() : 1;
    const QString probability = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("0.1");
    const bool echo = !(argc > 4 && QByteArray(argv[4]) == "no-echo");
    QTemporaryDir dir;
    setProgramDir(dir.path());
    writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));

    // Five files of one to six pages.
    QTemporaryDir folder;
    QMap<QString, QByteArray> stored;
    const int sizes[] = { 1000, 3000, 5000, 6100, 2048 };
    const char* names[] = { "SET1.SET", "WAV1.WAV", "WAV2.WAV", "THK1.THK", "SET2.SET" };
    for (int i = 0; i < 5; ++i) {
        stored.insert(QString::fromLatin1(names[i]), pattern(sizes[i], i + 1));
        QFile f(folder.filePath(QStringLiteral("%1_%2").arg(i, 4, 10, QLatin1Char('0')).arg(QLatin1String(names[i]))));
        if (!f.open(QIODevice::WriteOnly) || f.write(stored.value(QString::fromLatin1(names[i]))) != sizes[i])
            return 1;
    }

    int whole = 0, failed = 0, wrong = 0, hangs = 0, refusedConnects = 0;
    QElapsedTimer wall;
    wall.start();
    for (int n = 0; n < downloads; ++n) {
        const int seed = firstSeed + n;
        QStringList options{ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path(),
            QStringLiteral("--fault"), QStringLiteral("any:") + probability, QStringLiteral("--seed"),
            QString::number(seed) };
        if (!echo)
            options << QStringLiteral("--no-echo");
        SimulatorProcess sim(options);
        QString error;
        if (!sim.start(&error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        SystemClock clock;
        Comm comm(clock);
        comm.setLineRate(0); // the simulator without pacing answers at once
        QuietShell shell;
        FixedPortPrompts prompts(sim.portPath());
        TakeEverything keep;
        InstrumentModel model;
        InstrumentLink link(comm, clock, model, shell, prompts);
        LinkOutcomes outcomes(link);
        link.setDownloadPrompts(&keep);
        link.setDownloadSink(&keep);
        auto connection = [&] { return link.connection().state(); };

        // A connect refused by the faults is tried again: the soak is about
        // the download.
        bool connected = false;
        for (int attempt = 0; attempt < 5 && !connected; ++attempt) {
            outcomes.clear();
            link.connectInstrument();
            if (!waitUntil(
                    [&] { return connection() == ConnectionState::Connected || outcomes.connectFailed(); }, HangMs)) {
                ++hangs;
                break;
            }
            connected = connection() == ConnectionState::Connected;
            refusedConnects += connected ? 0 : 1;
        }
        if (!connected)
            continue;

        outcomes.clear();
        link.startDownload();
        if (!waitUntil([&] { return link.download().state() == DownloadState::Idle; }, HangMs)) {
            ++hangs;
            std::fprintf(stderr, "seed %d: the download hangs\n", seed);
            continue;
        }
        bool anyWrong = false;
        for (auto it = keep.kept.cbegin(); it != keep.kept.cend(); ++it)
            anyWrong = anyWrong || stored.value(it.key()) != it.value();
        const bool reportedComplete = outcomes.downloads == QList<DownloadOutcome>{ DownloadOutcome::Complete };
        const bool allArrived = keep.kept.size() == stored.size();
        if (anyWrong || (reportedComplete && !allArrived)) {
            ++wrong;
            std::fprintf(stderr, "seed %d: a wrong file was kept\n", seed);
        } else if (reportedComplete) {
            ++whole;
        } else {
            ++failed;
        }
        link.disconnectInstrument();
        waitUntil([&] { return connection() == ConnectionState::Disconnected; }, HangMs);
        if ((n + 1) % 10 == 0)
            std::fprintf(stderr, "%d downloads, %.0f s\n", n + 1, wall.elapsed() / 1000.0);
    }

    std::printf("downloads tried %d: whole %d, failed %d (%.1f %%), wrong %d, hangs %d; connects refused and "
                "tried again %d\n",
        downloads, whole, failed, downloads ? 100.0 * failed / downloads : 0.0, wrong, hangs, refusedConnects);
    std::printf("faults: any kind with probability %s on every reply; page replies %s; wall time %.0f s\n",
        qPrintable(probability), echo ? "name file and page" : "leave file and page zero", wall.elapsed() / 1000.0);
    return wrong == 0 && hangs == 0 ? 0 : 1;
}
