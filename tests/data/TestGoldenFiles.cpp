// Instrument files built byte by byte from the instrument's file layout, written out here a second time and on purpose
// apart from the decoder's field tables: a file made with the encoders cannot catch a wrong offset, because encoder and
// decoder read the same table. Every documented place of the parameter block and the result block holds its own value,
// and each decoded field is checked by name against the value put at its offset. The same holds for the thickness
// section of a thickness file, the header and group records of a crawler run and the frames of a recording.
#include "TestSupport.h"

#include "data/AthFile.h"
#include "data/CurrentFile.h"
#include "data/RecordingFile.h"
#include "data/ThicknessFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

enum class Coding { U16, Fixed };

// ---- The layout, as the instrument writes it ----------------------------------

// One scalar of the parameter block: its name, byte offset in the block, its
// coding and how the decoded record shows it.
struct ParameterPlace {
    const char* name;
    int offset;
    Coding coding;
    std::function<double(const InstrumentSettings&)> decoded;
};
#define PARAMETER(field, offset, coding)                                                                               \
    ParameterPlace                                                                                                     \
    {                                                                                                                  \
#field, offset, Coding::coding,                                                                                \
            [](const InstrumentSettings& p) -> double { return static_cast<double>(p.field); }                         \
    }

// The 768-byte block that follows the header text. The status words, the
// arrays, the probe name and the DAC points are placed separately below.
const QList<ParameterPlace>& parameterPlaces()
{
    static const QList<ParameterPlace> places = {
        PARAMETER(expandStart, 6, Fixed),
        PARAMETER(expandEnd, 10, Fixed),
        PARAMETER(range, 42, Fixed),
        PARAMETER(velocity, 46, U16),
        PARAMETER(displayDelay, 48, Fixed),
        PARAMETER(probeDelay, 52, Fixed),
        PARAMETER(aScanMode, 56, U16),
        PARAMETER(gridMode, 58, U16),
        PARAMETER(colourScheme, 60, U16),
        PARAMETER(menuColour, 62, U16),
        PARAMETER(backgroundColour, 64, U16),
        PARAMETER(gridColour, 66, U16),
        PARAMETER(fineAdjustColour, 68, U16),
        PARAMETER(traceColour, 70, U16),
        PARAMETER(backlight, 72, U16),
        PARAMETER(languageCode, 74, U16),
        PARAMETER(year, 76, U16),
        PARAMETER(month, 78, U16),
        PARAMETER(day, 80, U16),
        PARAMETER(hour, 82, U16),
        PARAMETER(minute, 84, U16),
        PARAMETER(second, 86, U16),
        PARAMETER(freezeMode, 96, U16),
        PARAMETER(enlargedReading, 98, U16),
        PARAMETER(transmitVoltage, 100, U16),
        PARAMETER(transmitWidth, 102, U16),
        PARAMETER(outputImpedance, 104, U16),
        PARAMETER(spikeEnergy, 106, U16),
        PARAMETER(spikeVoltage, 108, U16),
        PARAMETER(spikeWidth, 110, U16),
        PARAMETER(filterIndex, 112, U16),
        PARAMETER(detection, 114, U16),
        PARAMETER(txRxMode, 116, U16),
        PARAMETER(reject, 118, U16),
        // Two meanings of the same two bytes.
        PARAMETER(repetitionRate, 120, U16),
        PARAMETER(amplitudeMode, 120, U16),
        PARAMETER(userGainStep, 122, Fixed),
        PARAMETER(gainStepIndex, 126, Fixed),
        PARAMETER(gain, 130, Fixed),
        PARAMETER(referenceGain, 134, Fixed),
        PARAMETER(incrementGain, 138, Fixed),
        PARAMETER(referenceEchoHeight, 142, U16),
        PARAMETER(autoGainLevel, 144, U16),
        PARAMETER(gateSelect, 146, U16),
        // Gate starts first, then the widths: A and B interleaved.
        PARAMETER(gateAStart, 148, Fixed),
        PARAMETER(gateBStart, 152, Fixed),
        PARAMETER(gateAWidth, 156, Fixed),
        PARAMETER(gateBWidth, 160, Fixed),
        PARAMETER(gateAHeight, 164, U16),
        PARAMETER(gateBHeight, 166, U16),
        PARAMETER(gateAMeasure, 168, U16),
        PARAMETER(gateBMeasure, 170, U16),
        PARAMETER(gateALogic, 172, U16),
        PARAMETER(gateBLogic, 174, U16),
        PARAMETER(interfaceGateStart, 176, Fixed),
        PARAMETER(interfaceGateWidth, 180, Fixed),
        PARAMETER(interfaceGateHeight, 184, U16),
        PARAMETER(interfaceGateLogic, 186, U16),
        PARAMETER(ttl1Output, 188, U16),
        PARAMETER(ttl2Output, 190, U16),
        PARAMETER(ttl3Output, 192, U16),
        PARAMETER(alarmMode, 194, U16),
        PARAMETER(thicknessLow, 196, Fixed),
        PARAMETER(thicknessHigh, 200, Fixed),
        PARAMETER(probeAngle, 204, Fixed),
        PARAMETER(thickness, 208, Fixed),
        PARAMETER(probeFront, 212, Fixed),
        PARAMETER(outerDiameter, 216, Fixed),
        PARAMETER(thinBlock, 220, Fixed),
        PARAMETER(thickBlock, 224, Fixed),
        PARAMETER(thinMeasured, 228, Fixed),
        PARAMETER(thickMeasured, 232, Fixed),
        PARAMETER(dacPointCount, 236, U16),
        PARAMETER(tcgDacMode, 238, U16),
        // Three meanings of the same two bytes.
        PARAMETER(tcgStart, 240, U16),
        PARAMETER(dacStandard, 240, U16),
        PARAMETER(dacOffsetCount, 240, U16),
        PARAMETER(dacOffsetNumber, 242, U16),
        PARAMETER(materialAttenuation, 284, Fixed),
        PARAMETER(transferLoss, 288, Fixed),
        PARAMETER(editPointNumber, 292, U16),
        PARAMETER(editPointPosition, 294, Fixed),
        PARAMETER(editPointHeight, 298, U16),
        PARAMETER(editPointGain, 300, Fixed),
        PARAMETER(dgsCurveSize, 304, Fixed),
        PARAMETER(probeNumber, 308, U16),
        PARAMETER(probeNameCursor, 338, U16),
        PARAMETER(probeFrequency, 340, Fixed),
        PARAMETER(probeSize, 344, Fixed),
        PARAMETER(delayBlockVelocity, 348, U16),
        PARAMETER(dgsResultType, 350, U16),
        PARAMETER(reflectorType, 352, U16),
        PARAMETER(reflectorSize, 354, Fixed),
        PARAMETER(calibrationPath, 358, Fixed),
        PARAMETER(calibrationHeight, 362, U16),
        PARAMETER(calibrationGain, 364, Fixed),
        PARAMETER(blockAttenuation, 368, Fixed),
        PARAMETER(amplitudeCorrection, 372, Fixed),
        PARAMETER(workpieceAttenuation, 376, Fixed),
        PARAMETER(workpieceTransferLoss, 380, Fixed),
        PARAMETER(scanLength, 406, Fixed),
        PARAMETER(scanTime, 410, U16),
        PARAMETER(probeSpeed, 412, U16),
        PARAMETER(testPointDepth, 414, Fixed),
        PARAMETER(testPointDistance, 418, Fixed),
        PARAMETER(echoGain, 422, Fixed),
        PARAMETER(referenceGainValue, 426, Fixed),
        PARAMETER(attenuationGain, 430, Fixed),
        PARAMETER(indicationRating, 434, Fixed),
        PARAMETER(reserved, 438, U16),
        PARAMETER(supportVelocityCalibration, 440, Fixed),
        PARAMETER(multiEchoCount, 556, U16),
        PARAMETER(multiEchoCheck, 558, U16),
        PARAMETER(dacCurveMode, 572, U16),
    };
    return places;
}
#undef PARAMETER

struct ResultPlace {
    const char* name;
    int offset;
    Coding coding;
    std::function<double(const GateResults&)> decoded;
};
#define RESULT(field, offset, coding)                                                                                  \
    ResultPlace                                                                                                        \
    {                                                                                                                  \
#field, offset, Coding::coding, [](const GateResults& r) -> double { return r.field; }                         \
    }

// The 110-byte result block that ends a waveform file (invalidMask, a 32-bit
// number at 0, is placed separately).
const QList<ResultPlace>& resultPlaces()
{
    static const QList<ResultPlace> places = {
        RESULT(soundPathA, 4, Fixed),
        RESULT(soundPathB, 8, Fixed),
        RESULT(soundPathDifference, 12, Fixed),
        RESULT(unshown28, 16, Fixed),
        RESULT(depthA, 20, Fixed),
        RESULT(depthB, 24, Fixed),
        RESULT(depthDifference, 28, Fixed),
        RESULT(projectionA, 32, Fixed),
        RESULT(projectionB, 36, Fixed),
        RESULT(projectionDifference, 40, Fixed),
        RESULT(reducedProjectionA, 44, Fixed),
        RESULT(reducedProjectionB, 48, Fixed),
        RESULT(legA, 52, U16),
        RESULT(legB, 54, U16),
        RESULT(legDifference, 56, U16),
        RESULT(heightA, 58, U16),
        RESULT(dBToThresholdA, 60, Fixed),
        RESULT(heightB, 64, U16),
        RESULT(dBToThresholdB, 66, Fixed),
        RESULT(unshown29To32[0], 70, U16),
        RESULT(unshown29To32[1], 72, U16),
        RESULT(unshown29To32[2], 74, U16),
        RESULT(unshown29To32[3], 76, U16),
        RESULT(dBToDac, 78, Fixed),
        RESULT(dBToCurveA, 82, Fixed),
        RESULT(dBToCurveB, 86, Fixed),
        RESULT(reflectorSizeA, 90, Fixed),
        RESULT(reflectorSizeB, 94, Fixed),
        RESULT(heightToCurveA, 98, U16),
        RESULT(heightToCurveB, 100, U16),
        RESULT(dBToReferenceA, 102, Fixed),
        RESULT(dBToReferenceB, 106, Fixed),
    };
    return places;
}
#undef RESULT

// The two screen geometries: header text of lines x length bytes, trace points.
struct FileGeometry {
    int headerLines;
    int headerLineLength;
    int tracePoints;
    int setSize;
    int wavSize;
    int noteLines;
    int noteLineLength;
    int thicknessFixedSize; // a thickness file without readings
    int frameSize;          // one frame of a recording
    int headerSize() const { return headerLines * headerLineLength; }
    int traceOffset() const { return headerSize() + 768; }
    int resultOffset() const { return traceOffset() + 12 * tracePoints; }
};
constexpr FileGeometry SmallScreen{ 7, 36, 220, 1020, 3770, 5, 36, 1238, 990 };
constexpr FileGeometry LargeScreen{ 11, 51, 440, 1329, 6719, 7, 51, 1724, 1870 };

// ---- The values put in the file -----------------------------------------------

// Each place gets a value of its own, made from its offset, so a field read
// from a neighbour's bytes shows a neighbour's number. Parameter values are
// chosen so that the millimetre display form keeps them unchanged.
double ParameterValue(int offset, Coding coding)
{
    return coding == Coding::U16 ? 10000 + offset : offset + 0.5;
}
// Result values are negative fixed-point numbers, so the sign word is exercised too.
double ResultValue(int offset, Coding coding)
{
    return coding == Coding::U16 ? 20000 + offset : -(offset + 0.25);
}

// Status words: bit 0 expand gate, 2 reference gain, 4, 6, 7 base curve, 8 DGS; bit 15 (inch) clear.
constexpr quint16 StatusWord1 = 0x01D5;
// Bit 0 pulse mode, bit 5, gate A alarm 2 (bits 10..11), gate B alarm 1 (bits 12..13).
constexpr quint16 StatusWord2 = 0x1821;
// Leg marking 2 (bits 0..1), the choice in bits 2..3 is 1, probe direction (bit 4).
constexpr quint16 StatusWord3 = 0x0016;
// Lies over the last two words of the probe name; its whole part is a control byte that ends the name.
constexpr double DgsCurveOffset = 12.25;
constexpr qint32 InvalidMask = qint32(0x84210F0F);
const QByteArray ProbeName = QByteArrayLiteral("ABCDEFGHIJKL");

// Little-endian writing of the instrument's numbers, kept apart from the encoders.
void putU16(QByteArray& bytes, int at, quint32 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}
// 16.16 fixed point: the whole-part word first, then the fraction word.
void putFixed(QByteArray& bytes, int at, double value)
{
    const auto raw = static_cast<qint32>(std::lround(value * 65536));
    const auto bits = static_cast<quint32>(raw);
    putU16(bytes, at, bits >> 16);
    putU16(bytes, at + 2, bits & 0xFFFF);
}
// 32-bit: the low word first.
void putI32(QByteArray& bytes, int at, qint32 value)
{
    const auto bits = static_cast<quint32>(value);
    putU16(bytes, at, bits & 0xFFFF);
    putU16(bytes, at + 2, bits >> 16);
}
void Put(QByteArray& bytes, int at, Coding coding, double value)
{
    if (coding == Coding::U16)
        putU16(bytes, at, static_cast<quint32>(value));
    else
        putFixed(bytes, at, value);
}

int adjustStateAt(int i)
{
    return 14 + 2 * i;
}
int readingAt(int i)
{
    return 88 + 2 * i;
}
int dacOffsetAt(int i)
{
    return 244 + 4 * i;
}
int probeNameWordAt(int i)
{
    return 310 + 2 * i;
}
int bookkeepingAt(int i)
{
    return 384 + 2 * i;
}
int dacPointAt(int i)
{
    return 608 + 10 * i;
} // position, height at +4, gain at +6

QByteArray parameterBlockBytes()
{
    // Places the decoder does not read hold a filler, so reading one shows.
    QByteArray block(768, char(0xA5));
    putU16(block, 0, StatusWord1);
    putU16(block, 2, StatusWord2);
    putU16(block, 4, StatusWord3);
    for (const auto& place : parameterPlaces())
        Put(block, place.offset, place.coding, ParameterValue(place.offset, place.coding));
    for (int i = 0; i < 14; ++i)
        putU16(block, adjustStateAt(i), 10000 + adjustStateAt(i));
    for (int i = 0; i < 4; ++i)
        putU16(block, readingAt(i), 10000 + readingAt(i));
    for (int i = 0; i < 10; ++i)
        putFixed(block, dacOffsetAt(i), dacOffsetAt(i) + 0.5);
    // One character per word in the low byte; the high bytes hold something else.
    for (int i = 0; i < ProbeName.size(); ++i)
        putU16(block, probeNameWordAt(i), quint32(0x6000 + (i << 8)) | quint8(ProbeName[i]));
    putFixed(block, 334, DgsCurveOffset);
    for (int i = 0; i < 11; ++i)
        putU16(block, bookkeepingAt(i), 10000 + bookkeepingAt(i));
    for (int i = 0; i < 16; ++i) {
        putFixed(block, dacPointAt(i), dacPointAt(i) + 0.5);
        putU16(block, dacPointAt(i) + 4, 10000 + dacPointAt(i) + 4);
        putFixed(block, dacPointAt(i) + 6, dacPointAt(i) + 6 + 0.5);
    }
    return block;
}

QByteArray resultBlockBytes()
{
    QByteArray block(110, char(0xA5));
    putI32(block, 0, InvalidMask);
    for (const auto& place : resultPlaces())
        Put(block, place.offset, place.coding, ResultValue(place.offset, place.coding));
    return block;
}

QString headerLine(int line)
{
    return QStringLiteral("HEADER %1").arg(line);
}

QByteArray headerBytes(const FileGeometry& g)
{
    QByteArray header;
    for (int line = 1; line <= g.headerLines; ++line)
        header += headerLine(line).toLatin1().leftJustified(g.headerLineLength, ' ');
    return header;
}

quint16 traceSample(int k)
{
    return quint16(3 * k + 7);
}

QByteArray setFileBytes(const FileGeometry& g)
{
    return headerBytes(g) + parameterBlockBytes();
}

QByteArray wavFileBytes(const FileGeometry& g)
{
    QByteArray file = setFileBytes(g);
    QByteArray trace(4 * g.tracePoints, '\0');
    for (int k = 0; k < 2 * g.tracePoints; ++k)
        putU16(trace, 2 * k, traceSample(k));
    // The two fixed-point arrays the display does not read: a filler that no result holds.
    file += trace + QByteArray(8 * g.tracePoints, char(0x5A)) + resultBlockBytes();
    return file;
}

// A thickness file: the parameter set, the note lines, then the thickness
// section (S below): ten words at S, the row prefix at S + 20, row start at
// S + 24, row step at S + 26, the column suffix at S + 28, row length at
// S + 32, the layout flag at S + 34, the reading count at S + 36 and from
// S + 38 the readings, 5 bytes each: a fixed-point thickness and a byte of
// note flags.
constexpr int ThicknessReadingCount = 3;
const QByteArray RowPrefix = QByteArrayLiteral("PRE1");
const QByteArray ColumnSuffix = QByteArrayLiteral("SUF2");

QString noteLine(int j)
{
    return QStringLiteral("NOTE %1").arg(j + 1);
}
double thicknessValue(int i)
{
    return 38 + 5 * i + 0.25;
}
quint8 noteFlags(int i)
{
    return quint8(0x05 + 0x21 * i);
}

QByteArray thicknessFileBytes(const FileGeometry& g)
{
    QByteArray notes;
    for (int j = 0; j < g.noteLines; ++j)
        notes += noteLine(j).toLatin1().leftJustified(g.noteLineLength, ' ');
    QByteArray section(38 + 5 * ThicknessReadingCount, char(0xA5));
    for (int k = 0; k < 10; ++k)
        putU16(section, 2 * k, 10000 + 2 * k);
    section.replace(20, 4, RowPrefix);
    putU16(section, 24, 10024);
    putU16(section, 26, 10026);
    section.replace(28, 4, ColumnSuffix);
    putU16(section, 32, 10032);
    putU16(section, 34, 10034);
    putU16(section, 36, ThicknessReadingCount);
    for (int i = 0; i < ThicknessReadingCount; ++i) {
        putFixed(section, 38 + 5 * i, thicknessValue(i));
        section[38 + 5 * i + 4] = char(noteFlags(i));
    }
    return setFileBytes(g) + notes + section;
}

// A crawler run: no header text, no parameter block. The 14-byte header
// (total at 0, groups at 2, a third word at 4, the lower and upper limits at
// 6 and 10), then group records: count at 0, direction at 2, span at 4,
// period at 6, X and Y velocity at 8 and 10, sound velocity at 12, two bytes
// not read, and from 16 the fixed-point values.
constexpr int RunGroupCount = 2;
int runGroupValues(int group)
{
    return 2 + group;
}
// Each group's fields differ from the other group's, so reading the second
// group at the first one's place shows.
int runGroupField(int group, int offset)
{
    return 20000 + 1000 * group + offset;
}
double runGroupValue(int group, int i)
{
    return 100 * (group + 1) + 16 + 4 * i + 0.5;
}

QByteArray runFileBytes()
{
    QByteArray file(14, char(0xA5));
    putU16(file, 0, 10000);
    putU16(file, 2, RunGroupCount);
    putU16(file, 4, 10004);
    putFixed(file, 6, 6.5);
    putFixed(file, 10, 10.5);
    for (int group = 0; group < RunGroupCount; ++group) {
        const int count = runGroupValues(group);
        QByteArray record(16 + 4 * count, char(0xA5));
        putU16(record, 0, quint32(count));
        for (int offset = 2; offset <= 12; offset += 2)
            putU16(record, offset, quint32(runGroupField(group, offset)));
        for (int i = 0; i < count; ++i)
            putFixed(record, 16 + 4 * i, runGroupValue(group, i));
        file += record;
    }
    return file;
}

// A recording's frames file: one leading byte, frames of 4 x tracePoints + 110
// bytes from offset 1 (a waveform's trace, then its result block), one
// closing byte. Every frame has its own samples; only frame 1 carries the
// golden result block, the others a filler.
constexpr int RecordingFrameTotal = 3;
quint16 frameSample(int frame, int k)
{
    return quint16(1000 * frame + k);
}

QByteArray frameBytes(const FileGeometry& g, int frame)
{
    QByteArray bytes(4 * g.tracePoints, '\0');
    for (int k = 0; k < 2 * g.tracePoints; ++k)
        putU16(bytes, 2 * k, frameSample(frame, k));
    return bytes + (frame == 1 ? resultBlockBytes() : QByteArray(110, char(0x3C + frame)));
}

QByteArray recordingBytes(const FileGeometry& g)
{
    QByteArray file(1, char(0xA5));
    for (int frame = 0; frame < RecordingFrameTotal; ++frame)
        file += frameBytes(g, frame);
    return file + char(0x5A);
}

// ---- What the decoder must give back --------------------------------------------

// The names of the fields that differ from the values placed, with both values.
QStringList parameterMismatches(const InstrumentSettings& p)
{
    QStringList wrong;
    const auto check = [&](const QString& name, double got, double expected) {
        if (got != expected)
            wrong << QStringLiteral("%1: %2, expected %3").arg(name).arg(got, 0, 'f', 4).arg(expected, 0, 'f', 4);
    };
    check(QStringLiteral("StatusWord1"), p.statusWord1, StatusWord1);
    check(QStringLiteral("StatusWord2"), p.statusWord2, StatusWord2);
    check(QStringLiteral("StatusWord3"), p.statusWord3, StatusWord3);
    const struct {
        const char* name;
        int got;
        int expected;
    } flags[] = {
        { "ExpandGate", codeValue(p.expandGate), 1 },
        { "Expanded", p.expanded, 0 },
        { "UseReferenceGain", p.useReferenceGain, 1 },
        { "Word1Bit4", p.autoGain, 1 },
        { "Word1Bit6", p.thicknessAlarm, 1 },
        { "DrawBaseCurve", p.drawBaseCurve, 1 },
        { "DgsOn", p.dgsOn, 1 },
        { "InchUnit", p.inchUnit, 0 },
        { "PulseMode", codeValue(p.pulseMode), 1 },
        { "Word2Bit5", p.curvedSurface, 1 },
        { "GateAAlarm", codeValue(p.gateAAlarm), 2 },
        { "GateBAlarm", codeValue(p.gateBAlarm), 1 },
        { "LegMarking", codeValue(p.legMarking), 2 },
        { "Word3Bits2To3", codeValue(p.scanMode), 1 },
        { "ProbeDirection", codeValue(p.probeDirection), 1 },
        { "Word3Bit5", codeValue(p.scanRepeat), 0 },
    };
    for (const auto& flag : flags)
        check(QLatin1String(flag.name), flag.got, flag.expected);
    for (const auto& place : parameterPlaces())
        check(QLatin1String(place.name), place.decoded(p), ParameterValue(place.offset, place.coding));
    for (int i = 0; i < 14; ++i)
        check(QStringLiteral("AdjustStates[%1]").arg(i), p.adjustStates[i], 10000 + adjustStateAt(i));
    for (int i = 0; i < 4; ++i)
        check(QStringLiteral("Readings[%1]").arg(i), p.readings[i], 10000 + readingAt(i));
    for (int i = 0; i < 10; ++i)
        check(QStringLiteral("DacOffsets[%1]").arg(i), p.dacOffsets[i], dacOffsetAt(i) + 0.5);
    for (int i = 0; i < 11; ++i)
        check(QStringLiteral("FileBookkeeping[%1]").arg(i), p.fileBookkeeping[i], 10000 + bookkeepingAt(i));
    for (int i = 0; i < 16; ++i) {
        check(QStringLiteral("dacPoints[%1].position").arg(i), p.dacPoints[i].position, dacPointAt(i) + 0.5);
        check(QStringLiteral("dacPoints[%1].height").arg(i), p.dacPoints[i].height, 10000 + dacPointAt(i) + 4);
        check(QStringLiteral("dacPoints[%1].gain").arg(i), p.dacPoints[i].gain, dacPointAt(i) + 6.5);
    }
    check(QStringLiteral("DgsCurveOffset"), p.dgsCurveOffset, DgsCurveOffset);
    check(QStringLiteral("ProbeType"), codeValue(p.probeType), 1); // the angle is not 0
    if (p.probeName != QLatin1String(ProbeName))
        wrong << QStringLiteral("ProbeName: \"%1\"").arg(p.probeName);
    return wrong;
}

QStringList resultMismatches(const GateResults& r)
{
    QStringList wrong;
    if (r.invalidMask != InvalidMask)
        wrong << QStringLiteral("InvalidMask: %1").arg(quint32(r.invalidMask), 8, 16, QLatin1Char('0'));
    for (const auto& place : resultPlaces()) {
        const double expected = ResultValue(place.offset, place.coding);
        const double got = place.decoded(r);
        if (got != expected)
            wrong << QStringLiteral("%1: %2, expected %3").arg(QLatin1String(place.name)).arg(got).arg(expected);
    }
    return wrong;
}

QStringList headerMismatches(const std::array<QString, HeaderTextSlots>& lines, const FileGeometry& g)
{
    QStringList wrong;
    for (int line = 1; line <= g.headerLines; ++line) {
        if (lines[size_t(line - 1)].trimmed() != headerLine(line))
            wrong << QStringLiteral("header line %1: \"%2\"").arg(line).arg(lines[size_t(line - 1)]);
    }
    return wrong;
}

QStringList thicknessMismatches(const ThicknessRecord& t, const FileGeometry& g)
{
    QStringList wrong;
    const auto check = [&](const QString& name, double got, double expected) {
        if (got != expected)
            wrong << QStringLiteral("%1: %2, expected %3").arg(name).arg(got).arg(expected);
    };
    check(QStringLiteral("noteCount"), t.noteCount, g.noteLines);
    for (int j = 0; j < ThicknessNoteSlots; ++j) {
        const QString expected = j < g.noteLines ? noteLine(j).leftJustified(g.noteLineLength, ' ') : QString();
        if (t.notes[size_t(j)] != expected)
            wrong << QStringLiteral("note %1: \"%2\"").arg(j + 1).arg(t.notes[size_t(j)]);
    }
    for (int k = 0; k < 10; ++k)
        check(QStringLiteral("W%1").arg(k), t.words[size_t(k)], 10000 + 2 * k);
    if (t.rowPrefix != QLatin1String(RowPrefix))
        wrong << QStringLiteral("rowPrefix: \"%1\"").arg(t.rowPrefix);
    check(QStringLiteral("rowStart"), t.rowStart, 10024);
    check(QStringLiteral("rowStep"), t.rowStep, 10026);
    if (t.columnSuffix != QLatin1String(ColumnSuffix))
        wrong << QStringLiteral("columnSuffix: \"%1\"").arg(t.columnSuffix);
    check(QStringLiteral("rowLength"), t.rowLength, 10032);
    check(QStringLiteral("layoutFlag"), t.layoutFlag, 10034);
    check(QStringLiteral("valueCount"), t.valueCount, ThicknessReadingCount);
    check(QStringLiteral("readings"), t.readings.size(), ThicknessReadingCount);
    for (int i = 0; i < qMin<int>(ThicknessReadingCount, t.readings.size()); ++i) {
        check(QStringLiteral("reading %1").arg(i), t.readings[i].value, thicknessValue(i));
        check(QStringLiteral("note flags %1").arg(i), t.readings[i].noteFlags, noteFlags(i));
    }
    return wrong;
}

} // namespace

class TestGoldenFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometries_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("geometry");
        QTest::newRow("small screen, QMX80") << "QMX80" << 0;
        QTest::newRow("small screen, LOKA1120") << "LOKA1120" << 0;
        QTest::newRow("large screen, ZWT60") << "ZWT60" << 1;
        QTest::newRow("large screen, QMX50P") << "QMX50P" << 1;
    }

    void parameterSet_data() { geometries_data(); }
    void parameterSet()
    {
        QFETCH(QString, model);
        QFETCH(int, geometry);
        const FileGeometry& g = geometry == 0 ? SmallScreen : LargeScreen;
        const QByteArray file = setFileBytes(g);
        QCOMPARE(file.size(), g.setSize);

        CurrentRecords records;
        QString reason;
        QVERIFY2(decodeParameterSet(file, ModelNamed(model), records, &reason), qPrintable(reason));
        const QStringList wrong
            = headerMismatches(records.header.headerText, g) + parameterMismatches(records.storedSettings);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
        // In millimetres the values placed are also what the pages show.
        const QStringList shown = parameterMismatches(records.header.settings);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1String("; "))));
    }

    void waveform_data() { geometries_data(); }
    void waveform()
    {
        QFETCH(QString, model);
        QFETCH(int, geometry);
        const FileGeometry& g = geometry == 0 ? SmallScreen : LargeScreen;
        const QByteArray file = wavFileBytes(g);
        QCOMPARE(file.size(), g.wavSize);

        CurrentRecords records;
        QString reason;
        QVERIFY2(decodeWaveform(file, ModelNamed(model), records, &reason), qPrintable(reason));
        const QStringList wrong = headerMismatches(records.header.headerText, g)
            + parameterMismatches(records.storedSettings) + resultMismatches(records.results);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));

        QCOMPARE(records.trace.size(), 2 * g.tracePoints);
        for (int k = 0; k < 2 * g.tracePoints; ++k)
            QVERIFY2(records.trace[k] == traceSample(k), qPrintable(QStringLiteral("sample %1").arg(k)));
    }

    void thicknessFile_data() { geometries_data(); }
    void thicknessFile()
    {
        QFETCH(QString, model);
        QFETCH(int, geometry);
        const FileGeometry& g = geometry == 0 ? SmallScreen : LargeScreen;
        const QByteArray file = thicknessFileBytes(g);
        QCOMPARE(file.size(), g.thicknessFixedSize + 5 * ThicknessReadingCount);

        CurrentRecords records;
        QString reason;
        QVERIFY2(decodeThicknessFile(file, ModelNamed(model), records, &reason), qPrintable(reason));
        const QStringList wrong = headerMismatches(records.header.headerText, g)
            + parameterMismatches(records.storedSettings) + thicknessMismatches(records.thickness, g);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    void crawlerRun()
    {
        const QByteArray file = runFileBytes();
        AthHeader header;
        QVERIFY(decodeAthHeader(file, header));
        QCOMPARE(header.total, 10000);
        QCOMPARE(header.groups, RunGroupCount);
        QCOMPARE(header.word3, 10004);
        QCOMPARE(header.lowLimit, 6.5);
        QCOMPARE(header.highLimit, 10.5);

        const AthGroupList list = readAthGroups(file, header.groups);
        QVERIFY(!list.cut);
        QCOMPARE(list.groups.size(), RunGroupCount);
        for (int group = 0; group < RunGroupCount; ++group) {
            const AthGroup& g = list.groups[group];
            QCOMPARE(g.count, runGroupValues(group));
            QCOMPARE(g.direction, runGroupField(group, 2));
            QCOMPARE(g.span, runGroupField(group, 4));
            QCOMPARE(g.periodTenths, runGroupField(group, 6));
            QCOMPARE(g.xVelocity, runGroupField(group, 8));
            QCOMPARE(g.yVelocity, runGroupField(group, 10));
            QCOMPARE(g.soundVelocity, runGroupField(group, 12));
            QList<double> expected;
            for (int i = 0; i < g.count; ++i)
                expected << runGroupValue(group, i);
            QCOMPARE(g.values(), expected);
        }
    }

    void recordingFrame_data() { geometries_data(); }
    void recordingFrame()
    {
        QFETCH(QString, model);
        QFETCH(int, geometry);
        const FileGeometry& g = geometry == 0 ? SmallScreen : LargeScreen;
        const InstrumentModel instrument = ModelNamed(model);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("REC0SM01.REC"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(recordingBytes(g));
        out.close();

        RecordingFrames frames;
        QString reason;
        QCOMPARE(frames.open(path, instrument, &reason), RecordingOpen::Opened);
        QCOMPARE(frames.frameSize(), g.frameSize);
        QCOMPARE(frames.count(), qint64(RecordingFrameTotal));

        // Frame 1 shown over the recording's parameter set, as playback does.
        CurrentFile current;
        QVERIFY(current.assign(setFileBytes(g)));
        QVERIFY(placeRecordingFrame(current, frames.frame(1), instrument));
        const DecodedFile decoded = dispatchFile(path, current, instrument);
        QVERIFY2(decoded.ok, qPrintable(decoded.refusal));
        const QStringList wrong = headerMismatches(decoded.records.header.headerText, g)
            + parameterMismatches(decoded.records.storedSettings) + resultMismatches(decoded.records.results);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
        QCOMPARE(decoded.records.trace.size(), 2 * g.tracePoints);
        for (int k = 0; k < 2 * g.tracePoints; ++k)
            QVERIFY2(decoded.records.trace[k] == frameSample(1, k), qPrintable(QStringLiteral("sample %1").arg(k)));
    }
};

QTEST_APPLESS_MAIN(TestGoldenFiles)
#include "TestGoldenFiles.moc"
