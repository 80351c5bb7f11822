#include "reports/DecodedReportSource.h"

#include "config/IniDocument.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/Settings.h"
#include "config/TextCodec.h"
#include "data/Dispatch.h"
#include "database/ThicknessWorkTables.h"
#include "display/AScanScreen.h"

namespace {

// Where the main window takes its captions: its section of the language file.
const QString MainWindowSection = QStringLiteral("FormMain");

// The main window's designed captions of the controls a report names.
struct DesignCaption {
    const char* control;
    const char* caption;
};
const DesignCaption DesignCaptions[] = {
    // The parameter page, the conclusion page and the settings page, as the
    // spreadsheet forms name them beside their values.
    { "cxlParaName1", "探测范围：" },
    { "cxlParaName2", "材料声速：" },
    { "cxlParaName3", "工件厚度：" },
    { "cxlParaName4", "探头类型：" },
    { "cxlParaName5", "探头频率：" },
    { "cxlParaName6", "探头角度：" },
    { "cxlParaName7", "探头规格：" },
    { "cxlParaName8", "探头前沿：" },
    { "cxlParaName9", "传输校正：" },
    { "cxlParaName13", "收发模式：" },
    { "cxlParaName14", "检波方式" },
    { "cxlParaName17", "探伤结果：" },
    { "cxlParaName18", "意见：" },
    { "cxlParaName19", "工件名称：" },
    { "cxlParaName20", "工件编号：" },
    { "cxlParaName21", "检验规格：" },
    { "cxlParaName22", "验收标准：" },
    { "cxlParaName23", "试块规格：" },
    { "cxlParaName24", "探伤方法：" },
    { "cxlParaName25", "探伤员：" },
    { "cxlParaName26", "探伤级别：" },
    { "cxlParaName27", "技术负责人：" },
    { "cxlParaName28", "审校：" },
    { "cxlParaName10", "判    废：" },
    { "cxlParaName11", "定    量：" },
    { "cxlParaName12", "评    定：" },
    { "Label1", "SA：" },
    { "Label2", "DA：" },
    { "Label3", "PA：" },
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
