// tavrine-tool report FILE (--pdf OUT.pdf | --xlsx OUT.xlsx [--template NAME])
//                          [--frame N] [--header INI] [--id IDENTIFIER] [--lang NAME]
// tavrine-tool report RUN.ATH --xlsx OUT.xlsx [--db FILE_OR_URL] [--workpiece ID] [--speed ...]
// Makes the report the program prints for a file, without any window, for
// inspectors who report on many files at once: the quick report of a
// waveform or recording frame, the thickness report of a thickness file;
// with --xlsx the spreadsheet report of a waveform or recording frame in a
// form beside the tool, or the report workbook of a crawler run analysed as
// `tavrine-tool analyse` does it. A recording is reported one frame at a
// time (--frame N), as the program prints the frame a paused playback shows.
// The report header (workpiece, people, report number, conclusion texts) is
// read from the settings file INI (the keys the program's settings page
// writes), else from the program's own settings file beside the tool. The
// captions are those of the language NAME ("eng" unless given).
#include "SpreadsheetOutput.h"
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "data/Dispatch.h"
#include "reports/DecodedReportSource.h"
#include "reports/QuickReport.h"
#include "reports/ReportRouting.h"
#include "reports/ThicknessReport.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
constexpr const char* ReportUsage
    = "usage: tavrine-tool report FILE (--pdf OUT.pdf | --xlsx OUT.xlsx|FOLDER [--template NAME]) [--frame N]\n"
      "                          [--header INI] [--id IDENTIFIER] [--lang NAME]\n"
      "       tavrine-tool report RUN.ATH --xlsx OUT.xlsx|FOLDER [--db FILE_OR_URL] [--workpiece ID]\n"
      "                          [--speed UP,DOWN,LEFT,RIGHT] [--lang NAME]\n"
      "       A spreadsheet report never replaces a file: into a FOLDER it is named after FILE, and\n"
      "       where the name is taken it gets the first free \"NAME (2).xlsx\", ..., printed on standard output.";

int usageError(const QString& error)
{
    std::fprintf(stderr, "tavrine-tool: %s\n%s\n", qPrintable(error), ReportUsage);
    return ExitUsage;
}

// The header from a settings file given by the user; false with a reason
// when it cannot be read.
bool readHeader(const QString& path, ReportHeaderSettings& header, QString* reason)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("cannot read the header file %1: %2")
                      .arg(path, f.errorString().isEmpty() ? QStringLiteral("not a file") : f.errorString());
        return false;
    }
    if (f.size() > MaxSettingsFileSize) {
        *reason = QStringLiteral("%1 is too large for a settings file").arg(path);
        return false;
    }
    header = reportHeaderFromSettingsFile(f.readAll());
    return true;
}
} // namespace

int runReport(const QStringList& args)
{
    const QString pdfOption = QStringLiteral("--pdf");
    const QString xlsxOption = QStringLiteral("--xlsx");
    const QString templateOption = QStringLiteral("--template");
    const QString headerOption = QStringLiteral("--header");
    const QString idOption = QStringLiteral("--id");
    const QString langOption = QStringLiteral("--lang");
    const QString frameOption = QStringLiteral("--frame");
    // The analysis of a crawler run whose workbook is asked for.
    const QStringList runOptions = { QStringLiteral("--db"), QStringLiteral("--workpiece"), QStringLiteral("--speed") };
    QString error;
    const auto parsed = parseArguments(args,
        QStringList{ pdfOption, xlsxOption, templateOption, headerOption, idOption, langOption, frameOption }
            + runOptions,
        &error);
    if (!parsed)
        return usageError(error);
    const bool pdf = parsed->options.contains(pdfOption);
    const bool xlsx = parsed->options.contains(xlsxOption);
    if (parsed->positional.size() != 1)
        return usageError(QStringLiteral("one file is needed"));
    if (pdf == xlsx)
        return usageError(QStringLiteral("give either --pdf OUT.pdf or --xlsx OUT.xlsx"));
    if (parsed->options.contains(templateOption) && !xlsx)
        return usageError(QStringLiteral("--template chooses the form of a spreadsheet report (--xlsx)"));
    if (parsed->options.contains(idOption)) {
        error = identifierProblem(parsed->options.value(idOption));
        if (!error.isEmpty())
            return usageError(error);
    }
    const bool crawlerRun
        = QFileInfo(parsed->positional.first()).suffix().compare(QLatin1String("ATH"), Qt::CaseInsensitive) == 0;
    for (const QString& o : runOptions)
        if (parsed->options.contains(o) && !(crawlerRun && xlsx))
            return usageError(QStringLiteral("%1 belongs to the workbook of a crawler run (RUN.ATH --xlsx)").arg(o));
    // A recording is a file of many frames: the report is of one of them.
    const bool recording
        = QFileInfo(parsed->positional.first()).suffix().compare(QLatin1String("REC"), Qt::CaseInsensitive) == 0;
    qint64 frame = -1;
    if (recording != parsed->options.contains(frameOption))
        return usageError(recording ? QStringLiteral("%1 is a recording: say which frame to report (--frame N)")
                                          .arg(parsed->positional.first())
                                    : QStringLiteral("--frame applies to recordings (.REC) only"));
    if (recording) {
        bool isNumber = false;
        frame = parsed->options.value(frameOption).toLongLong(&isNumber);
        if (!isNumber || frame < 0)
            return usageError(QStringLiteral("--frame takes a frame number from 0"));
    }

    const QString language = parsed->options.value(langOption, QStringLiteral("eng"));
    if (!useLanguage(language, &error))
        return Refuse(error);
    ReportHeaderSettings header;
    if (parsed->options.contains(headerOption)) {
        if (!readHeader(parsed->options.value(headerOption), header, &error))
            return Refuse(error);
    } else {
        header = storedReportHeader();
    }

    const QString path = parsed->positional.first();
    const QString fileName = QFileInfo(path).fileName();
    if (xlsx && crawlerRun)
        return writeCrawlerRunWorkbook(*parsed, parsed->options.value(xlsxOption));
    const PrintRoute route = printRouteFor(fileName);
    if (xlsx && route != PrintRoute::ChooseMode)
        return Refuse(QStringLiteral("%1: only waveforms (WAV) and recording frames (REC) have a spreadsheet report, "
                                     "and crawler runs (ATH) their workbook")
                          .arg(path));
    if (route == PrintRoute::NotPrintable)
        return Refuse(QStringLiteral("%1: %2").arg(path, MessageTable(Msg::NoReportForKind)));
    if (route == PrintRoute::Nothing)
        return Refuse(QStringLiteral("%1: only waveforms (WAV), recording frames (REC) and thickness files (THK) "
                                     "have a page report")
                          .arg(path));

    InstrumentModel model;
    DecodedFile decoded;
    if (recording) {
        // The frame placed behind the recording's parameter set and decoded
        // as a waveform, as the playback window shows it.
        RecordingInfo info;
        if (!decodeRecordingFrame(path, parsed->options.value(idOption), frame, model, info, decoded, &error))
            return Refuse(error);
    } else if (!decodeInstrumentFile(path, parsed->options.value(idOption), model, decoded, &error)) {
        return Refuse(error);
    }
    const ReportSource source = reportSourceOfDecodedFile(fileName, model, decoded, header, language);
    if (xlsx) {
        // The instrument's own form; where the program would let the user
        // choose, the general one unless --template names another.
        const TemplateChoice choice = spreadsheetTemplateFor(source.modelName, source.modelId);
        const QString templateName = parsed->options.value(
            templateOption, choice.ask || choice.name.isEmpty() ? QStringLiteral("REPORT") : choice.name);
        return writeSpreadsheetReportFile(source, templateName, parsed->options.value(xlsxOption));
    }
    const ReportTexts texts(language);
    const QFont font = ReportFont(language);
    const QString out = parsed->options.value(pdfOption);
    bool written = false;
    if (route == PrintRoute::ThicknessReport) {
        const ThicknessReport report(source, texts, font);
        written = writeReportPdf(report, report.title(), out, &error);
    } else {
        const QuickReport report(source, texts, font);
        written = writeReportPdf(report, report.title(), out, &error);
    }
    if (!written)
        return Fail(QStringLiteral("cannot write %1: %2")
                        .arg(out, error.isEmpty() ? QStringLiteral("the report could not be drawn") : error));
    return ExitSuccess;
}
