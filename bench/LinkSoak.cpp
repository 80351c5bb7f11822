// Soak run of the link: connect, identify and disconnect, over and over,
// against a simulator that spoils one reply in ten with a fault of a random
// kind (no reply, wrong checksum, error bit, another letter, split by a
// pause, late). Every cycle must end: connected and then disconnected, or
// refused with message 32, the link idle and the port closed afterwards.
// Prints the counts. Usage: bench_link_soak [cycles] [seed]
#include "LinkBenchSupport.h"
#include "SimulatorProcess.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "link/Comm.h"
#include "link/InstrumentLink.h"
#include "link/SystemClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Longer than any ending can take: three tries of 3 s plus a late reply.
constexpr int HangMs = 20000;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int cycles = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const QString seed = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("4242");
    QTemporaryDir dir;
    setProgramDir(dir.path());

    SimulatorProcess sim({ QStringLiteral("--no-pacing"), QStringLiteral("--fault"), QStringLiteral("any:0.1"),
        QStringLiteral("--seed"), seed });
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    SystemClock clock;
    Comm comm(clock);
    QuietShell shell;
    FixedPortPrompts prompts(sim.portPath());
    InstrumentModel model;
    InstrumentLink link(comm, clock, model, shell, prompts);
    LinkOutcomes outcomes(link);
    auto state = [&] { return link.connection().state(); };

    int connected = 0, refused = 0, hangs = 0, wrongEndings = 0;
    QElapsedTimer wall;
    wall.start();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        outcomes.clear();
        link.connectInstrument();
        if (!waitUntil([&] { return state() == ConnectionState::Connected || outcomes.connectFailed(); }, HangMs)) {
            ++hangs;
            std::fprintf(stderr, "cycle %d: connect hangs\n", cycle);
            break;
        }
        if (state() == ConnectionState::Connected) {
            ++connected;
            link.disconnectInstrument();
            if (!waitUntil([&] { return state() == ConnectionState::Disconnected; }, HangMs)) {
                ++hangs;
                std::fprintf(stderr, "cycle %d: disconnect hangs\n", cycle);
                break;
            }
            if (outcomes.connects != QList<ConnectOutcome>{ ConnectOutcome::Connected } || !outcomes.lost.isEmpty())
                ++wrongEndings;
        } else {
            ++refused;
            if (outcomes.connects != QList<ConnectOutcome>{ ConnectOutcome::NoAnswer }
                || state() != ConnectionState::Disconnected)
                ++wrongEndings;
        }
        if (link.protocol().state() != LinkState::Idle || comm.isOpen())
            ++wrongEndings;
        if (cycle % 100 == 0)
            std::fprintf(stderr, "%d cycles, %.0f s\n", cycle, wall.elapsed() / 1000.0);
    }

    QMap<QString, int> faults;
    int requests = 0;
    for (const SimulatorProcess::LogLine& l : sim.log()) {
        if (l.event == QLatin1String("fault"))
            ++faults[l.letter];
        else if (l.event == QLatin1String("rx"))
            ++requests;
    }
    std::printf("cycles %d: connected and disconnected %d, refused with message 32 %d, hangs %d, wrong endings %d\n",
        cycles, connected, refused, hangs, wrongEndings);
    std::printf("requests %d, faults:", requests);
    for (auto it = faults.cbegin(); it != faults.cend(); ++it)
        std::printf(" %s %d", qPrintable(it.key()), it.value());
    std::printf("\nwall time %.0f s\n", wall.elapsed() / 1000.0);
    return hangs == 0 && wrongEndings == 0 ? 0 : 1;
}
