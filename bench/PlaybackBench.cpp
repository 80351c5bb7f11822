// A recording played through the main window at its fastest speed: the time
// of each frame from the open frames file to the picture on the screen panel
// (read, place, decode, draw), against the 25 ms tick of "X8", and the
// memory before and after 10,000 frames, which must not grow. Offscreen.
#include "app/MainWindow.h"
#include "app/PlaybackCommands.h"
#include "config/Interaction.h"
#include "config/ProgramDir.h"
#include "data/DemoSet.h"
#include "data/SideFile.h"
#include "playback/LocalFolderListing.h"
#include "playback/ui/PlaybackWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramDir(dir.path());
    for (const DemoFile& f : demonstrationRecordings()) {
        QFile out(dir.filePath(f.name));
        out.open(QIODevice::WriteOnly);
        out.write(f.bytes);
        QFile side(dir.filePath(sideFilePath(f.name)));
        side.open(QIODevice::WriteOnly);
        side.write(sideFileBytes(f.name.left(8), f.instrumentId));
    }
    MainWindow w;
    SilentInteraction quiet;
    w.setInteraction(&quiet);
    w.show();
    PlaybackCommands play(w, w, w.cache(), w.commandBar(), w.positionBar());
    play.showWindow();
    PlaybackWindow* window = play.window();
    window->listFolder(dir.path());
    const LocalListing recordings = window->listing();
    constexpr int Frames = 10000;
    std::printf("playback, time per frame (read, place, decode, draw; tick at X8: 25 ms)\n");
    for (int row = 0; row < recordings.files.size(); ++row) {
        const LocalFile& r = recordings.files[row];
        // Started as Play starts it; the frames are then shown by hand, not by the clock.
        window->selectRow(row);
        const qint64 count = play.start(r);
        if (count <= 0)
            return 1;
        window->startWith(count); // its clock (200 ms) adds a frame now and then
        std::vector<double> ms;
        std::vector<double> cpuMs;
        ms.reserve(Frames);
        cpuMs.reserve(Frames);
        long before = 0;
        QElapsedTimer t;
        for (int i = 0; i < Frames; ++i) {
            if (i == 200) // after the first frames have warmed the caches
                before = residentKilobytes();
            const double cpu = threadCpuMs();
            t.start();
            play.showFrame(i % count);
            QCoreApplication::processEvents();
            ms.push_back(t.nsecsElapsed() / 1e6);
            cpuMs.push_back(threadCpuMs() - cpu);
        }
        const long after = residentKilobytes();
        std::sort(ms.begin(), ms.end());
        std::sort(cpuMs.begin(), cpuMs.end());
        std::printf("  %s (%lld frames): median %.2f ms, 99th percentile %.2f ms, max %.2f ms; "
                    "processor time median %.2f ms, 99th percentile %.2f ms; "
                    "memory %ld kB after 200 frames, %ld kB after %d (%+ld kB)\n",
            qPrintable(r.fileName), count, ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(),
            cpuMs[cpuMs.size() / 2], cpuMs[cpuMs.size() * 99 / 100], before, after, Frames, after - before);
    }
    return 0;
}
