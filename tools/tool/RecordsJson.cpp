#include "RecordsJson.h"

#include "config/ModelRegistry.h"
#include "data/ParameterSet.h"
#include "data/ThicknessFile.h"
#include "data/Waveform.h"

namespace {

template <typename T, size_t N> QJsonArray arrayOf(const std::array<T, N>& values)
{
    QJsonArray a;
    for (const T& v : values)
        a.append(v);
    return a;
}

} // namespace

QJsonObject ModelToJson(const InstrumentModel& m)
{
    QJsonArray palette;
    for (QRgb c : m.screenPalette)
        palette.append(QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')));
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

QJsonObject ParametersToJson(const InstrumentSettings& p)
{
    QJsonObject o;
    for (const auto& flag : ParameterFlags())
        o.insert(QLatin1String(flag.name), flag.read(p));
    for (const auto& f : ParameterFields()) {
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
    o.insert(QStringLiteral("ProbeType"), CodeValue(p.probeType));
    QJsonArray points;
    for (const auto& dp : p.dacPoints)
        points.append(QJsonObject{ { QStringLiteral("Position"), dp.position }, { QStringLiteral("Height"), dp.height },
            { QStringLiteral("Gain"), dp.gain } });
    o.insert(QStringLiteral("DacPoints"), points);
    return o;
}

QJsonObject ResultsToJson(const GateResults& r)
{
    QJsonObject o;
    o.insert(QStringLiteral("InvalidMask"), r.invalidMask);
    for (const auto& f : ResultFields()) {
        if (f.intMember)
            o.insert(QLatin1String(f.name), r.*f.intMember);
        else
            o.insert(QLatin1String(f.name), r.*f.realMember);
    }
    o.insert(QStringLiteral("Unshown29To32"), arrayOf(r.unshown29To32));
    return o;
}

QJsonArray TraceToJson(const TraceSampleList& samples)
{
    QJsonArray a;
    for (quint16 s : samples)
        a.append(int(s));
    return a;
}

QJsonArray HeaderToJson(const FileHeader& file, const InstrumentModel& model)
{
    QJsonArray a;
    for (int i = 0; i < model.headerLines && i < HeaderTextSlots; ++i)
        a.append(file.headerText[static_cast<size_t>(i)]);
    return a;
}

QJsonObject ThicknessToJson(const ThicknessRecord& t)
{
    QJsonArray notes;
    for (int j = 0; j < t.noteCount && j < ThicknessNoteSlots; ++j)
        notes.append(t.notes[static_cast<size_t>(j)]);
    QJsonArray values;
    for (int i = 0; i < t.readings.size(); ++i)
        values.append(QJsonObject{ { QStringLiteral("value"), t.readings[i].value },
            { QStringLiteral("flags"), t.readings[i].noteFlags }, { QStringLiteral("name"), PointName(t, i) } });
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

QJsonObject DisplayToJson(const DecodedFile& decoded)
{
    QJsonObject o;
    for (auto it = decoded.display.texts.cbegin(); it != decoded.display.texts.cend(); ++it)
        o.insert(it.key(), it.value());
    o.insert(QStringLiteral("srgAllPara"), QJsonArray::fromStringList(decoded.display.allParameters));
    o.insert(QStringLiteral("cxTSet12"), decoded.modelField);
    for (int line = 0; line < 3; ++line) {
        if (!decoded.display.dacLabels[static_cast<size_t>(line)].isEmpty())
            o.insert(
                QStringLiteral("cxlParaName%1").arg(10 + line), decoded.display.dacLabels[static_cast<size_t>(line)]);
    }
    return o;
}

QJsonObject CrawlerRunToJson(const AthHeader& header, const AthGroupList& list)
{
    QJsonArray groups;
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
    if (list.cut)
        o.insert(QStringLiteral("GroupListCut"),
            QJsonObject{ { QStringLiteral("group"), list.cutGroup }, { QStringLiteral("offset"), list.cutOffset },
                { QStringLiteral("needed"), list.cutNeeded }, { QStringLiteral("present"), list.cutPresent } });
    return o;
}

QJsonObject DecodedFileToJson(const DecodedFile& decoded, const InstrumentModel& model)
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), FileKindText(decoded.kind));
    o.insert(QStringLiteral("model"), ModelToJson(model));
    o.insert(QStringLiteral("HeaderText"), HeaderToJson(decoded.records.header, model));
    o.insert(QStringLiteral("Params"), ParametersToJson(decoded.records.header.settings));
    if (decoded.kind == FileKind::Wav || decoded.kind == FileKind::Rec) {
        o.insert(QStringLiteral("TraceSamples"), TraceToJson(decoded.records.trace));
        o.insert(QStringLiteral("Results"), ResultsToJson(decoded.records.results));
    }
    if (decoded.kind == FileKind::Thk)
        o.insert(QStringLiteral("Thickness"), ThicknessToJson(decoded.records.thickness));
    o.insert(QStringLiteral("Display"), DisplayToJson(decoded));
    return o;
}
