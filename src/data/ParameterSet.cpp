#include "data/ParameterSet.h"

#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/TextCodec.h"
#include "data/ByteCursor.h"
#include "data/Constants.h"
#include "data/FileLayout.h"

#include <QSet>

#include <cmath>

// ---- Display units ----------------------------------------------------------

double ToDisplayUnit(double x, bool inch)
{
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

double ToDisplayVelocity(double metresPerSecond, bool inch)
{
    const double v = ToDisplayUnit(metresPerSecond, inch);
    return inch ? v / 1000 : v;
}

QString LengthUnitText(bool inch)
{
    return inch ? QStringLiteral("in") : QStringLiteral("mm");
}
QString VelocityUnitText(bool inch)
{
    return inch ? QStringLiteral("in/us") : QStringLiteral("m/s");
}

// ---- Field tables -------------------------------------------------------------

namespace {

using P = InstrumentSettings;
constexpr auto U16 = FieldCoding::U16;
constexpr auto Fixed = FieldCoding::Fixed;

ParameterField intField(const char* name, int offset, int P::*member, bool alias = false)
{
    return { name, offset, U16, UnitRule::None, member, nullptr, alias };
}
ParameterField realField(const char* name, int offset, double P::*member, UnitRule unit = UnitRule::None)
{
    return { name, offset, Fixed, unit, nullptr, member, false };
}
ParameterField velocityField(const char* name, int offset, double P::*member)
{
    return { name, offset, U16, UnitRule::Velocity, nullptr, member, false };
}

} // namespace

const QList<ParameterField>& ParameterFields()
{
    constexpr auto L = UnitRule::Length;
    constexpr auto Li = UnitRule::LengthInchOnly;
    constexpr auto Att = UnitRule::Attenuation;
    static const QList<ParameterField> fields = {
        intField("StatusWord1", 0, &P::StatusWord1),
        intField("StatusWord2", 2, &P::StatusWord2),
        intField("StatusWord3", 4, &P::StatusWord3),
        realField("ExpandStart", 6, &P::ExpandStart, Li),
        realField("ExpandEnd", 10, &P::ExpandEnd, Li),
        realField("Range", 42, &P::Range, L),
        velocityField("Velocity", 46, &P::Velocity),
        realField("DisplayDelay", 48, &P::DisplayDelay),
        realField("ProbeDelay", 52, &P::ProbeDelay),
        intField("AScanMode", 56, &P::AScanMode),
        intField("GridMode", 58, &P::GridMode),
        intField("ColourScheme", 60, &P::ColourScheme),
        intField("MenuColour", 62, &P::MenuColour),
        intField("BackgroundColour", 64, &P::BackgroundColour),
        intField("GridColour", 66, &P::GridColour),
        intField("FineAdjustColour", 68, &P::FineAdjustColour),
        intField("TraceColour", 70, &P::TraceColour),
        intField("Backlight", 72, &P::Backlight),
        intField("LanguageCode", 74, &P::LanguageCode),
        intField("Year", 76, &P::Year),
        intField("Month", 78, &P::Month),
        intField("Day", 80, &P::Day),
        intField("Hour", 82, &P::Hour),
        intField("Minute", 84, &P::Minute),
        intField("Second", 86, &P::Second),
        intField("FreezeMode", 96, &P::FreezeMode),
        intField("EnlargedReading", 98, &P::EnlargedReading),
        intField("TransmitVoltage", 100, &P::TransmitVoltage),
        intField("TransmitWidth", 102, &P::TransmitWidth),
        intField("OutputImpedance", 104, &P::OutputImpedance),
        intField("SpikeEnergy", 106, &P::SpikeEnergy),
        intField("SpikeVoltage", 108, &P::SpikeVoltage),
        intField("SpikeWidth", 110, &P::SpikeWidth),
        intField("FilterIndex", 112, &P::FilterIndex),
        intField("Detection", 114, &P::Detection),
        intField("TxRxMode", 116, &P::TxRxMode),
        intField("Reject", 118, &P::Reject),
        intField("RepetitionRate", 120, &P::RepetitionRate),
        intField("AmplitudeMode", 120, &P::AmplitudeMode, true),
        realField("UserGainStep", 122, &P::UserGainStep),
        realField("GainStepIndex", 126, &P::GainStepIndex),
        realField("Gain", 130, &P::Gain),
        realField("ReferenceGain", 134, &P::ReferenceGain),
        realField("IncrementGain", 138, &P::IncrementGain),
        intField("ReferenceEchoHeight", 142, &P::ReferenceEchoHeight),
        intField("AutoGainLevel", 144, &P::AutoGainLevel),
        intField("GateSelect", 146, &P::GateSelect),
        realField("GateAStart", 148, &P::GateAStart, L),
        realField("GateBStart", 152, &P::GateBStart, L),
        realField("GateAWidth", 156, &P::GateAWidth, L),
        realField("GateBWidth", 160, &P::GateBWidth, L),
        intField("GateAHeight", 164, &P::GateAHeight),
        intField("GateBHeight", 166, &P::GateBHeight),
        intField("GateAMeasure", 168, &P::GateAMeasure),
        intField("GateBMeasure", 170, &P::GateBMeasure),
        intField("GateALogic", 172, &P::GateALogic),
        intField("GateBLogic", 174, &P::GateBLogic),
        realField("GateIFStart", 176, &P::GateIFStart, Li),
        realField("GateIFWidth", 180, &P::GateIFWidth, Li),
        intField("GateIFHeight", 184, &P::GateIFHeight),
        intField("GateIFLogic", 186, &P::GateIFLogic),
        intField("Ttl1Output", 188, &P::Ttl1Output),
        intField("Ttl2Output", 190, &P::Ttl2Output),
        intField("Ttl3Output", 192, &P::Ttl3Output),
        intField("AlarmMode", 194, &P::AlarmMode),
        realField("ThicknessLow", 196, &P::ThicknessLow, L),
        realField("ThicknessHigh", 200, &P::ThicknessHigh, L),
        realField("ProbeAngle", 204, &P::ProbeAngle),
        realField("Thickness", 208, &P::Thickness, L),
        realField("ProbeFront", 212, &P::ProbeFront, L),
        realField("OuterDiameter", 216, &P::OuterDiameter, L),
        realField("ThinBlock", 220, &P::ThinBlock, L),
        realField("ThickBlock", 224, &P::ThickBlock, L),
        realField("ThinMeasured", 228, &P::ThinMeasured, L),
        realField("ThickMeasured", 232, &P::ThickMeasured, L),
        intField("DacPointCount", 236, &P::DacPointCount),
        intField("TcgDacMode", 238, &P::TcgDacMode),
        intField("TcgStart", 240, &P::TcgStart),
        intField("DacStandard", 240, &P::DacStandard, true),
        intField("DacOffsetCount", 240, &P::DacOffsetCount, true),
        intField("DacOffsetNumber", 242, &P::DacOffsetNumber),
        realField("MaterialAttenuation", 284, &P::MaterialAttenuation, Att),
        realField("TransferLoss", 288, &P::TransferLoss),
        intField("EditPointNumber", 292, &P::EditPointNumber),
        realField("EditPointPosition", 294, &P::EditPointPosition, L),
        intField("EditPointHeight", 298, &P::EditPointHeight),
        realField("EditPointGain", 300, &P::EditPointGain),
        realField("DgsCurveSize", 304, &P::DgsCurveSize, L),
        intField("ProbeNumber", 308, &P::ProbeNumber),
        realField("DgsCurveOffset", 334, &P::DgsCurveOffset),
        intField("ProbeNameCursor", 338, &P::ProbeNameCursor),
        realField("ProbeFrequency", 340, &P::ProbeFrequency),
        realField("ProbeSize", 344, &P::ProbeSize, L),
        velocityField("DelayBlockVelocity", 348, &P::DelayBlockVelocity),
        intField("DgsResultType", 350, &P::DgsResultType),
        intField("ReflectorType", 352, &P::ReflectorType),
        realField("ReflectorSize", 354, &P::ReflectorSize, L),
        realField("CalibrationPath", 358, &P::CalibrationPath, L),
        intField("CalibrationHeight", 362, &P::CalibrationHeight),
        realField("CalibrationGain", 364, &P::CalibrationGain),
        realField("BlockAttenuation", 368, &P::BlockAttenuation, Att),
        realField("AmplitudeCorrection", 372, &P::AmplitudeCorrection),
        realField("WorkpieceAttenuation", 376, &P::WorkpieceAttenuation, Att),
        realField("WorkpieceTransferLoss", 380, &P::WorkpieceTransferLoss),
        realField("ScanLength", 406, &P::ScanLength, L),
        intField("ScanTime", 410, &P::ScanTime),
        intField("ProbeSpeed", 412, &P::ProbeSpeed),
        realField("TestPointDepth", 414, &P::TestPointDepth, L),
        realField("TestPointDistance", 418, &P::TestPointDistance, L),
        realField("EchoGain", 422, &P::EchoGain),
        realField("ReferenceGainValue", 426, &P::ReferenceGainValue),
        realField("AttenuationGain", 430, &P::AttenuationGain),
        realField("IndicationRating", 434, &P::IndicationRating),
        intField("Reserved", 438, &P::Reserved),
        realField("SupportVelocityCalibration", 440, &P::SupportVelocityCalibration),
        intField("MultiEchoCount", 556, &P::MultiEchoCount),
        intField("MultiEchoCheck", 558, &P::MultiEchoCheck),
        intField("DacCurveMode", 572, &P::DacCurveMode),
    };
    return fields;
}

const QList<ParameterFlag>& ParameterFlags()
{
    static const QList<ParameterFlag> flags = {
        { "ExpandGate", 1, 0, 1, &P::ExpandGate },
        { "Expanded", 1, 1, 1, &P::Expanded },
        { "UseReferenceGain", 1, 2, 1, &P::UseReferenceGain },
        { "Word1Bit4", 1, 4, 1, &P::Word1Bit4 },
        { "Word1Bit6", 1, 6, 1, &P::Word1Bit6 },
        { "DrawBaseCurve", 1, 7, 1, &P::DrawBaseCurve },
        { "DgsOn", 1, 8, 1, &P::DgsOn },
        { "InchUnit", 1, 15, 1, &P::InchUnit },
        { "PulseMode", 2, 0, 1, &P::PulseMode },
        { "Word2Bit5", 2, 5, 1, &P::Word2Bit5 },
        { "GateAAlarm", 2, 10, 2, &P::GateAAlarm },
        { "GateBAlarm", 2, 12, 2, &P::GateBAlarm },
        { "LegMarking", 3, 0, 2, &P::LegMarking },
        { "Word3Bits2To3", 3, 2, 2, &P::Word3Bits2To3 },
        { "ProbeDirection", 3, 4, 1, &P::ProbeDirection },
        { "Word3Bit5", 3, 5, 1, &P::Word3Bit5 },
    };
    return flags;
}

// ---- Parameter block ------------------------------------------------------------

namespace {

int& statusWord(P& p, int word)
{
    return word == 1 ? p.StatusWord1 : word == 2 ? p.StatusWord2 : p.StatusWord3;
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
        if (c < 0x20)
            break;
        bytes.append(static_cast<char>(c));
    }
    return DecodeLegacy(bytes, CodePage::Gbk);
}

void encodeProbeName(QByteArray& block, const QString& name)
{
    const QByteArray bytes = EncodeLegacy(name, CodePage::Gbk).left(ParameterBlock::ProbeNameWords);
    for (int i = 0; i < bytes.size(); ++i)
        WriteU16(block, ParameterBlock::ProbeName + 2 * i, static_cast<uchar>(bytes[i]));
}

} // namespace

InstrumentSettings DecodeParameterBlock(QByteArrayView bytes)
{
    const ByteCursor block(bytes);
    P p;
    for (const auto& f : ParameterFields()) {
        if (f.intMember)
            p.*f.intMember = block.readU16(f.offset);
        else if (f.coding == U16)
            p.*f.realMember = block.readU16(f.offset);
        else
            p.*f.realMember = block.readFixed(f.offset);
    }
    for (const auto& flag : ParameterFlags())
        p.*flag.member = static_cast<quint8>((statusWord(p, flag.word) >> flag.shift) & ((1 << flag.width) - 1));
    for (int i = 0; i < 14; ++i)
        p.AdjustStates[i] = block.readU16(ParameterBlock::AdjustStates + 2 * i);
    for (int i = 0; i < 4; ++i)
        p.Readings[i] = block.readU16(ParameterBlock::Readings + 2 * i);
    for (int i = 0; i < DacOffsetSlots; ++i)
        p.DacOffsets[i] = block.readFixed(ParameterBlock::DacOffsets + 4 * i);
    for (int i = 0; i < 11; ++i)
        p.FileBookkeeping[i] = block.readU16(ParameterBlock::FileBookkeeping + 2 * i);
    for (int i = 0; i < DacPointSlots; ++i) {
        const int at = ParameterBlock::DacPoints + ParameterBlock::DacPointSize * i;
        p.DacPoints[i] = { block.readFixed(at), block.readU16(at + 4), block.readFixed(at + 6) };
    }
    p.ProbeName = decodeProbeName(block);
    p.ProbeType = p.ProbeAngle != 0 ? 1 : 0;
    return p;
}

InstrumentSettings ToDisplayUnits(const InstrumentSettings& stored)
{
    P p = stored;
    const bool inch = stored.InchUnit != 0;
    for (const auto& f : ParameterFields()) {
        if (!f.realMember)
            continue;
        double& v = p.*f.realMember;
        switch (f.unit) {
        case UnitRule::None:
            break;
        case UnitRule::Length:
            v = ToDisplayUnit(v, inch);
            break;
        case UnitRule::LengthInchOnly:
            v = inch ? ToDisplayUnit(v, true) : v;
            break;
        case UnitRule::Attenuation:
            v = ToDisplayUnit(v, false);
            break;
        case UnitRule::Velocity:
            v = ToDisplayVelocity(v, inch);
            break;
        }
    }
    // DAC points are recorded sound paths: in inch units they follow the chart's unit.
    if (inch) {
        for (auto& point : p.DacPoints)
            point.Position = ToDisplayUnit(point.Position, true);
    }
    return p;
}

QByteArray EncodeParameterBlock(const InstrumentSettings& stored)
{
    QByteArray block(ParameterBlockSize, '\0');
    P p = stored;
    for (const auto& flag : ParameterFlags()) {
        int& word = statusWord(p, flag.word);
        const int mask = ((1 << flag.width) - 1) << flag.shift;
        word = (word & ~mask) | ((p.*flag.member << flag.shift) & mask);
    }
    for (int i = 0; i < 14; ++i)
        WriteU16(block, ParameterBlock::AdjustStates + 2 * i, static_cast<quint32>(p.AdjustStates[i]));
    for (int i = 0; i < 4; ++i)
        WriteU16(block, ParameterBlock::Readings + 2 * i, static_cast<quint32>(p.Readings[i]));
    for (int i = 0; i < DacOffsetSlots; ++i)
        WriteFixed(block, ParameterBlock::DacOffsets + 4 * i, p.DacOffsets[i]);
    for (int i = 0; i < 11; ++i)
        WriteU16(block, ParameterBlock::FileBookkeeping + 2 * i, static_cast<quint32>(p.FileBookkeeping[i]));
    for (int i = 0; i < DacPointSlots; ++i) {
        const int at = ParameterBlock::DacPoints + ParameterBlock::DacPointSize * i;
        WriteFixed(block, at, p.DacPoints[i].Position);
        WriteU16(block, at + 4, static_cast<quint32>(p.DacPoints[i].Height));
        WriteFixed(block, at + 6, p.DacPoints[i].Gain);
    }
    encodeProbeName(block, p.ProbeName);
    // The scalar fields last, so that DgsCurveOffset lies over the end of the probe name.
    QSet<int> nonZeroWritten;
    for (const auto& f : ParameterFields()) {
        // Of fields sharing their bytes, the first that holds a value is written.
        const bool hasValue = f.intMember && p.*f.intMember != 0;
        if (f.alias && (!hasValue || nonZeroWritten.contains(f.offset)))
            continue;
        if (hasValue)
            nonZeroWritten.insert(f.offset);
        if (f.intMember)
            WriteU16(block, f.offset, static_cast<quint32>(p.*f.intMember));
        else if (f.coding == U16)
            WriteU16(block, f.offset, static_cast<quint32>(std::lround(p.*f.realMember)));
        else
            WriteFixed(block, f.offset, p.*f.realMember);
    }
    return block;
}

// ---- Header text ------------------------------------------------------------------

std::array<QString, HeaderTextSlots> DecodeHeaderText(QByteArrayView file, const InstrumentModel& model)
{
    std::array<QString, HeaderTextSlots> lines;
    const ByteCursor cursor(file);
    const int count = qBound(0, model.HeaderLines, HeaderTextSlots);
    for (int i = 0; i < count; ++i) {
        QByteArray bytes = cursor.readBytes(qsizetype(i) * model.HeaderLineLength, model.HeaderLineLength);
        const auto nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        lines[i] = DecodeLegacy(bytes, CodePage::Gbk);
    }
    return lines;
}

QByteArray EncodeHeaderText(const std::array<QString, HeaderTextSlots>& lines, const InstrumentModel& model)
{
    QByteArray out;
    const int count = qBound(0, model.HeaderLines, HeaderTextSlots);
    for (int i = 0; i < count; ++i) {
        QByteArray line = EncodeLegacy(lines[i], CodePage::Gbk).left(model.HeaderLineLength);
        line.append(QByteArray(model.HeaderLineLength - line.size(), ' '));
        out.append(line);
    }
    return out;
}

// ---- Whole files --------------------------------------------------------------------

bool DecodeParameterSet(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason)
{
    if (!HasFileGeometry(model)) {
        if (reason)
            *reason = ProgramText("NoModelSelected");
        return false;
    }
    if (file.size() < SetFileSize(model)) {
        if (reason)
            *reason = FileSizeRefusal(FileKind::Set, file.size(), model);
        return false;
    }
    records.FileSet.HeaderText = DecodeHeaderText(file, model);
    records.StoredParams = DecodeParameterBlock(file.sliced(ParameterBlockOffset(model), ParameterBlockSize));
    records.FileSet.Params = ToDisplayUnits(records.StoredParams);
    return true;
}

bool DecodeSetFile(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason)
{
    if (HasFileGeometry(model) && file.size() != SetFileSize(model)) {
        if (reason)
            *reason = FileSizeRefusal(FileKind::Set, file.size(), model);
        return false;
    }
    return DecodeParameterSet(file, model, records, reason);
}

QByteArray EncodeSetFile(
    const std::array<QString, HeaderTextSlots>& header, const InstrumentSettings& stored, const InstrumentModel& model)
{
    return EncodeHeaderText(header, model) + EncodeParameterBlock(stored);
}
