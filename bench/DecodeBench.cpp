// Decoding a waveform file and computing everything its pages show (texts,
// chart series, grids), for a file of each geometry. Playback at eight times
// speed shows a frame every 25 ms; this is the logic part of each frame.
// Prints figures; never passes or fails on time.
#include "config/ModelRegistry.h"
#include "data/CurrentFile.h"
#include "data/DemoSet.h"
#include "data/Dispatch.h"
#include "data/ParameterSetDisplay.h"

#include <QElapsedTimer>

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

QString message(int n)
{
    return QStringLiteral("Message %1").arg(n);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The file shown again and again over one kept parameter set, as playback
// shows the frames of a recording: only the trace and results are new.
void measureKept(const DemoFile& demo, int runs)
{
    InstrumentModel model;
    selectModelForIdentifier(model, demo.instrumentId);
    CurrentFile file;
    file.assign(demo.bytes);
    file.fileName = demo.name;
    ParameterSetDisplay kept;
    std::vector<double> micros;
    std::vector<double> cpuMicros;
    micros.reserve(static_cast<size_t>(runs));
    cpuMicros.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double cpu = threadCpuMs();
        t.start();
        const DecodedFile f = dispatchFile(demo.name, file, model, &message, nullptr, kept);
        micros.push_back(t.nsecsElapsed() / 1000.0);
        cpuMicros.push_back((threadCpuMs() - cpu) * 1000);
        if (!f.ok)
            std::printf("not decoded: %s\n", qPrintable(f.refusal));
    }
    std::printf("%-14s %-8s the same parameter set kept (as a playback frame): median %8.1f us; "
                "processor time median %8.1f us\n",
        qPrintable(demo.name), qPrintable(model.designation), median(micros), median(cpuMicros));
}

void measure(const DemoFile& demo, int runs)
{
    InstrumentModel model;
    selectModelForIdentifier(model, demo.instrumentId);
    std::vector<double> micros;
    std::vector<double> cpuMicros;
    micros.reserve(static_cast<size_t>(runs));
    cpuMicros.reserve(static_cast<size_t>(runs));
    qsizetype points = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double cpu = threadCpuMs();
        t.start();
        const DecodedFile f = dispatchFile(demo.name, demo.bytes, demo.name, demo.explain, model, &message);
        micros.push_back(t.nsecsElapsed() / 1000.0);
        cpuMicros.push_back((threadCpuMs() - cpu) * 1000);
        points = 0;
        for (const auto& s : f.display.chart.series)
            points += s.points.size();
    }
    std::sort(micros.begin(), micros.end());
    std::sort(cpuMicros.begin(), cpuMicros.end());
    std::printf("%-14s %-8s %4d trace points %6lld chart points: median %8.1f us, 90%% %8.1f us, max %8.1f us; "
                "processor time median %8.1f us\n",
        qPrintable(demo.name), qPrintable(model.designation), model.tracePoints, static_cast<long long>(points),
        micros[micros.size() / 2], micros[micros.size() * 9 / 10], micros.back(), cpuMicros[cpuMicros.size() / 2]);
}

} // namespace

int main()
{
    std::printf("decode + page texts + chart data (no widgets), %d runs each\n", 500);
    for (const DemoFile& demo : demonstrationSet()) {
        if (demo.name.endsWith(QLatin1String("WAV"))) {
            measure(demo, 500);
            measureKept(demo, 500);
        }
    }
    return 0;
}
