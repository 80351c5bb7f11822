// tavrine-tool analyse FILE [--speed UP,DOWN,LEFT,RIGHT] [--db FILE_OR_URL] [--workpiece ID]
// tavrine-tool map FILE -o OUT.png|OUT.pdf [--speed ...] [--db FILE_OR_URL] [--workpiece ID]
//
// A crawler run analysed as the main window's "analyse" button does it:
// the group rows and the value rows with their positions on the wall, on a
// temporary database unless one is given. With a workpiece that has filter
// zones, every value is judged against its zone's limits.
#include "SpreadsheetOutput.h"
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/Language.h"
#include "config/Settings.h"
#include "config/WholeFile.h"
#include "data/CurrentFile.h"
#include "database/MeasurementDatabase.h"
#include "database/WorkpieceRecord.h"
#include "thickness/analysis/CrawlerRunAnalysis.h"
#include "thickness/map/MapPainter.h"
#include "thickness/map/ResultLoader.h"
#include "thickness/report/ThicknessWorkbook.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The analyse and map commands, and the workbook writer behind report, share analyseFile. It
// checks the arguments, loads the instrument file, opens the named or a temporary database,
// analyses the run under file number 0, and prints the reason when it cannot. Each caller then
// reads the stored result back with loadThicknessResult, using the filter axis from the settings.
// runAnalyse prints the group and value rows as JSON, runMap paints the map into a PNG or PDF, and
// writeCrawlerRunWorkbook fills a spreadsheet. AnalysedRun keeps the temporary folder and database
// alive while they are read.
constexpr const char* AnalyseUsage
    = "usage: tavrine-tool analyse FILE [--speed UP,DOWN,LEFT,RIGHT] [--db FILE_OR_URL] [--workpiece ID]";
constexpr const char* ReportUsage
    = "usage: tavrine-tool report RUN.ATH --xlsx OUT.xlsx [--speed UP,DOWN,LEFT,RIGHT] [--db FILE_OR_URL] [--workpiece ID]";
constexpr const char* MapUsage
    = "usage: tavrine-tool map FILE -o OUT.png|OUT.pdf [--speed UP,DOWN,LEFT,RIGHT] [--db FILE_OR_URL] [--workpiece ID]";

// The four corrected speeds, 0 to 500 mm/s as the page's fields allow.
bool parseSpeeds(const QString& text, CrawlerSpeeds& speeds, QString* error)
{
    // For example, "100, 100, 80, 80" fills perDirection in the order up, down, left, right and
    // marks the speeds corrected. Three or five parts fail the count.
    const QStringList parts = text.split(QLatin1Char(','));
    bool ok = parts.size() == 4;
    // The loop stops at the first part that is not a number or lies outside 0 to 500. The error
    // text then tells the caller to stop.
    for (int i = 0; ok && i < 4; ++i) {
        const int v = parts[i].trimmed().toInt(&ok);
        ok = ok && v >= 0 && v <= 500;
        speeds.perDirection[size_t(i)] = v;
    }
    if (!ok) {
        *error = QStringLiteral("--speed needs four whole numbers from 0 to 500 (mm/s): up,down,left,right");
        return false;
    }
    speeds.corrected = true;
    return true;
}

// The analysed run: its database, outcome and rows. The database is a
// temporary one unless the caller names it.
struct AnalysedRun {
    // Members are destroyed in reverse order, so data closes the database before scratch removes
    // the folder that holds its file.
    QTemporaryDir scratch;
    std::unique_ptr<MeasurementDatabase> data;
    RunIdentity run;
    AnalysisOutcome outcome;
};

// Analyses FILE as the arguments say; returns an exit status other than
// ExitSuccess with the reason printed when it cannot.
int analyseFile(const ParsedArguments& parsed, const char* usage, AnalysedRun& r)
{
    QString error;
    CrawlerSpeeds speeds;
    // Exactly one positional file is accepted. A bad --speed sets error through parseSpeeds, and
    // the workpiece length is checked only if nothing failed before.
    if (parsed.positional.size() != 1)
        error = QStringLiteral("one file is needed");
    else if (parsed.options.contains(QStringLiteral("--speed")))
        parseSpeeds(parsed.options.value(QStringLiteral("--speed")), speeds, &error);
    if (error.isEmpty() && parsed.options.value(QStringLiteral("--workpiece")).size() > WorkpieceTextLimit)
        error = QStringLiteral("--workpiece takes a workpiece number of at most %1 characters").arg(WorkpieceTextLimit);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tavrine-tool: %s\n%s\n", qPrintable(error), usage);
        // Usage problems exit with ExitUsage and the command's usage line. Problems with the file
        // go through Refuse, and database problems through Fail.
        return ExitUsage;
    }
    const QString path = parsed.positional.first();
    CurrentFile file;
    if (!loadInstrumentFile(path, file, &error))
        return Refuse(error);

    // --db wins. Otherwise the database is KX.mdb inside the temporary folder, and if that folder
    // could not be made the path stays empty and the open is refused.
    const QString dbPath = parsed.options.value(
        QStringLiteral("--db"), r.scratch.isValid() ? r.scratch.filePath(QStringLiteral("KX.mdb")) : QString());
    r.data = std::make_unique<MeasurementDatabase>();
    if (dbPath.isEmpty())
        return Fail(QStringLiteral("cannot open the database"));
    if (const DatabaseOpenOutcome opened = r.data->open(dbPath); !opened)
        return Fail(QStringLiteral("cannot open the database %1: %2").arg(dbPath, opened.engineText));

    // A file read from disk is not stored: its rows go under the number 0,
    // dated today, with the workpiece number given.
    r.run.workpiece = parsed.options.value(QStringLiteral("--workpiece"));
    // The date is today at midnight.
    r.run.date = QDateTime(QDate::currentDate(), QTime(0, 0));
    r.run.fileId = 0;
    QStringList directions;
    // The four direction names are consecutive message numbers starting at DirectionNames, in the
    // same up, down, left, right order as the speeds.
    for (int i = 0; i < 4; ++i)
        directions << MessageTable(messageNumber(Msg::DirectionNames) + i);
    r.outcome = analyseCrawlerRun(*r.data, file.fileName, file.validBytes(), r.run, speeds, directions);
    // A cut file is still analysed up to the group it ends in. This is only a warning on stderr,
    // and the status may still be Done.
    if (r.outcome.cut.cut)
        std::fprintf(stderr,
            "tavrine-tool: %s: the file ends inside group %d (it starts at byte %lld and needs %lld bytes, %lld "
            "remain); the groups before it are analysed\n",
            qPrintable(path), r.outcome.cut.cutGroup, qlonglong(r.outcome.cut.cutOffset),
            qlonglong(r.outcome.cut.cutNeeded), qlonglong(r.outcome.cut.cutPresent));
    switch (r.outcome.status) {
    case AnalysisStatus::Done:
        return ExitSuccess;
    case AnalysisStatus::NotACrawlerRun:
        return Refuse(QStringLiteral("%1 is not an automatic-thickness file (ATH)").arg(path));
    case AnalysisStatus::FileTooShort:
        return Refuse(QStringLiteral("%1 has %2 bytes, too short for the %3-byte header of a crawler run")
                          .arg(path)
                          .arg(file.validBytes().size())
                          .arg(AthHeaderSize));
    case AnalysisStatus::FileIdTooLarge:
        return Refuse(QStringLiteral("the file number does not fit the analysis tables"));
    case AnalysisStatus::NoGroups:
        return Refuse(QStringLiteral("%1 holds no group with values: there is nothing to analyse").arg(path));
    case AnalysisStatus::NotStored:
        return Fail(QStringLiteral("the analysis could not be stored: %1").arg(r.outcome.engineError));
    }
    // Reached only if status holds a value outside the listed cases.
    return ExitFailed;
}

QJsonObject groupToJson(const AnalysisGroupRow& g)
{
    // The JSON keys are fixed names that differ from the field names, and the date is written in
    // ISO form.
    return QJsonObject{ { QStringLiteral("PartID"), g.partId },
        { QStringLiteral("Date"), g.date.toString(Qt::ISODate) }, { QStringLiteral("FileID"), g.fileId },
        { QStringLiteral("GroupNo"), g.groupNumber }, { QStringLiteral("Operator"), g.operatorName },
        { QStringLiteral("DataCount"), g.valueCount }, { QStringLiteral("Direction"), g.direction },
        { QStringLiteral("Span"), g.span }, { QStringLiteral("Period"), g.period },
        { QStringLiteral("XVelocity"), g.xVelocity }, { QStringLiteral("YVelocity"), g.yVelocity },
        { QStringLiteral("Mtlvel"), g.materialVelocity }, { QStringLiteral("Explain"), g.note },
        { QStringLiteral("XStart"), g.xStart }, { QStringLiteral("YStart"), g.yStart },
        { QStringLiteral("Enabled"), g.enabled } };
}

FilterAxis toolFilterAxis()
{
    // The FilterDirector setting is read anew on each call.
    return filterAxisOf(Setting::FilterDirector.read());
}

} // namespace

int runAnalyse(const QStringList& args)
{
    QString error;
    // The three options each take a value. Anything else is refused by parseArguments with an
    // error shown with the usage line.
    const auto parsed = parseArguments(
        args, { QStringLiteral("--speed"), QStringLiteral("--db"), QStringLiteral("--workpiece") }, &error);
    if (!parsed) {
        std::fprintf(stderr, "tavrine-tool: %s\n%s\n", qPrintable(error), AnalyseUsage);
        return ExitUsage;
    }
    AnalysedRun r;
    // analyseFile has already printed the reason for any status it returns.
    if (const int status = analyseFile(*parsed, AnalyseUsage, r); status != ExitSuccess)
        return status;

    QJsonArray groups;
    // Only the groups of file number 0, the number analyseFile gave the run, are listed.
    for (const AnalysisGroupRow& g : AnalysisTables(*r.data).groups(r.run.fileId))
        groups << groupToJson(g);
    // Judged against the workpiece's zones when it has any.
    const ThicknessResult result = loadThicknessResult(*r.data, r.run.fileId, toolFilterAxis());
    // The Defect key is written only when the map has zone boundaries, so unjudged values carry
    // just ID, X, Y and Thickness.
    const bool judged = !result.map.boundaries.isEmpty();
    QJsonArray values;
    // IDs count from 0 in the order of result.map.points.
    int id = 0;
    for (const MapPoint& p : result.map.points) {
        QJsonObject v{ { QStringLiteral("ID"), id++ }, { QStringLiteral("X"), p.x }, { QStringLiteral("Y"), p.y },
            { QStringLiteral("Thickness"), p.thickness } };
        if (judged)
            v.insert(QStringLiteral("Defect"), p.defect);
        values << v;
    }
    const QByteArray json
        = QJsonDocument(QJsonObject{ { QStringLiteral("groups"), groups }, { QStringLiteral("values"), values } })
              .toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return ExitSuccess;
}

int runMap(const QStringList& args)
{
    QString error;
    const QString outOption = QStringLiteral("-o");
    const auto parsed = parseArguments(
        args, { outOption, QStringLiteral("--speed"), QStringLiteral("--db"), QStringLiteral("--workpiece") }, &error);
    // When parsing failed, out is empty and error already holds the reason, so neither check below
    // runs.
    const QString out = parsed ? parsed->options.value(outOption) : QString();
    // The suffix is compared in lower case, so "Wall.PNG" counts as png.
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (parsed && out.isEmpty())
        error = QStringLiteral("the picture's file name is needed (-o OUT.png)");
    else if (parsed && suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
        error = QStringLiteral("%1: the picture's name must end in .png or .pdf").arg(out);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tavrine-tool: %s\n%s\n", qPrintable(error), MapUsage);
        return ExitUsage;
    }
    AnalysedRun r;
    if (const int status = analyseFile(*parsed, MapUsage, r); status != ExitSuccess)
        return status;
    const ThicknessResult result = loadThicknessResult(*r.data, r.run.fileId, toolFilterAxis());
    MapStyle style;
    style.colourMap = true;
    const MapPainter painter(result.map, translatedMapTexts(LanguageFile(LanguageName())), style);
    // The size is 1200×900 pixels for PNG and 1200×900 points at 72 dpi for PDF, so both formats
    // get the same layout.
    const QSize size(1200, 900);

    QByteArray encoded;
    if (suffix == QLatin1String("png")) {
        QImage picture(size, QImage::Format_RGB32);
        // Format_RGB32 starts with undefined pixels, so the picture is filled before painting.
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        painter.paint(p, QRectF(QPointF(0, 0), QSizeF(size)), result.map.fullView);
        p.end();
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG"))
            return Fail(QStringLiteral("cannot encode %1").arg(out));
    } else {
        // Both formats are encoded into memory first. The output file is touched only after
        // encoding succeeded.
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(72);
        QPainter p(&pdf);
        if (!p.isActive())
            return Fail(QStringLiteral("cannot draw %1").arg(out));
        painter.paint(p, QRectF(QPointF(0, 0), QSizeF(size)), result.map.fullView);
        // Ending the painter finishes the PDF document in the buffer before it is written out.
        p.end();
    }
    if (!writeWholeFile(out, encoded, &error))
        return Fail(QStringLiteral("cannot write %1: %2").arg(out, error));
    return ExitSuccess;
}

int writeCrawlerRunWorkbook(const ParsedArguments& parsed, const QString& out)
{
    AnalysedRun r;
    if (const int status = analyseFile(parsed, ReportUsage, r); status != ExitSuccess)
        return status;
    // The run as a result window opened on it shows it: all values, the
    // whole picture, the chart's own style.
    const ThicknessResult result = loadThicknessResult(*r.data, r.run.fileId, toolFilterAxis());
    // The default MapStyle, with colourMap off, is used, along with the full view and the
    // application font.
    const QImage chart = workbookChartPicture(result.map, translatedMapTexts(LanguageFile(LanguageName())), MapStyle{},
        result.map.fullView, QGuiApplication::font());
    const SpreadsheetContent content = thicknessWorkbookContent(workbookSourceOf(result, result.conclusion, false, chart),
        programText("WorkbookTitle"), programText("WorkbookCaption"));
    const SpreadsheetOutcome outcome = writeSpreadsheet(content, workbookTemplatePath(),
        spreadsheetOutputPath(out, parsed.positional.value(0), QStringLiteral("ZDHDV")));
    // A failed spreadsheet is reported through spreadsheetFailure, which supplies the exit status.
    return outcome.ok() ? ExitSuccess : spreadsheetFailure(outcome, SpreadsheetKind::ThicknessWorkbook);
}
