// The reports of any waveform bytes, as `tavrine-tool report` makes them:
// the file decoded, its report source gathered (texts, captions, screen
// picture, chart data), the quick report painted into a PDF and the content
// of the spreadsheet report with the chart picture drawn. The first byte
// chooses the instrument (one model of each screen kind) as in the A-scan
// screen target, so the same seeds serve both; the file is padded with zeros
// to the model's layout. A damaged waveform may hold DAC and DGS settings
// that send its curves millions of pixels off the chart: every input must
// still be reported quickly, so one that takes longer than the time limit
// fails the run.
#include "config/ModelRegistry.h"
#include "data/Dispatch.h"
#include "data/FileLayout.h"
#include "reports/DecodedReportSource.h"
#include "reports/PageReport.h"
#include "reports/QuickReport.h"
#include "reports/ReportTexts.h"
#include "reports/SpreadsheetReport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// Far above what a report takes even in a sanitizer build on a busy machine,
// far below the tens of seconds a stroked far-away curve took.
constexpr qint64 TimeLimitMs = 5000;

QString message(int n)
{
    return QString::number(n);
}

InstrumentModel ModelNamed(const char* designation)
{
    InstrumentModel m;
    selectModel(m, QLatin1String(designation));
    return m;
}

// Fonts and pictures need the application object; no window is opened. It
// lives to the end of the process, past the statics that use it.
void startApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_report_source";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startApplication();
    static const InstrumentModel models[] = {
        ModelNamed("QMX30"),
        ModelNamed("ZWT60"),
        ModelNamed("QMX80"),
        ModelNamed("ARVO50"),
        ModelNamed("QMX50P"),
        ModelNamed("LOKA1120"),
    };
    static const ReportTexts texts(QStringLiteral("eng"));
    if (size == 0)
        return 0;
    const InstrumentModel& model = models[(data[0] >> 1) % std::size(models)];
    QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (file.size() < wavFileSize(model))
        file.append(QByteArray(wavFileSize(model) - file.size(), '\0'));

    QElapsedTimer timer;
    timer.start();
    const QString name = QStringLiteral("F0001.WAV");
    const DecodedFile decoded = dispatchFile(name, file, name, QString(), model, &message);
    if (!decoded.ok)
        return 0;
    ReportHeaderSettings header;
    header.printHeader = true;
    const ReportSource source = reportSourceOfDecodedFile(name, model, decoded, header, QStringLiteral("eng"));
    static const QFont font = ReportFont(QStringLiteral("eng"));
    const QuickReport quick(source, texts, font);
    if (reportPdf(quick, quick.title()).isEmpty())
        std::abort();
    const SpreadsheetContent tsv
        = spreadsheetReportContent(source, QStringLiteral("TSV"), &message, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    if (source.chart && tsv.picture.isNull())
        std::abort();
    if (timer.elapsed() > TimeLimitMs) {
        std::fprintf(stderr, "a report took %lld ms\n", static_cast<long long>(timer.elapsed()));
        std::abort();
    }
    return 0;
}
