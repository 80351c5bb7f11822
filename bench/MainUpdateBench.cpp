// The full main-window update for one waveform file of each geometry: decode,
// page texts, all-parameters grid, result panels, waveform chart series and
// the A-scan picture copied to the screen panel; then the same with the
// window painted (what a playback frame costs on screen). Offscreen platform.
#include "app/MainWindow.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "data/DemoSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
// Milliseconds of processor time this thread has used: on a machine shared
// with builds the wall clock also counts the time others had the processor.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramDir(dir.path());
    MainWindow w;
    w.show();
    QCoreApplication::processEvents();
    const int runs = 200;
    for (const DemoFile& f : demonstrationSet()) {
        if (!f.name.endsWith(QLatin1String("MM01.WAV")))
            continue;
        selectModelForIdentifier(currentModel(), f.instrumentId);
        std::vector<double> update, painted, cpuUpdate, cpuPainted;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            const double cpu = threadCpuMs();
            t.start();
            w.state().file.assign(f.bytes);
            w.state().file.fileName = f.name;
            w.decodeAndShow(f.name);
            update.push_back(t.nsecsElapsed() / 1e6);
            cpuUpdate.push_back(threadCpuMs() - cpu);
            w.repaint();
            QCoreApplication::processEvents();
            painted.push_back(t.nsecsElapsed() / 1e6);
            cpuPainted.push_back(threadCpuMs() - cpu);
        }
        std::printf("%s (%d trace points): main-window update median %.2f ms, with painting %.2f ms "
                    "(target <= 4 ms); processor time %.2f ms, with painting %.2f ms\n",
            qPrintable(f.name), currentModel().tracePoints, median(update), median(painted), median(cpuUpdate),
            median(cpuPainted));
    }
    return 0;
}
