/*
 * Converts between the parameter block of an instrument file and InstrumentSettings, and between
 * the header text lines and strings; decodeSetFile, decodeParameterSet and encodeSetFile build
 * whole parameter set files on these. Each scalar field is described once in parameterFields
 * (offset, 16-bit or fixed-point coding, unit rule), and each status-word bit group once in
 * parameterFlags. Decoding, display conversion and encoding all walk those same two tables.
 * Decoding keeps the stored values, toDisplayUnits yields a rounded, possibly inch-converted copy
 * for the pages, and encoding takes the stored values.
 */
#include "data/ParameterSet.h"

#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/TextCodec.h"
#include "data/ByteCursor.h"
#include "data/Constants.h"
#include "data/FileLayout.h"

#include <QSet>

#include <cmath>
#include <type_traits>

// ---- Display units ----------------------------------------------------------

double ToDisplayUnit(double x, bool inch)
{
    // Rounds half up by adding half of the last kept digit and truncating. In mm, x = 123.456
    // keeps one decimal: trunc(1235.06) / 10 = 123.5. Below 100 it keeps two decimals and from
    // 1000 none. Inch values keep one decimal more in each band.
    const double c = inch ? x / MillimetresPerInch : x;
    // The decimals depend on the stored value, not on the converted one.
    if (!inch) {
        if (x < 100)
            return std::trunc((c + 0.005) * 100) / 100;
        if (x < 1000)
            return std::trunc((c + 0.05) * 10) / 10;
        return std::trunc(c + 0.5);
    }
    if (x < 100)
        return std::trunc((c + 0.0005) * 1000) / 1000;
    if (x < 1000)
        return std::trunc((c + 0.005) * 100) / 100;
    return std::trunc((c + 0.05) * 10) / 10;
}

double toDisplayVelocity(double metresPerSecond, bool inch)
{
    // The band comes from the stored m/s value, so in inch mode a velocity of 1000 or more keeps
    // one decimal after conversion, and dividing by 1000 then gives in/µs with four decimals.
    const double v = ToDisplayUnit(metresPerSecond, inch);
    return inch ? v / 1000 : v;
}

QString lengthUnitText(bool inch)
{
    return inch ? QStringLiteral("in") : QStringLiteral("mm");
}
QString velocityUnitText(bool inch)
{
    return inch ? QStringLiteral("in/us") : QStringLiteral("m/s");
}

// ---- Field tables -------------------------------------------------------------

namespace {

using P = InstrumentSettings;
constexpr auto U16 = FieldCoding::U16;
constexpr auto Fixed = FieldCoding::Fixed;

// A whole-number field is a plain int or one of the code enumerations; the
// table reaches either through the same pair of functions.
template <auto Member> int readWhole(const P& p)
{
    // The static_cast lets one pair of functions serve both int members and enumeration members;
    // writeWhole casts back to the member's own type.
    return static_cast<int>(p.*Member);
}
template <auto Member> void writeWhole(P& p, int value)
{
    p.*Member = static_cast<std::remove_cvref_t<decltype(p.*Member)>>(value);
}

template <auto Member> ParameterField intField(const char* name, int offset, bool alias = false)
{
    // Whole fields are 16-bit words reached only through readInt/writeInt and have no realMember.
    // alias marks a row that shares its offset with an earlier row.
    return { name, offset, U16, UnitRule::None, &readWhole<Member>, &writeWhole<Member>, nullptr, alias };
}
ParameterField realField(const char* name, int offset, double P::*member, UnitRule unit = UnitRule::None)
{
    return { name, offset, Fixed, unit, nullptr, nullptr, member, false };
}
ParameterField velocityField(const char* name, int offset, double P::*member)
{
    // A velocity is a 16-bit whole number in the block but is held in a double so it can take
    // display conversion; encoding rounds it back with lround.
    return { name, offset, U16, UnitRule::Velocity, nullptr, nullptr, member, false };
}
template <auto Member> ParameterFlag flag(const char* name, int word, int shift, int width)
{
    // word selects statusWord1..3, and shift and width pick the bit group: width 2 at shift 10 is
    // the mask 0x0C00.
    return { name, word, shift, width, &readWhole<Member>, &writeWhole<Member> };
}

} // namespace

const QList<ParameterField>& parameterFields()
{
    constexpr auto L = UnitRule::Length;
    constexpr auto Li = UnitRule::LengthInchOnly;
    constexpr auto Att = UnitRule::Attenuation;
    // Offsets are byte positions in the parameter block, in non-decreasing order. Rows at one
    // offset (120, and 240 three times) are aliases: decoding gives each the same word, and
    // encoding writes the first that holds a non-zero value. Bytes no row covers are filled on
    // encoding only by the array and probe-name writes, or stay zero.
    static const QList<ParameterField> fields = {
        intField<&P::statusWord1>("StatusWord1", 0),
        intField<&P::statusWord2>("StatusWord2", 2),
        intField<&P::statusWord3>("StatusWord3", 4),
        realField("ExpandStart", 6, &P::expandStart, Li),
        realField("ExpandEnd", 10, &P::expandEnd, Li),
        realField("Range", 42, &P::range, L),
        velocityField("Velocity", 46, &P::velocity),
        realField("DisplayDelay", 48, &P::displayDelay),
        realField("ProbeDelay", 52, &P::probeDelay),
        intField<&P::aScanMode>("AScanMode", 56),
        intField<&P::gridMode>("GridMode", 58),
        intField<&P::colourScheme>("ColourScheme", 60),
        intField<&P::menuColour>("MenuColour", 62),
        intField<&P::backgroundColour>("BackgroundColour", 64),
        intField<&P::gridColour>("GridColour", 66),
        intField<&P::fineAdjustColour>("FineAdjustColour", 68),
        intField<&P::traceColour>("TraceColour", 70),
        intField<&P::backlight>("Backlight", 72),
        intField<&P::languageCode>("LanguageCode", 74),
        intField<&P::year>("Year", 76),
        intField<&P::month>("Month", 78),
        intField<&P::day>("Day", 80),
        intField<&P::hour>("Hour", 82),
        intField<&P::minute>("Minute", 84),
        intField<&P::second>("Second", 86),
        intField<&P::freezeMode>("FreezeMode", 96),
        intField<&P::enlargedReading>("EnlargedReading", 98),
        intField<&P::transmitVoltage>("TransmitVoltage", 100),
        intField<&P::transmitWidth>("TransmitWidth", 102),
        intField<&P::outputImpedance>("OutputImpedance", 104),
        intField<&P::spikeEnergy>("SpikeEnergy", 106),
        intField<&P::spikeVoltage>("SpikeVoltage", 108),
        intField<&P::spikeWidth>("SpikeWidth", 110),
        intField<&P::filterIndex>("FilterIndex", 112),
        intField<&P::detection>("Detection", 114),
        intField<&P::txRxMode>("TxRxMode", 116),
        intField<&P::reject>("Reject", 118),
        intField<&P::repetitionRate>("RepetitionRate", 120),
        intField<&P::amplitudeMode>("AmplitudeMode", 120, true),
        realField("UserGainStep", 122, &P::userGainStep),
        realField("GainStepIndex", 126, &P::gainStepIndex),
        realField("Gain", 130, &P::gain),
        realField("ReferenceGain", 134, &P::referenceGain),
        realField("IncrementGain", 138, &P::incrementGain),
        intField<&P::referenceEchoHeight>("ReferenceEchoHeight", 142),
        intField<&P::autoGainLevel>("AutoGainLevel", 144),
        intField<&P::gateSelect>("GateSelect", 146),
        realField("GateAStart", 148, &P::gateAStart, L),
        realField("GateBStart", 152, &P::gateBStart, L),
        realField("GateAWidth", 156, &P::gateAWidth, L),
        realField("GateBWidth", 160, &P::gateBWidth, L),
        intField<&P::gateAHeight>("GateAHeight", 164),
        intField<&P::gateBHeight>("GateBHeight", 166),
        intField<&P::gateAMeasure>("GateAMeasure", 168),
        intField<&P::gateBMeasure>("GateBMeasure", 170),
        intField<&P::gateALogic>("GateALogic", 172),
        intField<&P::gateBLogic>("GateBLogic", 174),
        realField("GateIFStart", 176, &P::interfaceGateStart, Li),
        realField("GateIFWidth", 180, &P::interfaceGateWidth, Li),
        intField<&P::interfaceGateHeight>("GateIFHeight", 184),
        intField<&P::interfaceGateLogic>("GateIFLogic", 186),
        intField<&P::ttl1Output>("Ttl1Output", 188),
        intField<&P::ttl2Output>("Ttl2Output", 190),
        intField<&P::ttl3Output>("Ttl3Output", 192),
        intField<&P::alarmMode>("AlarmMode", 194),
        realField("ThicknessLow", 196, &P::thicknessLow, L),
        realField("ThicknessHigh", 200, &P::thicknessHigh, L),
        realField("ProbeAngle", 204, &P::probeAngle),
        realField("Thickness", 208, &P::thickness, L),
        realField("ProbeFront", 212, &P::probeFront, L),
        realField("OuterDiameter", 216, &P::outerDiameter, L),
        realField("ThinBlock", 220, &P::thinBlock, L),
        realField("ThickBlock", 224, &P::thickBlock, L),
        realField("ThinMeasured", 228, &P::thinMeasured, L),
        realField("ThickMeasured", 232, &P::thickMeasured, L),
        intField<&P::dacPointCount>("DacPointCount", 236),
        intField<&P::tcgDacMode>("TcgDacMode", 238),
        intField<&P::tcgStart>("TcgStart", 240),
        intField<&P::dacStandard>("DacStandard", 240, true),
        intField<&P::dacOffsetCount>("DacOffsetCount", 240, true),
        intField<&P::dacOffsetNumber>("DacOffsetNumber", 242),
        realField("MaterialAttenuation", 284, &P::materialAttenuation, Att),
        realField("TransferLoss", 288, &P::transferLoss),
        intField<&P::editPointNumber>("EditPointNumber", 292),
        realField("EditPointPosition", 294, &P::editPointPosition, L),
        intField<&P::editPointHeight>("EditPointHeight", 298),
        realField("EditPointGain", 300, &P::editPointGain),
        realField("DgsCurveSize", 304, &P::dgsCurveSize, L),
        intField<&P::probeNumber>("ProbeNumber", 308),
        realField("DgsCurveOffset", 334, &P::dgsCurveOffset),
        intField<&P::probeNameCursor>("ProbeNameCursor", 338),
        realField("ProbeFrequency", 340, &P::probeFrequency),
        realField("ProbeSize", 344, &P::probeSize, L),
        velocityField("DelayBlockVelocity", 348, &P::delayBlockVelocity),
        intField<&P::dgsResultType>("DgsResultType", 350),
        intField<&P::reflectorType>("ReflectorType", 352),
        realField("ReflectorSize", 354, &P::reflectorSize, L),
        realField("CalibrationPath", 358, &P::calibrationPath, L),
        intField<&P::calibrationHeight>("CalibrationHeight", 362),
        realField("CalibrationGain", 364, &P::calibrationGain),
        realField("BlockAttenuation", 368, &P::blockAttenuation, Att),
        realField("AmplitudeCorrection", 372, &P::amplitudeCorrection),
        realField("WorkpieceAttenuation", 376, &P::workpieceAttenuation, Att),
        realField("WorkpieceTransferLoss", 380, &P::workpieceTransferLoss),
        realField("ScanLength", 406, &P::scanLength, L),
        intField<&P::scanTime>("ScanTime", 410),
        intField<&P::probeSpeed>("ProbeSpeed", 412),
        realField("TestPointDepth", 414, &P::testPointDepth, L),
        realField("TestPointDistance", 418, &P::testPointDistance, L),
        realField("EchoGain", 422, &P::echoGain),
        realField("ReferenceGainValue", 426, &P::referenceGainValue),
        realField("AttenuationGain", 430, &P::attenuationGain),
        realField("IndicationRating", 434, &P::indicationRating),
        intField<&P::reserved>("Reserved", 438),
        realField("SupportVelocityCalibration", 440, &P::supportVelocityCalibration),
        intField<&P::multiEchoCount>("MultiEchoCount", 556),
        intField<&P::multiEchoCheck>("MultiEchoCheck", 558),
        intField<&P::dacCurveMode>("DacCurveMode", 572),
    };
    return fields;
}

const QList<ParameterFlag>& parameterFlags()
{
    // Word 1 bit 15 is the inch flag that toDisplayUnits reads. Bits no row names, such as word 1
    // bits 3, 5 and 9..14, keep on encoding whatever the status word carried.
    static const QList<ParameterFlag> flags = {
        flag<&P::expandGate>("ExpandGate", 1, 0, 1),
        flag<&P::expanded>("Expanded", 1, 1, 1),
        flag<&P::useReferenceGain>("UseReferenceGain", 1, 2, 1),
        flag<&P::autoGain>("Word1Bit4", 1, 4, 1),
        flag<&P::thicknessAlarm>("Word1Bit6", 1, 6, 1),
        flag<&P::drawBaseCurve>("DrawBaseCurve", 1, 7, 1),
        flag<&P::dgsOn>("DgsOn", 1, 8, 1),
        flag<&P::inchUnit>("InchUnit", 1, 15, 1),
        flag<&P::pulseMode>("PulseMode", 2, 0, 1),
        flag<&P::curvedSurface>("Word2Bit5", 2, 5, 1),
        flag<&P::gateAAlarm>("GateAAlarm", 2, 10, 2),
        flag<&P::gateBAlarm>("GateBAlarm", 2, 12, 2),
        flag<&P::legMarking>("LegMarking", 3, 0, 2),
        flag<&P::scanMode>("Word3Bits2To3", 3, 2, 2),
        flag<&P::probeDirection>("ProbeDirection", 3, 4, 1),
        flag<&P::scanRepeat>("Word3Bit5", 3, 5, 1),
    };
    return flags;
}

// ---- Parameter block ------------------------------------------------------------

namespace {

int& statusWord(P& p, int word)
{
    // Any word other than 1 or 2 selects statusWord3.
    return word == 1 ? p.statusWord1 : word == 2 ? p.statusWord2 : p.statusWord3;
}

// The probe name editor stores one character per 16-bit word, in the low byte,
// and the name is shown as the inspector typed it, blanks included. It ends at
// the first control byte (NUL included): the last two words also carry the
// DGS curve offset.
QString decodeProbeName(const ByteCursor& block)
{
    QByteArray bytes;
    for (int i = 0; i < ParameterBlock::ProbeNameWords; ++i) {
        const auto c = static_cast<uchar>(block.readU16(ParameterBlock::ProbeName + 2 * i) & 0xFF);
        // Only the low byte of each word counts. 0x20 is the first byte kept, so a blank stays in
        // the name while a NUL or other control byte ends it; a name filling every word ends at
        // the loop's bound.
        if (c < 0x20)
            break;
        bytes.append(static_cast<char>(c));
    }
    return decodeLegacy(bytes, CodePage::Gbk);
}

void encodeProbeName(QByteArray& block, const QString& name)
{
    // Each byte goes into the low half of its own word with a zero high half. Words past a shorter
    // name are not written here, so they stay zero from the block unless a later field covers
    // them, and decodeProbeName stops at that zero.
    const QByteArray bytes = encodeLegacy(name, CodePage::Gbk).left(ParameterBlock::ProbeNameWords);
    for (int i = 0; i < bytes.size(); ++i)
        writeU16(block, ParameterBlock::ProbeName + 2 * i, static_cast<uchar>(bytes[i]));
}

} // namespace

InstrumentSettings decodeParameterBlock(QByteArrayView bytes)
{
    const ByteCursor block(bytes);
    P p;
    // The table fields are read first because the flags below are cut from statusWord1..3 already
    // in p. For example, statusWord2 = 0x0C00 gives gateAAlarm = (0x0C00 >> 10) & 3 = 3.
    for (const auto& f : parameterFields()) {
        if (f.readInt)
            f.writeInt(p, block.readU16(f.offset));
        else if (f.coding == U16)
            p.*f.realMember = block.readU16(f.offset);
        else
            p.*f.realMember = block.readFixed(f.offset);
    }
    for (const auto& flag : parameterFlags())
        flag.write(p, (statusWord(p, flag.word) >> flag.shift) & ((1 << flag.width) - 1));
    for (int i = 0; i < 14; ++i)
        p.adjustStates[i] = block.readU16(ParameterBlock::AdjustStates + 2 * i);
    for (int i = 0; i < 4; ++i)
        p.readings[i] = block.readU16(ParameterBlock::Readings + 2 * i);
    for (int i = 0; i < DacOffsetSlots; ++i)
        p.dacOffsets[i] = block.readFixed(ParameterBlock::DacOffsets + 4 * i);
    for (int i = 0; i < 11; ++i)
        p.fileBookkeeping[i] = block.readU16(ParameterBlock::FileBookkeeping + 2 * i);
    for (int i = 0; i < DacPointSlots; ++i) {
        // Each DAC point slot holds a fixed-point position at +0, a 16-bit height at +4 and a
        // fixed-point gain at +6.
        const int at = ParameterBlock::DacPoints + ParameterBlock::DacPointSize * i;
        p.dacPoints[i] = { block.readFixed(at), block.readU16(at + 4), block.readFixed(at + 6) };
    }
    p.probeName = decodeProbeName(block);
    // probeType is not a block field: any non-zero angle marks an angle-beam probe, and encoding
    // never writes it.
    p.probeType = p.probeAngle != 0 ? ProbeType::AngleBeam : ProbeType::StraightBeam;
    return p;
}

InstrumentSettings toDisplayUnits(const InstrumentSettings& stored)
{
    P p = stored;
    const bool inch = stored.inchUnit != 0;
    // Only doubles reached through realMember and, in inch mode, the DAC positions change. Int
    // fields, the other arrays and, in millimetre mode, the DAC positions keep their stored
    // values.
    for (const auto& f : parameterFields()) {
        if (!f.realMember)
            continue;
        double& v = p.*f.realMember;
        switch (f.unit) {
        case UnitRule::None:
            break;
        case UnitRule::Length:
            v = ToDisplayUnit(v, inch);
            break;
        // In millimetre mode these values stay exactly as stored, unrounded; only inch mode
        // converts and rounds them.
        case UnitRule::LengthInchOnly:
            v = inch ? ToDisplayUnit(v, true) : v;
            break;
        // Attenuation is never converted to inches, only rounded by the millimetre bands.
        case UnitRule::Attenuation:
            v = ToDisplayUnit(v, false);
            break;
        case UnitRule::Velocity:
            v = toDisplayVelocity(v, inch);
            break;
        }
    }
    // DAC points are recorded sound paths: in inch units they follow the chart's unit.
    if (inch) {
        for (auto& point : p.dacPoints)
            point.position = ToDisplayUnit(point.position, true);
    }
    return p;
}

QByteArray encodeParameterBlock(const InstrumentSettings& stored)
{
    QByteArray block(ParameterBlockSize, '\0');
    // Works on a copy so the flags can be folded into its status words without changing the
    // caller's settings.
    P p = stored;
    for (const auto& flag : parameterFlags()) {
        int& word = statusWord(p, flag.word);
        const int mask = ((1 << flag.width) - 1) << flag.shift;
        // Flags are merged before the table loop writes StatusWord1..3, so the words written carry
        // the flag values, and bits outside each mask are kept. For a word 0xFFFF, shift 10, width
        // 2 and value 1: (0xFFFF & ~0x0C00) | 0x0400 = 0xF7FF. A value wider than the group is
        // cut: 5 leaves only bit 10.
        word = (word & ~mask) | ((flag.read(p) << flag.shift) & mask);
    }
    for (int i = 0; i < 14; ++i)
        writeU16(block, ParameterBlock::AdjustStates + 2 * i, static_cast<quint32>(p.adjustStates[i]));
    for (int i = 0; i < 4; ++i)
        writeU16(block, ParameterBlock::Readings + 2 * i, static_cast<quint32>(p.readings[i]));
    for (int i = 0; i < DacOffsetSlots; ++i)
        writeFixed(block, ParameterBlock::DacOffsets + 4 * i, p.dacOffsets[i]);
    for (int i = 0; i < 11; ++i)
        writeU16(block, ParameterBlock::FileBookkeeping + 2 * i, static_cast<quint32>(p.fileBookkeeping[i]));
    for (int i = 0; i < DacPointSlots; ++i) {
        const int at = ParameterBlock::DacPoints + ParameterBlock::DacPointSize * i;
        writeFixed(block, at, p.dacPoints[i].position);
        writeU16(block, at + 4, static_cast<quint32>(p.dacPoints[i].height));
        writeFixed(block, at + 6, p.dacPoints[i].gain);
    }
    encodeProbeName(block, p.probeName);
    // The scalar fields last, so that dgsCurveOffset lies over the end of the probe name.
    QSet<int> nonZeroWritten;
    for (const auto& f : parameterFields()) {
        // Of fields sharing their bytes, the first that holds a value is written.
        const bool hasValue = f.readInt && f.readInt(p) != 0;
        // At offset 240 with tcgStart 0, dacStandard 5 and dacOffsetCount 7: TcgStart is not an
        // alias and writes 0, DacStandard is non-zero and not yet recorded so it writes 5, and
        // DacOffsetCount is skipped. A non-zero tcgStart would be recorded first and both aliases
        // skipped.
        if (f.alias && (!hasValue || nonZeroWritten.contains(f.offset)))
            continue;
        if (hasValue)
            nonZeroWritten.insert(f.offset);
        if (f.readInt)
            writeU16(block, f.offset, static_cast<quint32>(f.readInt(p)));
        else if (f.coding == U16)
            writeU16(block, f.offset, static_cast<quint32>(std::lround(p.*f.realMember)));
        else
            writeFixed(block, f.offset, p.*f.realMember);
    }
    return block;
}

// ---- Header text ------------------------------------------------------------------

std::array<QString, HeaderTextSlots> decodeHeaderText(QByteArrayView file, const InstrumentModel& model)
{
    std::array<QString, HeaderTextSlots> lines;
    const ByteCursor cursor(file);
    // At most HeaderTextSlots lines are read, each headerLineLength bytes from i × length. A line
    // is cut at its first NUL with trailing blanks kept, and slots past count stay empty strings.
    const int count = qBound(0, model.headerLines, HeaderTextSlots);
    for (int i = 0; i < count; ++i) {
        QByteArray bytes = cursor.readBytes(qsizetype(i) * model.headerLineLength, model.headerLineLength);
        const auto nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        lines[i] = decodeLegacy(bytes, CodePage::Gbk);
    }
    return lines;
}

QByteArray encodeHeaderText(const std::array<QString, HeaderTextSlots>& lines, const InstrumentModel& model)
{
    QByteArray out;
    const int count = qBound(0, model.headerLines, HeaderTextSlots);
    for (int i = 0; i < count; ++i) {
        // Text beyond the line length is dropped, and the blank padding makes each line exactly
        // headerLineLength bytes.
        QByteArray line = encodeLegacy(lines[i], CodePage::Gbk).left(model.headerLineLength);
        line.append(QByteArray(model.headerLineLength - line.size(), ' '));
        out.append(line);
    }
    return out;
}

// ---- Whole files --------------------------------------------------------------------

bool decodeParameterSet(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason)
{
    // Geometry is checked before size because the layout sizes mean nothing without it. On either
    // refusal, records is left untouched and the reason is written only when a pointer is given.
    if (!hasFileGeometry(model)) {
        if (reason)
            *reason = programText("NoModelSelected");
        return false;
    }
    // Only a minimum length is required, so a longer file that starts with the same header and
    // block, such as a waveform, still yields its parameters; decodeSetFile adds the exact-size
    // check.
    if (file.size() < setFileSize(model)) {
        if (reason)
            *reason = fileSizeRefusal(FileKind::Set, file.size(), model);
        return false;
    }
    records.header.headerText = decodeHeaderText(file, model);
    // storedSettings keeps the raw values for re-encoding, and header.settings is the display copy
    // built from it.
    records.storedSettings = decodeParameterBlock(file.sliced(parameterBlockOffset(model), ParameterBlockSize));
    records.header.settings = toDisplayUnits(records.storedSettings);
    return true;
}

bool decodeSetFile(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason)
{
    // With no geometry the size is not compared, and decodeParameterSet then refuses with
    // NoModelSelected.
    if (hasFileGeometry(model) && file.size() != setFileSize(model)) {
        if (reason)
            *reason = fileSizeRefusal(FileKind::Set, file.size(), model);
        return false;
    }
    return decodeParameterSet(file, model, records, reason);
}

QByteArray encodeSetFile(
    const std::array<QString, HeaderTextSlots>& header, const InstrumentSettings& stored, const InstrumentModel& model)
{
    // The result is setFileSize(model) bytes whenever headerLines is within HeaderTextSlots.
    return encodeHeaderText(header, model) + encodeParameterBlock(stored);
}
