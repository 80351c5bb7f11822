// Time to show one waveform file without painting widgets: decode the bytes,
// compute the page texts and chart data, and draw the A-scan screen picture
// (background layer, trace, 440 x 400 output). Printed per geometry as the
// median and the 90th percentile of many runs; the picture alone beside it.
// Playback at eight times speed shows a frame every 25 ms.
#include "config/ModelRegistry.h"
#include "data/DemoSet.h"
#include "data/Dispatch.h"
#include "display/AScanScreen.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int WarmUpRuns = 50;
constexpr int Runs = 2000;

struct Figures {
    double median;
    double p90;
};

Figures Summarise(std::vector<double>& ms)
{
    std::sort(ms.begin(), ms.end());
    return { ms[ms.size() / 2], ms[ms.size() * 9 / 10] };
}

void Measure(const DemoFile& file)
{
    InstrumentModel model;
    selectModelForIdentifier(model, file.instrumentId);
    AScanScreen screen;
    std::vector<double> whole;
    std::vector<double> picture;
    QElapsedTimer timer;
    for (int run = 0; run < WarmUpRuns + Runs; ++run) {
        timer.start();
        const DecodedFile decoded = dispatchFile(file.name, file.bytes, file.name, file.explain, model);
        const qint64 decodedAt = timer.nsecsElapsed();
        screen.redrawScreen(model, decoded.records);
        screen.drawTrace(model, decoded.records);
        const qint64 done = timer.nsecsElapsed();
        if (!decoded.ok || screen.outputImage().isNull()) {
            std::printf("%s: not shown (%s)\n", qPrintable(file.name), qPrintable(decoded.refusal));
            return;
        }
        if (run >= WarmUpRuns) {
            whole.push_back(done / 1e6);
            picture.push_back((done - decodedAt) / 1e6);
        }
    }
    const Figures w = Summarise(whole);
    const Figures p = Summarise(picture);
    std::printf(
        "%-14s %-7s %4d points  decode+texts+picture median %.3f ms  p90 %.3f ms   picture alone median %.3f ms  "
        "p90 %.3f ms\n",
        qPrintable(file.name), qPrintable(model.designation), model.tracePoints, w.median, w.p90, p.median, p.p90);
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    std::printf("%d runs per file (target: median at most 2 ms)\n", Runs);
    for (const DemoFile& file : demonstrationSet()) {
        if (file.name.endsWith(QLatin1String("WAV")))
            Measure(file);
    }
    return 0;
}
