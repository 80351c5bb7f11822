/*
 * Turns a decoded instrument file and its model into JSON. Each converter renders one record: the
 * model, the settings, the gate results, the trace, the header text, the thickness section, the
 * display pages or a crawler run. decodedFileToJson puts these together into one object. The
 * settings and results converters walk field tables, so the keys they write are exactly the names
 * in those tables. Only Wav and Rec files get a trace and results, and only Thk files get a
 * thickness section. The functions share no state and can be called in any order.
 */
#include "RecordsJson.h"

#include "config/ModelRegistry.h"
#include "data/PageCaptions.h"
#include "data/ParameterSet.h"
#include "data/ThicknessFile.h"
#include "data/Waveform.h"

namespace {

// Appends the elements of a fixed-size array in index order, one JSON value each, whatever the
// array holds.
template <typename T, size_t N> QJsonArray arrayOf(const std::array<T, N>& values)
{
    QJsonArray a;
    for (const T& v : values)
        a.append(v);
    return a;
}

} // namespace

QJsonObject modelToJson(const InstrumentModel& m)
{
    // Each colour is written as #rrggbb. The mask drops the QRgb alpha byte and the padded base-16
    // arg gives six lowercase digits, so 0xFF00A0FF becomes "#00a0ff".
    QJsonArray palette;
    for (QRgb c : m.screenPalette)
        palette.append(QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    // Keys use the instrument's names rather than the struct's: designation goes out as ModelName
    // and identifier as ModelId.
    return QJsonObject{
        { QStringLiteral("ScreenKind"), m.screenKind },
        { QStringLiteral("ModelName"), m.designation },
        { QStringLiteral("ModelId"), m.identifier },
        { QStringLiteral("CompanyName"), m.companyName },
        { QStringLiteral("CompanyPhone"), m.companyPhone },
        { QStringLiteral("CompanyWeb"), m.companyWeb },
        { QStringLiteral("FileSlotCount"), m.fileSlotCount },
        { QStringLiteral("HeaderLines"), m.headerLines },
        { QStringLiteral("HeaderLineLength"), m.headerLineLength },
        { QStringLiteral("TracePoints"), m.tracePoints },
        { QStringLiteral("NoteLines"), m.noteLines },
        { QStringLiteral("NoteLineLength"), m.noteLineLength },
        { QStringLiteral("RangePoints"), m.rangePoints },
        { QStringLiteral("PixelsPerPercent"), m.pixelsPerPercent },
        { QStringLiteral("ScreenHeight"), m.screenHeight },
        { QStringLiteral("ScreenWidth"), m.screenWidth },
        { QStringLiteral("TraceHeight"), m.traceHeight },
        { QStringLiteral("TraceWidth"), m.traceWidth },
        { QStringLiteral("ScreenPalette"), palette },
        { QStringLiteral("InstrumentKind"), m.instrumentKind },
    };
}

QJsonObject parametersToJson(const InstrumentSettings& p)
{
    QJsonObject o;
    // Flags come first, then fields. Each table entry supplies both its key and how to read it, so
    // this function names no setting itself.
    for (const auto& flag : parameterFlags())
        o.insert(QLatin1String(flag.name), flag.read(p));
    for (const auto& f : parameterFields()) {
        // A field either has an integer reader or points at a real member. The member pointer is
        // used only when readInt is empty.
        if (f.readInt)
            o.insert(QLatin1String(f.name), f.readInt(p));
        else
            o.insert(QLatin1String(f.name), p.*f.realMember);
    }
    o.insert(QStringLiteral("AdjustStates"), arrayOf(p.adjustStates));
    o.insert(QStringLiteral("Readings"), arrayOf(p.readings));
    o.insert(QStringLiteral("DacOffsets"), arrayOf(p.dacOffsets));
    o.insert(QStringLiteral("FileBookkeeping"), arrayOf(p.fileBookkeeping));
    o.insert(QStringLiteral("ProbeName"), p.probeName);
    o.insert(QStringLiteral("ProbeType"), codeValue(p.probeType));
    QJsonArray points;
    // Each DAC point becomes an object with Position, Height and Gain, in the order of dacPoints.
    for (const auto& dp : p.dacPoints)
        points.append(QJsonObject{ { QStringLiteral("Position"), dp.position }, { QStringLiteral("Height"), dp.height },
            { QStringLiteral("Gain"), dp.gain } });
    o.insert(QStringLiteral("DacPoints"), points);
    return o;
}

QJsonObject resultsToJson(const GateResults& r)
{
    QJsonObject o;
    // The mask is written beside the fields and not applied to them: every field below is written
    // whatever its bits say.
    o.insert(QStringLiteral("InvalidMask"), r.invalidMask);
    for (const auto& f : resultFields()) {
        // Same split as the settings: an int member when intMember is set, otherwise the real
        // member.
        if (f.intMember)
            o.insert(QLatin1String(f.name), r.*f.intMember);
        else
            o.insert(QLatin1String(f.name), r.*f.realMember);
    }
    o.insert(QStringLiteral("Unshown29To32"), arrayOf(r.unshown29To32));
    return o;
}

QJsonArray traceToJson(const TraceSampleList& samples)
{
    QJsonArray a;
    // Each unsigned 16-bit sample is converted to int, which holds every value from 0 to 65535
    // unchanged.
    for (quint16 s : samples)
        a.append(int(s));
    return a;
}

QJsonArray headerToJson(const FileHeader& file, const InstrumentModel& model)
{
    QJsonArray a;
    // Bounded by both the model's line count and the array's slot count. A model with headerLines
    // 3 gives three entries even if more slots hold text, and a larger count still stops at
    // HeaderTextSlots.
    for (int i = 0; i < model.headerLines && i < HeaderTextSlots; ++i)
        a.append(file.headerText[static_cast<size_t>(i)]);
    return a;
}

QJsonObject thicknessToJson(const ThicknessRecord& t)
{
    QJsonArray notes;
    // noteCount is capped by ThicknessNoteSlots in the same way; zero or a negative count gives an
    // empty Notes array.
    for (int j = 0; j < t.noteCount && j < ThicknessNoteSlots; ++j)
        notes.append(t.notes[static_cast<size_t>(j)]);
    QJsonArray values;
    // Each reading carries its value, its note flags and the point name pointName derives from the
    // record and the reading's index.
    for (int i = 0; i < t.readings.size(); ++i)
        values.append(QJsonObject{ { QStringLiteral("value"), t.readings[i].value },
            { QStringLiteral("flags"), t.readings[i].noteFlags }, { QStringLiteral("name"), pointName(t, i) } });
    return QJsonObject{
        { QStringLiteral("W"), arrayOf(t.words) },
        { QStringLiteral("RowPrefix"), t.rowPrefix },
        { QStringLiteral("RowStart"), t.rowStart },
        { QStringLiteral("RowStep"), t.rowStep },
        { QStringLiteral("ColumnSuffix"), t.columnSuffix },
        { QStringLiteral("RowLength"), t.rowLength },
        { QStringLiteral("LayoutFlag"), t.layoutFlag },
        { QStringLiteral("ValueCount"), t.valueCount },
        { QStringLiteral("Notes"), notes },
        { QStringLiteral("Values"), values },
    };
}

// The pages under the names of the window's controls, which the scripts
// that read the decode's JSON know them by.
QJsonObject displayToJson(const DecodedFile& decoded)
{
    const DisplayContent& d = decoded.display;
    QJsonObject o;
    // put writes one text key; numbered glues a prefix and a number into the key, so ("cxText", 7)
    // becomes cxText7.
    auto put = [&o](const QString& key, const QString& text) { o.insert(key, text); };
    auto numbered = [&put](const char* prefix, int n, const QString& text) {
        put(QLatin1String(prefix) + QString::number(n), text);
    };
    put(QStringLiteral("pnlFileName"), d.file.fileName);
    put(QStringLiteral("pnlTime"), d.file.date);
    put(QStringLiteral("pnlExplain"), d.file.description);
    // pProbeID is left out entirely when the probe is not shown, rather than written empty.
    if (d.showsProbe)
        put(QStringLiteral("pProbeID"), d.file.probeName);
    for (const ParameterFieldName& f : ParameterFieldNames)
        numbered("cxText", f.number, d.parameters.*f.field);
    for (const ResultPanelName& r : ResultPanelNames)
        numbered("panResult", r.number, d.results.*r.panel);
    // The unplaced result panel's key is always present, with empty text.
    numbered("panResult", UnplacedResultPanel, QString());
    // Header line n goes to cxLTitle n, taken from headerLines[n-1]. Numbering lines follow from
    // cxLTitle12 and note lines from cxLTitle20, so the second note line is cxLTitle21.
    for (int n = 1; n <= HeaderTextSlots; ++n)
        numbered("cxLTitle", n, d.headerLines[static_cast<size_t>(n - 1)]);
    for (int k = 0; k < NumberingLines; ++k)
        numbered("cxLTitle", 12 + k, d.thickness.numbering[static_cast<size_t>(k)]);
    for (int k = 0; k < NoteLines; ++k)
        numbered("cxLTitle", 20 + k, d.thickness.notes[static_cast<size_t>(k)]);
    put(QStringLiteral("cxMemo1"), d.conclusion);
    // cxMemo2 is always written empty.
    put(QStringLiteral("cxMemo2"), QString());
    put(QStringLiteral("cxMemo3"), d.thickness.readingList);
    put(QStringLiteral("labThicknessSummary"), d.thickness.summary);
    // The four crawler run texts go to cxtATHValue1 to cxtATHValue4, in the order total, groups,
    // low limit, high limit.
    const QString* run[] = { &d.crawlerRun.total, &d.crawlerRun.groups, &d.crawlerRun.lowLimit, &d.crawlerRun.highLimit };
    for (int i = 0; i < 4; ++i)
        numbered("cxtATHValue", i + 1, *run[i]);
    o.insert(QStringLiteral("srgAllPara"), QJsonArray::fromStringList(d.allParameters));
    o.insert(QStringLiteral("cxTSet12"), decoded.modelField);
    // A DAC line with an empty name gets no key. Otherwise the key is the caption name of field
    // FirstDacLineField plus the line's index.
    for (int line = 0; line < DacLineCount; ++line) {
        if (!d.dacLineNames[static_cast<size_t>(line)].isEmpty())
            o.insert(fieldCaptionName(FirstDacLineField + line), d.dacLineNames[static_cast<size_t>(line)]);
    }
    return o;
}

QJsonObject crawlerRunToJson(const AthHeader& header, const AthGroupList& list)
{
    QJsonArray groups;
    // Each group's values and period come from its own methods; the other entries are copied from
    // its fields.
    for (const AthGroup& g : list.groups) {
        QJsonArray values;
        for (double v : g.values())
            values << v;
        groups << QJsonObject{ { QStringLiteral("count"), g.count }, { QStringLiteral("direction"), g.direction },
            { QStringLiteral("span"), g.span }, { QStringLiteral("period"), g.period() },
            { QStringLiteral("xVelocity"), g.xVelocity }, { QStringLiteral("yVelocity"), g.yVelocity },
            { QStringLiteral("soundVelocity"), g.soundVelocity }, { QStringLiteral("values"), values } };
    }
    QJsonObject o{ { QStringLiteral("AthTotal"), header.total }, { QStringLiteral("AthGroups"), header.groups },
        { QStringLiteral("AthWord3"), header.word3 }, { QStringLiteral("AthLowLimit"), header.lowLimit },
        { QStringLiteral("AthHighLimit"), header.highLimit }, { QStringLiteral("Groups"), groups } };
    // GroupListCut appears only when the list was cut, giving the group and offset of the cut and
    // how much data was needed against present.
    if (list.cut)
        o.insert(QStringLiteral("GroupListCut"),
            QJsonObject{ { QStringLiteral("group"), list.cutGroup }, { QStringLiteral("offset"), list.cutOffset },
                { QStringLiteral("needed"), list.cutNeeded }, { QStringLiteral("present"), list.cutPresent } });
    return o;
}

QJsonObject decodedFileToJson(const DecodedFile& decoded, const InstrumentModel& model)
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), fileKindText(decoded.kind));
    o.insert(QStringLiteral("model"), modelToJson(model));
    o.insert(QStringLiteral("HeaderText"), headerToJson(decoded.records.header, model));
    o.insert(QStringLiteral("Params"), parametersToJson(decoded.records.header.settings));
    // Trace samples and gate results are written only for Wav and Rec files. Other kinds omit both
    // keys rather than writing them empty.
    if (decoded.kind == FileKind::Wav || decoded.kind == FileKind::Rec) {
        o.insert(QStringLiteral("TraceSamples"), traceToJson(decoded.records.trace));
        o.insert(QStringLiteral("Results"), resultsToJson(decoded.records.results));
    }
    if (decoded.kind == FileKind::Thk)
        o.insert(QStringLiteral("Thickness"), thicknessToJson(decoded.records.thickness));
    // Every kind gets the display pages, including kinds with no record section above.
    o.insert(QStringLiteral("Display"), displayToJson(decoded));
    return o;
}
