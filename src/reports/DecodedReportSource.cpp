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

namespace {

// Where the main window takes its captions: its section of the language file.
const QString MainWindowSection = QStringLiteral("FormMain");

// The main window's designed captions of the result labels a report names
// (the first page of gate results);
// the field labels' captions come from the data pages' own list.
struct DesignCaption {
    const char* control;
    const char* caption;
};
const DesignCaption DesignCaptions[] = {
    { "Label1", "SA：" },
    { "Label2", "DA：" },
    { "Label3", "PA：" },
    { "Label4", "A%A：" },
    { "Label5", "SB：" },
    { "Label6", "DB：" },
    { "Label7", "PB：" },
    { "Label8", "A%B：" },
};

} // namespace

QList<ReportSource::ThicknessReading> ThicknessReadingsOf(
    const QList<ThicknessReadingRow>& readings, const QList<ThicknessNoteRow>& notes)
{
    QHash<int, QList<ReportSource::ThicknessNote>> notesOf;
    for (const ThicknessNoteRow& n : notes)
        notesOf[n.readingNumber].append({ n.letter, n.text });
    QList<ReportSource::ThicknessReading> result;
    result.reserve(readings.size());
    for (const ThicknessReadingRow& r : readings)
        result.append({ r.position, r.thickness, notesOf.value(r.readingNumber) });
    return result;
}

ReportSource ReportSourceOfDecodedFile(const QString& fileName, const InstrumentModel& model,
    const DecodedFile& decoded, const ReportHeaderSettings& header, const QString& languageName)
{
    ReportSource s;
    s.fileName = fileName;
    s.modelName = model.designation;
    s.modelId = model.identifier;
    s.header = header;
    s.instrumentModel = decoded.modelField;
    const DisplayContent& d = decoded.display;
    s.texts = d.texts;
    const QString conclusion = d.texts.value(QStringLiteral("cxMemo1"));
    if (!conclusion.isEmpty())
        s.header.result = conclusion;

    const LanguageFile lf(languageName);
    const QString caption = QStringLiteral("Caption");
    for (int n = 1; n <= FieldCaptionCount; ++n)
        s.captions.insert(FieldCaptionName(n),
            lf.translation(MainWindowSection, FieldCaptionName(n), caption, DesignedFieldCaption(n)));
    for (const DesignCaption& c : DesignCaptions) {
        const QString control = QString::fromLatin1(c.control);
        s.captions.insert(control, lf.translation(MainWindowSection, control, caption, QString::fromUtf8(c.caption)));
    }
    for (int line = 0; line < 3; ++line)
        if (!d.dacLabels[size_t(line)].isEmpty())
            s.captions.insert(QStringLiteral("cxlParaName%1").arg(10 + line), d.dacLabels[size_t(line)]);

    s.allParameters = d.allParameters;
    s.resultGrid = d.resultGrid;
    s.dacGrid = d.dacGrid;
    s.tracePoints = model.tracePoints;
    const InstrumentSettings& settings = decoded.records.header.settings;
    s.tcgDacMode = static_cast<int>(settings.tcgDacMode);
    s.dacPointCount = settings.dacPointCount;
    if (decoded.ok && decoded.redrawScreen)
        s.screen = ScreenPicture(model, decoded.records, decoded.drawTrace);
    if (decoded.ok && decoded.drawTrace)
        s.chart = d.chart;
    if (decoded.ok && decoded.kind == FileKind::Thk) {
        const ThicknessWorkTables::Rows rows = ThicknessWorkTables::rowsOf(decoded.records.thickness);
        s.thicknessReadings = ThicknessReadingsOf(rows.readings, rows.notes);
    }
    return s;
}

ReportHeaderSettings ReportHeaderFromSettingsFile(const QByteArray& bytes)
{
    const IniDocument doc(DecodeFileText(bytes, CodePage::Gbk));
    auto read = [&doc](const SettingKey& k) {
        return doc.value(QString::fromUtf8(k.section), QString::fromUtf8(k.key), QString::fromUtf8(k.fallback));
    };
    ReportHeaderSettings h;
    for (int i = 0; i < 11; ++i)
        h.fields[i] = read(Setting::HeaderFields[i]);
    h.printHeader = read(Setting::SetPrint) == QLatin1String("True");
    h.result = DecodeMemoValue(read(Setting::Result));
    h.notion = DecodeMemoValue(read(Setting::Notion));
    return h;
}

ReportHeaderSettings StoredReportHeader()
{
    ReportHeaderSettings h = ReadReportHeader();
    h.result = DecodeMemoValue(Setting::Result.read());
    h.notion = DecodeMemoValue(Setting::Notion.read());
    return h;
}
