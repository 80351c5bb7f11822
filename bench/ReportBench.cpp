// Time to produce each page report as a PDF, from the decoded file to the
// PDF bytes in memory: the quick report of a waveform (table, screen picture,
// conclusion texts) and the thickness report of a survey file, plus one of
// 2,000 readings with notes (many pages). The target for a page report is
// 300 ms. Printed as the median and the slowest of a few runs.
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "data/CurrentFile.h"
#include "data/DemoSet.h"
#include "data/Dispatch.h"
#include "reports/DecodedReportSource.h"
#include "reports/QuickReport.h"
#include "reports/ThicknessReport.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int WarmUpRuns = 2;
constexpr int Runs = 9;

void Measure(const char* what, const std::function<QByteArray()>& produce)
{
    std::vector<double> ms;
    qsizetype size = 0;
    for (int run = 0; run < WarmUpRuns + Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray pdf = produce();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        size = pdf.size();
        if (run >= WarmUpRuns)
            ms.push_back(elapsed);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s median %7.1f ms  slowest %7.1f ms  (%lld bytes)\n", what, ms[ms.size() / 2], ms.back(),
        static_cast<long long>(size));
}

ReportSource sourceOf(const DemoFile& f)
{
    InstrumentModel model;
    selectModelForIdentifier(model, f.instrumentId);
    CurrentFile file;
    file.assign(f.bytes);
    file.fileName = f.name;
    file.description = f.explain;
    const DecodedFile decoded = dispatchFile(f.name, file, model);
    ReportHeaderSettings header;
    for (int i = 0; i < 11; ++i)
        header.fields[i] = QStringLiteral("字段 %1").arg(i + 1);
    header.notion = QStringLiteral("合格");
    return reportSourceOfDecodedFile(f.name, model, decoded, header, QStringLiteral("chs"));
}

DemoFile DemoNamed(const QString& name)
{
    for (const DemoFile& f : demonstrationSet())
        if (f.name == name)
            return f;
    return {};
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The language files lie beside the benchmark, as beside the program.
    setProgramDir(QCoreApplication::applicationDirPath());
    setLanguage(QStringLiteral("chs"));
    loadMessages(QStringLiteral("chs"));
    const ReportTexts texts;
    const QFont font = ReportFont(QStringLiteral("chs"));

    const DemoFile wav = DemoNamed(QStringLiteral("DGS0LM01.WAV"));
    Measure("quick report, waveform (decode + PDF)", [&] {
        const QuickReport report(sourceOf(wav), texts, font);
        return reportPdf(report, report.title());
    });
    const DemoFile thk = DemoNamed(QStringLiteral("TANK0001.THK"));
    Measure("thickness report, 30 readings", [&] {
        const ThicknessReport report(sourceOf(thk), texts, font);
        return reportPdf(report, report.title());
    });
    ReportSource many = sourceOf(thk);
    many.thicknessReadings.clear();
    for (int i = 0; i < 2000; ++i) {
        ReportSource::ThicknessReading r{ QStringLiteral("P%1").arg(i),
            QStringLiteral("%1").arg(5.0 - i * 1e-4, 0, 'f', 2), {} };
        if (i % 7 == 0)
            r.notes
                = { { QStringLiteral("A"), QStringLiteral("焊缝") }, { QStringLiteral("B"), QStringLiteral("复测") } };
        many.thicknessReadings << r;
    }
    Measure("thickness report, 2000 readings", [&] {
        const ThicknessReport report(many, texts, font);
        return reportPdf(report, report.title());
    });
    return 0;
}
