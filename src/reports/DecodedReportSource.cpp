/*
 * Assembles the data a report is made from out of a decoded instrument file.
 * reportSourceOfDecodedFile prepares three extra pieces first: a header whose result may be
 * replaced by the file's conclusion, a screen picture, and the thickness readings of a thickness
 * file. It then hands them to buildReportSource, which copies the display content, model and
 * settings into one ReportSource. Two more functions give the report header: one parses the bytes
 * of a settings file, the other reads the stored settings.
 */
#include "reports/DecodedReportSource.h"

#include "config/IniDocument.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/Settings.h"
#include "config/TextCodec.h"
#include "data/Dispatch.h"
#include "data/PageCaptions.h"
#include "database/ThicknessWorkTables.h"
#include "display/AScanScreen.h"


QList<ReportSource::ThicknessReading> thicknessReadingsOf(
    const QList<ThicknessReadingRow>& readings, const QList<ThicknessNoteRow>& notes)
{
    // Notes are grouped by reading number, keeping their input order within each reading.
    QHash<int, QList<ReportSource::ThicknessNote>> notesOf;
    for (const ThicknessNoteRow& n : notes)
        notesOf[n.readingNumber].append({ n.letter, n.text });
    QList<ReportSource::ThicknessReading> result;
    result.reserve(readings.size());
    for (const ThicknessReadingRow& r : readings)
        result.append({ r.position, r.thickness, notesOf.value(r.readingNumber) });
    return result;
}

ReportSource buildReportSource(const QString& fileName, const InstrumentModel& model, const DecodedFile& decoded,
    const ReportHeaderSettings& header, const QImage& screen, const QString& languageName,
    const QList<ReportSource::ThicknessReading>& thicknessReadings)
{
    ReportSource s;
    s.fileName = fileName;
    s.modelName = model.designation;
    s.modelId = model.identifier;
    s.header = header;
    s.instrumentModel = decoded.modelField;
    const DisplayContent& d = decoded.display;
    s.file = d.file;
    s.parameters = d.parameters;
    s.results = d.results;
    s.allParameters = d.allParameters;
    s.trace = d.trace;
    s.dac = d.dac;
    // The captions are taken from the language file for languageName, with the file's own DAC line
    // names.
    s.captions = pageFieldCaptionsOf(LanguageFile(languageName), d.dacLineNames);
    s.tracePoints = model.tracePoints;
    const InstrumentSettings& settings = decoded.records.header.settings;
    s.tcgDacMode = static_cast<int>(settings.tcgDacMode);
    s.dacPointCount = settings.dacPointCount;
    s.screen = screen;
    // A failed decode, or one with drawTrace off, leaves the chart at its default ChartData.
    if (decoded.ok && decoded.drawTrace)
        s.chart = d.chart;
    s.thicknessReadings = thicknessReadings;
    return s;
}

ReportSource reportSourceOfDecodedFile(const QString& fileName, const InstrumentModel& model,
    const DecodedFile& decoded, const ReportHeaderSettings& header, const QString& languageName)
{
    ReportHeaderSettings shownHeader = header;
    // A non-empty conclusion from the file replaces the result from the settings; an empty one
    // keeps the settings value.
    if (!decoded.display.conclusion.isEmpty())
        shownHeader.result = decoded.display.conclusion;
    QImage screen;
    // Without a redraw the screen stays a null QImage, and that is what buildReportSource stores.
    if (decoded.ok && decoded.redrawScreen)
        screen = screenPicture(model, decoded.records, decoded.drawTrace);
    QList<ReportSource::ThicknessReading> readings;
    // Thickness readings are only gathered from a successfully decoded Thk file; every other kind
    // passes an empty list.
    if (decoded.ok && decoded.kind == FileKind::Thk) {
        const ThicknessWorkTables::Rows rows = ThicknessWorkTables::rowsOf(decoded.records.thickness);
        readings = thicknessReadingsOf(rows.readings, rows.notes);
    }
    return buildReportSource(fileName, model, decoded, shownHeader, screen, languageName, readings);
}

ReportHeaderSettings reportHeaderFromSettingsFile(const QByteArray& bytes)
{
    // The settings bytes are decoded as GBK text before the INI parse.
    const IniDocument doc(decodeFileText(bytes, CodePage::Gbk));
    auto read = [&doc](const SettingKey& k) {
        // Each key is read from its section, with the key's fallback string passed as the third
        // argument.
        return doc.value(QString::fromUtf8(k.section), QString::fromUtf8(k.key), QString::fromUtf8(k.fallback));
    };
    ReportHeaderSettings h;
    // Exactly 11 header fields are read, indexed the same in Setting::HeaderFields and h.fields.
    for (int i = 0; i < 11; ++i)
        h.fields[i] = read(Setting::HeaderFields[i]);
    // Only the exact text "True" turns header printing on; "true" or "1" leave it off.
    h.printHeader = read(Setting::SetPrint) == QLatin1String("True");
    h.result = decodeMemoValue(read(Setting::Result));
    h.notion = decodeMemoValue(read(Setting::Notion));
    return h;
}

ReportHeaderSettings storedReportHeader()
{
    ReportHeaderSettings h = readReportHeader();
    // The result and notion are read again and passed through decodeMemoValue, overwriting what
    // readReportHeader put there.
    h.result = decodeMemoValue(Setting::Result.read());
    h.notion = decodeMemoValue(Setting::Notion.read());
    return h;
}
