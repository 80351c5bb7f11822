// Parameter sets and waveforms built byte by byte from the instrument's file
// layout, written out here a second time and on purpose apart from the
// decoder's field tables: a file made with the encoders cannot catch a wrong
// offset, because encoder and decoder read the same table. Every documented
// place of the parameter block and the result block holds its own value, and
// each decoded field is checked by name against the value put at its offset.
#include "TestSupport.h"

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
#field, offset, Coding::coding, [](const InstrumentSettings& p) -> double { return p.field; }                  \
    }

// The 768-byte block that follows the header text. The status words, the
// arrays, the probe name and the DAC points are placed separately below.
const QList<ParameterPlace>& ParameterPlaces()
{
    static const QList<ParameterPlace> places = {
        PARAMETER(ExpandStart, 6, Fixed),
        PARAMETER(ExpandEnd, 10, Fixed),
        PARAMETER(Range, 42, Fixed),
        PARAMETER(Velocity, 46, U16),
        PARAMETER(DisplayDelay, 48, Fixed),
        PARAMETER(ProbeDelay, 52, Fixed),
        PARAMETER(AScanMode, 56, U16),
        PARAMETER(GridMode, 58, U16),
        PARAMETER(ColourScheme, 60, U16),
        PARAMETER(MenuColour, 62, U16),
        PARAMETER(BackgroundColour, 64, U16),
        PARAMETER(GridColour, 66, U16),
        PARAMETER(FineAdjustColour, 68, U16),
        PARAMETER(TraceColour, 70, U16),
        PARAMETER(Backlight, 72, U16),
        PARAMETER(LanguageCode, 74, U16),
        PARAMETER(Year, 76, U16),
        PARAMETER(Month, 78, U16),
        PARAMETER(Day, 80, U16),
        PARAMETER(Hour, 82, U16),
        PARAMETER(Minute, 84, U16),
        PARAMETER(Second, 86, U16),
        PARAMETER(FreezeMode, 96, U16),
        PARAMETER(EnlargedReading, 98, U16),
        PARAMETER(TransmitVoltage, 100, U16),
        PARAMETER(TransmitWidth, 102, U16),
        PARAMETER(OutputImpedance, 104, U16),
        PARAMETER(SpikeEnergy, 106, U16),
        PARAMETER(SpikeVoltage, 108, U16),
        PARAMETER(SpikeWidth, 110, U16),
        PARAMETER(FilterIndex, 112, U16),
        PARAMETER(Detection, 114, U16),
        PARAMETER(TxRxMode, 116, U16),
        PARAMETER(Reject, 118, U16),
        // Two meanings of the same two bytes.
        PARAMETER(RepetitionRate, 120, U16),
        PARAMETER(AmplitudeMode, 120, U16),
        PARAMETER(UserGainStep, 122, Fixed),
        PARAMETER(GainStepIndex, 126, Fixed),
        PARAMETER(Gain, 130, Fixed),
        PARAMETER(ReferenceGain, 134, Fixed),
        PARAMETER(IncrementGain, 138, Fixed),
        PARAMETER(ReferenceEchoHeight, 142, U16),
        PARAMETER(AutoGainLevel, 144, U16),
        PARAMETER(GateSelect, 146, U16),
        // Gate starts first, then the widths: A and B interleaved.
        PARAMETER(GateAStart, 148, Fixed),
        PARAMETER(GateBStart, 152, Fixed),
        PARAMETER(GateAWidth, 156, Fixed),
        PARAMETER(GateBWidth, 160, Fixed),
        PARAMETER(GateAHeight, 164, U16),
        PARAMETER(GateBHeight, 166, U16),
        PARAMETER(GateAMeasure, 168, U16),
        PARAMETER(GateBMeasure, 170, U16),
        PARAMETER(GateALogic, 172, U16),
        PARAMETER(GateBLogic, 174, U16),
        PARAMETER(GateIFStart, 176, Fixed),
        PARAMETER(GateIFWidth, 180, Fixed),
        PARAMETER(GateIFHeight, 184, U16),
        PARAMETER(GateIFLogic, 186, U16),
        PARAMETER(Ttl1Output, 188, U16),
        PARAMETER(Ttl2Output, 190, U16),
        PARAMETER(Ttl3Output, 192, U16),
        PARAMETER(AlarmMode, 194, U16),
        PARAMETER(ThicknessLow, 196, Fixed),
        PARAMETER(ThicknessHigh, 200, Fixed),
        PARAMETER(ProbeAngle, 204, Fixed),
        PARAMETER(Thickness, 208, Fixed),
        PARAMETER(ProbeFront, 212, Fixed),
        PARAMETER(OuterDiameter, 216, Fixed),
        PARAMETER(ThinBlock, 220, Fixed),
        PARAMETER(ThickBlock, 224, Fixed),
        PARAMETER(ThinMeasured, 228, Fixed),
        PARAMETER(ThickMeasured, 232, Fixed),
        PARAMETER(DacPointCount, 236, U16),
        PARAMETER(TcgDacMode, 238, U16),
        // Three meanings of the same two bytes.
        PARAMETER(TcgStart, 240, U16),
        PARAMETER(DacStandard, 240, U16),
        PARAMETER(DacOffsetCount, 240, U16),
        PARAMETER(DacOffsetNumber, 242, U16),
        PARAMETER(MaterialAttenuation, 284, Fixed),
        PARAMETER(TransferLoss, 288, Fixed),
        PARAMETER(EditPointNumber, 292, U16),
        PARAMETER(EditPointPosition, 294, Fixed),
        PARAMETER(EditPointHeight, 298, U16),
        PARAMETER(EditPointGain, 300, Fixed),
        PARAMETER(DgsCurveSize, 304, Fixed),
        PARAMETER(ProbeNumber, 308, U16),
        PARAMETER(ProbeNameCursor, 338, U16),
        PARAMETER(ProbeFrequency, 340, Fixed),
        PARAMETER(ProbeSize, 344, Fixed),
        PARAMETER(DelayBlockVelocity, 348, U16),
        PARAMETER(DgsResultType, 350, U16),
        PARAMETER(ReflectorType, 352, U16),
        PARAMETER(ReflectorSize, 354, Fixed),
        PARAMETER(CalibrationPath, 358, Fixed),
        PARAMETER(CalibrationHeight, 362, U16),
        PARAMETER(CalibrationGain, 364, Fixed),
        PARAMETER(BlockAttenuation, 368, Fixed),
        PARAMETER(AmplitudeCorrection, 372, Fixed),
        PARAMETER(WorkpieceAttenuation, 376, Fixed),
        PARAMETER(WorkpieceTransferLoss, 380, Fixed),
        PARAMETER(ScanLength, 406, Fixed),
        PARAMETER(ScanTime, 410, U16),
        PARAMETER(ProbeSpeed, 412, U16),
        PARAMETER(TestPointDepth, 414, Fixed),
        PARAMETER(TestPointDistance, 418, Fixed),
        PARAMETER(EchoGain, 422, Fixed),
        PARAMETER(ReferenceGainValue, 426, Fixed),
        PARAMETER(AttenuationGain, 430, Fixed),
        PARAMETER(IndicationRating, 434, Fixed),
        PARAMETER(Reserved, 438, U16),
        PARAMETER(SupportVelocityCalibration, 440, Fixed),
        PARAMETER(MultiEchoCount, 556, U16),
        PARAMETER(MultiEchoCheck, 558, U16),
        PARAMETER(DacCurveMode, 572, U16),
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

// The 110-byte result block that ends a waveform file (InvalidMask, a 32-bit
// number at 0, is placed separately).
const QList<ResultPlace>& ResultPlaces()
{
    static const QList<ResultPlace> places = {
        RESULT(SA, 4, Fixed),
        RESULT(SB, 8, Fixed),
        RESULT(SBA, 12, Fixed),
        RESULT(Unshown28, 16, Fixed),
        RESULT(DA, 20, Fixed),
        RESULT(DB, 24, Fixed),
        RESULT(DBA, 28, Fixed),
        RESULT(PA, 32, Fixed),
        RESULT(PB, 36, Fixed),
        RESULT(PBA, 40, Fixed),
        RESULT(RA, 44, Fixed),
        RESULT(RB, 48, Fixed),
        RESULT(LA, 52, U16),
        RESULT(LB, 54, U16),
        RESULT(LBA, 56, U16),
        RESULT(AmpA, 58, U16),
        RESULT(DBtA, 60, Fixed),
        RESULT(AmpB, 64, U16),
        RESULT(DBtB, 66, Fixed),
        RESULT(Unshown29To32[0], 70, U16),
        RESULT(Unshown29To32[1], 72, U16),
        RESULT(Unshown29To32[2], 74, U16),
        RESULT(Unshown29To32[3], 76, U16),
        RESULT(DACr, 78, Fixed),
        RESULT(DBcA, 82, Fixed),
        RESULT(DBcB, 86, Fixed),
        RESULT(ERSA, 90, Fixed),
        RESULT(ERSB, 94, Fixed),
        RESULT(AmpCA, 98, U16),
        RESULT(AmpCB, 100, U16),
        RESULT(DBrA, 102, Fixed),
        RESULT(DBrB, 106, Fixed),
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
    int headerSize() const { return headerLines * headerLineLength; }
    int traceOffset() const { return headerSize() + 768; }
    int resultOffset() const { return traceOffset() + 12 * tracePoints; }
};
constexpr FileGeometry SmallScreen{ 7, 36, 220, 1020, 3770 };
constexpr FileGeometry LargeScreen{ 11, 51, 440, 1329, 6719 };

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
void PutU16(QByteArray& bytes, int at, quint32 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}
// 16.16 fixed point: the whole-part word first, then the fraction word.
void PutFixed(QByteArray& bytes, int at, double value)
{
    const auto raw = static_cast<qint32>(std::lround(value * 65536));
    const auto bits = static_cast<quint32>(raw);
    PutU16(bytes, at, bits >> 16);
    PutU16(bytes, at + 2, bits & 0xFFFF);
}
// 32-bit: the low word first.
void PutI32(QByteArray& bytes, int at, qint32 value)
{
    const auto bits = static_cast<quint32>(value);
    PutU16(bytes, at, bits & 0xFFFF);
    PutU16(bytes, at + 2, bits >> 16);
}
void Put(QByteArray& bytes, int at, Coding coding, double value)
{
    if (coding == Coding::U16)
        PutU16(bytes, at, static_cast<quint32>(value));
    else
        PutFixed(bytes, at, value);
}

int AdjustStateAt(int i)
{
    return 14 + 2 * i;
}
int ReadingAt(int i)
{
    return 88 + 2 * i;
}
int DacOffsetAt(int i)
{
    return 244 + 4 * i;
}
int ProbeNameWordAt(int i)
{
    return 310 + 2 * i;
}
int BookkeepingAt(int i)
{
    return 384 + 2 * i;
}
int DacPointAt(int i)
{
    return 608 + 10 * i;
} // position, height at +4, gain at +6

QByteArray ParameterBlockBytes()
{
    // Places the decoder does not read hold a filler, so reading one shows.
    QByteArray block(768, char(0xA5));
    PutU16(block, 0, StatusWord1);
    PutU16(block, 2, StatusWord2);
    PutU16(block, 4, StatusWord3);
    for (const auto& place : ParameterPlaces())
        Put(block, place.offset, place.coding, ParameterValue(place.offset, place.coding));
    for (int i = 0; i < 14; ++i)
        PutU16(block, AdjustStateAt(i), 10000 + AdjustStateAt(i));
    for (int i = 0; i < 4; ++i)
        PutU16(block, ReadingAt(i), 10000 + ReadingAt(i));
    for (int i = 0; i < 10; ++i)
        PutFixed(block, DacOffsetAt(i), DacOffsetAt(i) + 0.5);
    // One character per word in the low byte; the high bytes hold something else.
    for (int i = 0; i < ProbeName.size(); ++i)
        PutU16(block, ProbeNameWordAt(i), quint32(0x6000 + (i << 8)) | quint8(ProbeName[i]));
    PutFixed(block, 334, DgsCurveOffset);
    for (int i = 0; i < 11; ++i)
        PutU16(block, BookkeepingAt(i), 10000 + BookkeepingAt(i));
    for (int i = 0; i < 16; ++i) {
        PutFixed(block, DacPointAt(i), DacPointAt(i) + 0.5);
        PutU16(block, DacPointAt(i) + 4, 10000 + DacPointAt(i) + 4);
        PutFixed(block, DacPointAt(i) + 6, DacPointAt(i) + 6 + 0.5);
    }
    return block;
}

QByteArray ResultBlockBytes()
{
    QByteArray block(110, char(0xA5));
    PutI32(block, 0, InvalidMask);
    for (const auto& place : ResultPlaces())
        Put(block, place.offset, place.coding, ResultValue(place.offset, place.coding));
    return block;
}

QString HeaderLine(int line)
{
    return QStringLiteral("HEADER %1").arg(line);
}

QByteArray HeaderBytes(const FileGeometry& g)
{
    QByteArray header;
    for (int line = 1; line <= g.headerLines; ++line)
        header += HeaderLine(line).toLatin1().leftJustified(g.headerLineLength, ' ');
    return header;
}

quint16 TraceSample(int k)
{
    return quint16(3 * k + 7);
}

QByteArray SetFileBytes(const FileGeometry& g)
{
    return HeaderBytes(g) + ParameterBlockBytes();
}

QByteArray WavFileBytes(const FileGeometry& g)
{
    QByteArray file = SetFileBytes(g);
    QByteArray trace(4 * g.tracePoints, '\0');
    for (int k = 0; k < 2 * g.tracePoints; ++k)
        PutU16(trace, 2 * k, TraceSample(k));
    // The two fixed-point arrays the display does not read: a filler that no result holds.
    file += trace + QByteArray(8 * g.tracePoints, char(0x5A)) + ResultBlockBytes();
    return file;
}

// ---- What the decoder must give back --------------------------------------------

// The names of the fields that differ from the values placed, with both values.
QStringList ParameterMismatches(const InstrumentSettings& p)
{
    QStringList wrong;
    const auto check = [&](const QString& name, double got, double expected) {
        if (got != expected)
            wrong << QStringLiteral("%1: %2, expected %3").arg(name).arg(got, 0, 'f', 4).arg(expected, 0, 'f', 4);
    };
    check(QStringLiteral("StatusWord1"), p.StatusWord1, StatusWord1);
    check(QStringLiteral("StatusWord2"), p.StatusWord2, StatusWord2);
    check(QStringLiteral("StatusWord3"), p.StatusWord3, StatusWord3);
    const struct {
        const char* name;
        int got;
        int expected;
    } flags[] = {
        { "ExpandGate", p.ExpandGate, 1 },
        { "Expanded", p.Expanded, 0 },
        { "UseReferenceGain", p.UseReferenceGain, 1 },
        { "Word1Bit4", p.Word1Bit4, 1 },
        { "Word1Bit6", p.Word1Bit6, 1 },
        { "DrawBaseCurve", p.DrawBaseCurve, 1 },
        { "DgsOn", p.DgsOn, 1 },
        { "InchUnit", p.InchUnit, 0 },
        { "PulseMode", p.PulseMode, 1 },
        { "Word2Bit5", p.Word2Bit5, 1 },
        { "GateAAlarm", p.GateAAlarm, 2 },
        { "GateBAlarm", p.GateBAlarm, 1 },
        { "LegMarking", p.LegMarking, 2 },
        { "Word3Bits2To3", p.Word3Bits2To3, 1 },
        { "ProbeDirection", p.ProbeDirection, 1 },
        { "Word3Bit5", p.Word3Bit5, 0 },
    };
    for (const auto& flag : flags)
        check(QLatin1String(flag.name), flag.got, flag.expected);
    for (const auto& place : ParameterPlaces())
        check(QLatin1String(place.name), place.decoded(p), ParameterValue(place.offset, place.coding));
    for (int i = 0; i < 14; ++i)
        check(QStringLiteral("AdjustStates[%1]").arg(i), p.AdjustStates[i], 10000 + AdjustStateAt(i));
    for (int i = 0; i < 4; ++i)
        check(QStringLiteral("Readings[%1]").arg(i), p.Readings[i], 10000 + ReadingAt(i));
    for (int i = 0; i < 10; ++i)
        check(QStringLiteral("DacOffsets[%1]").arg(i), p.DacOffsets[i], DacOffsetAt(i) + 0.5);
    for (int i = 0; i < 11; ++i)
        check(QStringLiteral("FileBookkeeping[%1]").arg(i), p.FileBookkeeping[i], 10000 + BookkeepingAt(i));
    for (int i = 0; i < 16; ++i) {
        check(QStringLiteral("DacPoints[%1].Position").arg(i), p.DacPoints[i].Position, DacPointAt(i) + 0.5);
        check(QStringLiteral("DacPoints[%1].Height").arg(i), p.DacPoints[i].Height, 10000 + DacPointAt(i) + 4);
        check(QStringLiteral("DacPoints[%1].Gain").arg(i), p.DacPoints[i].Gain, DacPointAt(i) + 6.5);
    }
    check(QStringLiteral("DgsCurveOffset"), p.DgsCurveOffset, DgsCurveOffset);
    check(QStringLiteral("ProbeType"), p.ProbeType, 1); // the angle is not 0
    if (p.ProbeName != QLatin1String(ProbeName))
        wrong << QStringLiteral("ProbeName: \"%1\"").arg(p.ProbeName);
    return wrong;
}

QStringList ResultMismatches(const GateResults& r)
{
    QStringList wrong;
    if (r.InvalidMask != InvalidMask)
        wrong << QStringLiteral("InvalidMask: %1").arg(quint32(r.InvalidMask), 8, 16, QLatin1Char('0'));
    for (const auto& place : ResultPlaces()) {
        const double expected = ResultValue(place.offset, place.coding);
        const double got = place.decoded(r);
        if (got != expected)
            wrong << QStringLiteral("%1: %2, expected %3").arg(QLatin1String(place.name)).arg(got).arg(expected);
    }
    return wrong;
}

QStringList HeaderMismatches(const std::array<QString, HeaderTextSlots>& lines, const FileGeometry& g)
{
    QStringList wrong;
    for (int line = 1; line <= g.headerLines; ++line) {
        if (lines[size_t(line - 1)].trimmed() != HeaderLine(line))
            wrong << QStringLiteral("header line %1: \"%2\"").arg(line).arg(lines[size_t(line - 1)]);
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
        const QByteArray file = SetFileBytes(g);
        QCOMPARE(file.size(), g.setSize);

        CurrentRecords records;
        QString reason;
        QVERIFY2(DecodeParameterSet(file, ModelNamed(model), records, &reason), qPrintable(reason));
        const QStringList wrong
            = HeaderMismatches(records.FileSet.HeaderText, g) + ParameterMismatches(records.StoredParams);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
        // In millimetres the values placed are also what the pages show.
        const QStringList shown = ParameterMismatches(records.FileSet.Params);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1String("; "))));
    }

    void waveform_data() { geometries_data(); }
    void waveform()
    {
        QFETCH(QString, model);
        QFETCH(int, geometry);
        const FileGeometry& g = geometry == 0 ? SmallScreen : LargeScreen;
        const QByteArray file = WavFileBytes(g);
        QCOMPARE(file.size(), g.wavSize);

        CurrentRecords records;
        QString reason;
        QVERIFY2(DecodeWaveform(file, ModelNamed(model), records, &reason), qPrintable(reason));
        const QStringList wrong = HeaderMismatches(records.FileSet.HeaderText, g)
            + ParameterMismatches(records.StoredParams) + ResultMismatches(records.Results);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));

        QCOMPARE(records.TraceSamples.size(), 2 * g.tracePoints);
        for (int k = 0; k < 2 * g.tracePoints; ++k)
            QVERIFY2(records.TraceSamples[k] == TraceSample(k), qPrintable(QStringLiteral("sample %1").arg(k)));
    }
};

QTEST_APPLESS_MAIN(TestGoldenFiles)
#include "TestGoldenFiles.moc"
