// The link's own cost per exchange: from the moment the last byte of a reply
// reaches the pseudo-terminal to the moment the next request leaves the
// program, with the simulator pacing its bytes at 38400 baud as a real line
// would. Both times are taken by the simulator on the monotonic clock (its
// traffic log), so the figure is what the program adds between exchanges.
// Reads a stored file of 40 pages, page after page, once with the fast path
// of the chunk rules and once with the 100 ms silence rule alone.
#include "LinkBenchSupport.h"
#include "SimulatorProcess.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "link/Comm.h"
#include "link/Frame.h"
#include "link/InstrumentLink.h"
#include "link/SystemClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int FilePages = 40;
constexpr int FileNumber = 0;

// Reads every page of one stored file, each request sent from the reply
// handler of the one before, as a download does.
class PageRun : public Exchange {
public:
    PageRun(LinkProtocol& link)
        : m_link(link)
    {
    }
    void start() { request(0); }
    void replied(const QByteArray& reply) override
    {
        if (m_page == 0)
            m_total = static_cast<quint8>(reply.at(7));
        if (m_page < m_total) {
            request(m_page + 1);
            return;
        }
        done = true;
    }
    void gaveUp() override
    {
        failed = true;
        done = true;
    }
    bool done = false;
    bool failed = false;

private:
    void request(int page)
    {
        m_page = page;
        m_link.sendFrame(Command::ReadPage, bigEndian16(FileNumber) + QByteArray(1, char(page)), *this, page == 0);
    }
    LinkProtocol& m_link;
    int m_page = 0;
    int m_total = 0;
};

bool run(const QString& folder, bool fastPath, const char* title)
{
    SimulatorProcess sim({ QStringLiteral("--folder"), folder });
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
    link.connectInstrument();
    QElapsedTimer wall;
    wall.start();
    while (link.connection().state() != ConnectionState::Connected && wall.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    PageRun pages(link.protocol());
    wall.restart();
    pages.start();
    while (!pages.done && wall.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double seconds = wall.elapsed() / 1000.0;
    if (pages.failed || !pages.done) {
        std::fprintf(stderr, "the read failed\n");
        return false;
    }

    // Pair each reply's last byte with the next request of the page run.
    std::vector<double> gaps;
    qint64 lastTx = -1;
    bool inRun = false;
    for (const SimulatorProcess::LogLine& l : sim.log()) {
        if (l.event == QLatin1String("rx") && l.letter == QLatin1String("Q")) {
            if (inRun && lastTx >= 0)
                gaps.push_back((l.us - lastTx) / 1000.0);
            inRun = true;
        } else if (l.event == QLatin1String("tx") && l.letter == QLatin1String("Q")) {
            lastTx = l.us;
        }
    }
    std::printf("%-34s exchanges %3zu  link cost per exchange: median %7.2f ms  90%% %7.2f ms  max %7.2f ms"
                "  (file read in %.2f s)\n",
        title, gaps.size(), percentile(gaps, 0.5), percentile(gaps, 0.9), percentile(gaps, 1.0), seconds);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramDir(dir.path());
    const QString folder = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/0000_BENCH.WAV"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QByteArray bytes(FilePages * 1024, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    file.write(bytes);
    file.close();

    std::printf("simulator paced at 38400 baud; a page of 1035 bytes takes 270 ms on the line\n");
    const bool ok = run(folder, true, "fast path (complete frame at once)") && run(folder, false, "silence rule alone");
    return ok ? 0 : 1;
}
