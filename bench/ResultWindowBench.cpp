// The result window with the largest run the instruments record (35,876
// values): time from creation to the first frame, time of a zoom step, and
// the memory the open window takes. Prints its figures; set
// TAVRINE_BENCH_PICTURE=file.png to keep a picture of the window.
#include "config/Interaction.h"
#include "config/ProgramDir.h"
#include "thickness/ui/ThicknessChartView.h"
#include "thickness/ui/ThicknessResultWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

long residentKilobytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// A crawler run up and down a tank of 20 m diameter: 86 passes of 417
// values, a thinning patch near the middle, and two filter zones.
ThicknessResult syntheticRun()
{
    ThicknessResult r;
    r.partId = QStringLiteral("TANK-7");
    r.date = QStringLiteral("2026-11-30");
    r.fileId = 1;
    r.hasValues = r.hasGroups = true;
    r.circumference = 20000 * 3.14;
    r.height = 12500;
    const int passes = 86;
    const int perPass = 417;
    for (int pass = 0; pass < passes; ++pass)
        for (int i = 0; i < perPass && r.map.points.size() < 35876; ++i) {
            const double x = pass * 700.0;
            const double y = (pass % 2 ? perPass - 1 - i : i) * 30.0;
            const double patch = std::exp(-(std::pow((x - 30000) / 4000, 2) + std::pow((y - 6000) / 2500, 2)));
            const double t = 12.0 - 4.5 * patch + 0.3 * std::sin(i * 0.7 + pass);
            r.map.points << MapPoint{ x, y, t, t <= 9.0 || t >= 13.0 };
        }
    for (const MapPoint& p : r.map.points)
        r.map.defectCount += p.defect ? 1 : 0;
    r.map.boundaries = { { 30000, QStringLiteral("A(12mm)") }, { 62800, QStringLiteral("B(12mm)") } };
    r.map.scaleLow = 9;
    r.map.scaleHigh = 13;
    r.map.extent = extentOf(r.map.points);
    r.map.fullView = fullViewOf(r.map.extent, r.circumference, r.height, true);
    r.distinctX = DistinctX(r.map);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramDir(dir.path());
    const ThicknessResult run = syntheticRun();
    SilentInteraction ui;
    const long before = residentKilobytes();

    QElapsedTimer t;
    t.start();
    ThicknessResultWindow w(run, ui);
    w.resize(1000, 760);
    w.show();
    QApplication::processEvents(); // the layout settles as it does before the first frame
    const QPixmap first = w.grab();
    const double firstFrame = t.nsecsElapsed() / 1e6;
    const long after = residentKilobytes();

    // Zoom steps: a quarter of the view, painted.
    ThicknessChartView& chart = w.chart();
    double zoomTotal = 0;
    const int steps = 10;
    for (int i = 0; i < steps; ++i) {
        const MapRect v = w.viewport().view();
        t.restart();
        w.viewport().zoomTo(
            { v.xMin + v.width() / 8, v.xMax - v.width() / 8, v.yMin + v.height() / 8, v.yMax - v.height() / 8 });
        (void)chart.grab();
        zoomTotal += t.nsecsElapsed() / 1e6;
    }
    w.viewport().zoomAll();
    w.setColourMap(true);
    t.restart();
    (void)chart.grab();
    const double colourFrame = t.nsecsElapsed() / 1e6;

    std::printf("result window, %lld values (%d defects)\n", static_cast<long long>(run.map.points.size()),
        run.map.defectCount);
    std::printf("  creation to first frame: %.1f ms (target 250 ms)\n", firstFrame);
    std::printf("  zoom step: %.1f ms (target 30 ms)\n", zoomTotal / steps);
    std::printf("  colour map frame: %.1f ms\n", colourFrame);
    std::printf("  memory of the open window: %.1f MB (target 60 MB)\n", (after - before) / 1024.0);
    if (const QByteArray out = qgetenv("TAVRINE_BENCH_PICTURE"); !out.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(out));
        std::printf("  picture: %s\n", out.constData());
    }
    (void)first;
    if (qEnvironmentVariableIsSet("TAVRINE_BENCH_LAYOUT"))
        for (QWidget* c : chart.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            std::printf("  %s %s %d,%d %dx%d\n", c->metaObject()->className(), qPrintable(c->objectName()), c->x(),
                c->y(), c->width(), c->height());
    return 0;
}
