// The time to produce each spreadsheet report (template copied, cells
// written, picture embedded, file saved whole), and the report workbook of
// the largest crawler run the instruments record (35,876 values), with and
// without its chart picture. Prints its figures; set TAVRINE_BENCH_KEEP=DIR
// to keep the reports for a look.
#include "config/ProgramDir.h"
#include "reports/SpreadsheetReport.h"
#include "thickness/report/ThicknessWorkbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

// Draws a black picture with a green damped sine, one point per column, centred on h/2 with
// amplitude h/3 shrinking by exp(-x/w); for 640 by 480 it starts 160 pixels from the middle and
// ends near 59 at the right edge.
QImage testPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(Qt::green);
    for (int x = 0; x < w; ++x)
        p.drawPoint(x, int(h / 2 + h / 3 * std::sin(x * 0.05) * std::exp(-x / double(w))));
    return image;
}

// A waveform of a large-screen instrument with every field filled.
ReportSource fullSource()
{
    // Every field is filled so that each report template finds a value in every cell it reads, and
    // the timing covers the full write.
    ReportSource s;
    s.fileName = QStringLiteral("F0001.WAV");
    s.modelName = QStringLiteral("KX350");
    s.modelId = QStringLiteral("U02818201014");
    s.instrumentModel = QStringLiteral("KX350");
    for (int i = 0; i < 11; ++i)
        s.header.fields[i] = QStringLiteral("field %1").arg(i + 1);
    s.header.result = QStringLiteral("No recordable indication.\nWeld accepted.");
    s.header.notion = QStringLiteral("Accepted.");
    // Each entry names one member by pointer, so the same entry sets both the value and its
    // caption; an entry numbered 3 gives "3.25" and "Caption 3:".
    for (const ParameterFieldName& f : ParameterFieldNames) {
        s.parameters.*f.field = QStringLiteral("%1.25").arg(f.number);
        s.captions.parameters.*f.field = QStringLiteral("Caption %1:").arg(f.number);
    }
    for (const ResultPanelName& r : ResultPanelNames)
        s.results.*r.panel = QStringLiteral("%1.5 mm").arg(r.number);
    // Header captions carry the numbers 19 to 29, for indices 0 to 10.
    for (int i = 0; i < 11; ++i)
        s.captions.header.headerFields[size_t(i)] = QStringLiteral("Caption %1:").arg(19 + i);
    s.file.fileName = s.fileName;
    s.file.date = QStringLiteral("2026-11-30 10:00");
    s.file.probeName = QStringLiteral("2.5P13x13K2");
    for (int r = 0; r < AllParameterRows; ++r)
        s.allParameters << QStringLiteral("%1.0").arg(r);
    s.tracePoints = 440;
    s.tcgDacMode = 1;
    s.dacPointCount = 4;
    // The trace and the three DAC lines get 440 entries each: paths step 0.25 up to 109.75, and
    // the lines fall 0.05 per step from 80, 90 and 70.
    for (int i = 0; i < s.tracePoints; ++i) {
        s.trace.paths << i * 0.25;
        s.dac.paths << i * 0.25;
        s.dac.lines[0] << 80 - i * 0.05;
        s.dac.lines[1] << 90 - i * 0.05;
        s.dac.lines[2] << 70 - i * 0.05;
    }
    // Twice as many samples as trace points (880), repeating 0 to 99.
    for (int i = 0; i < 2 * s.tracePoints; ++i)
        s.trace.samples << quint16(i % 100);
    s.screen = testPicture(640, 480);
    ChartData chart;
    chart.bottomMax = 100;
    chart.series[0].visible = true;
    // The chart has 2·440+1 = 881 points, so x runs from 0 to bottomMax (100) inclusive.
    for (int i = 0; i <= 2 * s.tracePoints; ++i)
        chart.series[0].points << QPointF(i * 100.0 / (2 * s.tracePoints), i % 100);
    s.chart = chart;
    return s;
}

// A crawler run up and down a tank of 20 m diameter: 86 passes of 417
// values (the last one cut short), a thinning patch near the middle.
ThicknessResult syntheticRun()
{
    ThicknessResult r;
    r.partId = QStringLiteral("TANK-7");
    r.date = QStringLiteral("2026-11-30");
    r.circumference = 20000 * 3.14;
    r.height = 12500;
    // 86 whole passes give 86·417 = 35,862 values, so the 87th pass stops after 14 values to reach
    // the 35,876 cap.
    for (int pass = 0; pass < 87; ++pass)
        for (int i = 0; i < 417 && r.map.points.size() < 35876; ++i) {
            const double x = pass * 700.0;
            // Odd passes run downward, so the track snakes; y spans 0 to 416·30 = 12,480 mm,
            // inside the 12,500 mm height.
            const double y = (pass % 2 ? 416 - i : i) * 30.0;
            // The thinning is a Gaussian centred at x 30,000 and y 6,000: at its middle t is 12 −
            // 4.5 = 7.5 (±0.3 ripple), under the 9 mm limit, while far from it t stays within 11.7
            // to 12.3 and is never a defect.
            const double patch = std::exp(-(std::pow((x - 30000) / 4000, 2) + std::pow((y - 6000) / 2500, 2)));
            const double t = 12.0 - 4.5 * patch + 0.3 * std::sin(i * 0.7 + pass);
            r.map.points << MapPoint{ x, y, t, t <= 9.0 || t >= 13.0 };
        }
    // Defects are counted only after all points exist, from the flags set above.
    for (const MapPoint& p : r.map.points)
        r.map.defectCount += p.defect ? 1 : 0;
    r.map.scaleLow = 9;
    r.map.scaleHigh = 13;
    r.map.extent = extentOf(r.map.points);
    r.map.fullView = fullViewOf(r.map.extent, r.circumference, r.height, true);
    WorkpieceRecord part;
    part[WorkpieceField::Name] = QStringLiteral("Tank 7");
    part[WorkpieceField::Diameter] = QStringLiteral("20000");
    part[WorkpieceField::Height] = QStringLiteral("12500");
    r.workpiece = part;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramDir(dir.path());
    // The .xlsx templates are copied into the scratch program directory, where the report writers
    // look for them.
    const QDir templates(QStringLiteral(TAVRINE_TEMPLATES));
    for (const QString& f : templates.entryList({ QStringLiteral("*.xlsx") }))
        QFile::copy(templates.filePath(f), programDir() + f);
    // Any message number yields "Message N", so no text lookup comes back empty.
    const MessageLookup messages([](int n) { return QStringLiteral("Message %1").arg(n); });
    const QString keep = qEnvironmentVariable("TAVRINE_BENCH_KEEP");
    // An older copy is removed first, because QFile::copy does not overwrite an existing file.
    auto kept = [&keep](const QString& name, const QString& written) {
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".xlsx"));
            QFile::copy(written, keep + QLatin1Char('/') + name + QStringLiteral(".xlsx"));
        }
    };

    const ReportSource source = fullSource();
    for (const char* name : { "REPORT", "TSV", "TSV1", "M1", "M2", "M3", "M4" }) {
        const QString t = QLatin1String(name);
        QElapsedTimer timer;
        timer.start();
        // The timing covers the whole report, from copying the template to saving the file; a
        // report that fails is still timed, and printed with a note.
        const SpreadsheetOutcome o = writeSpreadsheetReport(source, t, messages, QDateTime::currentDateTime());
        const double ms = timer.nsecsElapsed() / 1e6;
        std::printf("spreadsheet report %-6s %8.1f ms%s\n", name, ms, o.ok() ? "" : "  (not written)");
        kept(t, o.reportPath);
    }

    const ThicknessResult run = syntheticRun();
    MapStyle style;
    QElapsedTimer timer;
    timer.start();
    // The chart picture is painted once and reused by all three workbooks; its time is printed as
    // a separate figure.
    const QImage chart = workbookChartPicture(run.map,
        MapTexts{ QStringLiteral("Crawler track"), QStringLiteral("X(mm)"), QStringLiteral("Y(mm)"),
            QStringLiteral("Values"), QStringLiteral("Defects"), QStringLiteral("Thickness(mm)"),
            QStringLiteral("Minimum") },
        style, run.map.fullView, QGuiApplication::font());
    const double chartMs = timer.nsecsElapsed() / 1e6;
    // The same workbook with every value written as text, as workbooks were
    // written before their values became numeric cells: the cost of numbers.
    {
        timer.restart();
        const ThicknessWorkbookSource s = workbookSourceOf(run, QStringLiteral("Wall sound."), false, chart);
        SpreadsheetContent content
            = thicknessWorkbookContent(s, QStringLiteral("Report"), QStringLiteral("Thickness report"));
        // Clearing the numeric flag makes every cell a text cell, which gives the baseline for the
        // cost of numbers.
        for (SheetCell& c : content.cells)
            c.numeric = false;
        const SpreadsheetOutcome o
            = writeSpreadsheet(content, workbookTemplatePath(), ReportPath(QStringLiteral("ZDHDV")));
        std::printf("thickness workbook, %d values, all values as texts: %8.1f ms%s\n", int(run.map.points.size()),
            timer.nsecsElapsed() / 1e6, o.ok() ? "" : "  (not written)");
    }
    for (const bool defectsOnly : { false, true }) {
        timer.restart();
        const ThicknessWorkbookSource s = workbookSourceOf(run, QStringLiteral("Wall sound."), defectsOnly, chart);
        const SpreadsheetOutcome o = writeSpreadsheet(
            thicknessWorkbookContent(s, QStringLiteral("Report"), QStringLiteral("Thickness report")),
            workbookTemplatePath(), ReportPath(QStringLiteral("ZDHDV")));
        const double ms = timer.nsecsElapsed() / 1e6;
        std::printf("thickness workbook, %d values, %s: %8.1f ms (+ %.1f ms to paint the chart)%s\n",
            int(run.map.points.size()), defectsOnly ? "defects only" : "all values", ms, chartMs,
            o.ok() ? "" : "  (not written)");
        // Both passes write to the same ZDHDV path, so the all-values workbook is copied out
        // before the defects-only pass overwrites it.
        if (!defectsOnly)
            kept(QStringLiteral("ZDHDV"), ReportPath(QStringLiteral("ZDHDV")));
    }
    return 0;
}
