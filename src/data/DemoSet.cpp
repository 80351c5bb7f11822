#include "data/DemoSet.h"
#include "data/RecordingFile.h"

#include "data/AthFile.h"

#include "config/ModelRegistry.h"
#include "config/TextCodec.h"
#include "data/Constants.h"
#include "data/ParameterSet.h"
#include "data/ThicknessFile.h"
#include "data/Waveform.h"

#include <algorithm>
#include <cmath>

namespace {

// Identifiers whose prefixes name a small-screen (QMX80) and a large-screen (ZWT60) instrument.
const QString SmallScreenId = QStringLiteral("U02012080001");
const QString LargeScreenId = QStringLiteral("U00312080001");

InstrumentModel modelFor(const QString& identifier)
{
    InstrumentModel model;
    selectModelForIdentifier(model, identifier);
    return model;
}

std::array<QString, HeaderTextSlots> headerText(const QString& workpiece, const QString& probe)
{
    return { QStringLiteral("工件名称: ") + workpiece, QStringLiteral("工件编号: WB-2024-017"),
        QStringLiteral("检测标准: NB/T 47013.3"), QStringLiteral("检测人员: 李明  UT-II"),
        QStringLiteral("探头: ") + probe, QStringLiteral("试块: CSK-IA / CSK-IIIA"), QStringLiteral("耦合剂: 机油"),
        QStringLiteral("检测面: 单面双侧"), QStringLiteral("扫查方式: 锯齿形扫查"),
        QStringLiteral("仪器校准: 2024-05-16"), QStringLiteral("备注: 演示数据") };
}

// The common part of every demonstration parameter set.
InstrumentSettings commonParameters(bool inch)
{
    InstrumentSettings p;
    p.inchUnit = inch ? 1 : 0;
    p.drawBaseCurve = 1;
    p.gateAAlarm = GateAlarm::Buzzer;
    p.legMarking = LegMarking::ColouredTrace;
    p.autoGain = 1;
    p.gridMode = 0;
    p.backgroundColour = 0;
    p.gridColour = 7;
    p.traceColour = 6;
    p.menuColour = 14;
    p.fineAdjustColour = 15;
    p.backlight = 3;
    p.year = 24;
    p.month = 5;
    p.day = 16;
    p.hour = 10;
    p.minute = 32;
    p.second = 7;
    p.readings = { 1, 2, 5, 9 };
    p.transmitVoltage = 1;
    p.transmitWidth = 2;
    p.outputImpedance = 1;
    p.spikeEnergy = 1;
    p.spikeVoltage = 400;
    p.spikeWidth = 100;
    p.filterIndex = 1;
    p.detection = Detection::FullWave;
    p.txRxMode = TxRxMode::Single;
    p.reject = 0;
    p.repetitionRate = 200;
    p.userGainStep = 0.5;
    p.gainStepIndex = 3;
    p.referenceGain = 40;
    p.incrementGain = 2.5;
    p.referenceEchoHeight = 80;
    p.autoGainLevel = 80;
    p.gateALogic = GateLogic::Positive;
    p.gateBLogic = GateLogic::Positive;
    p.interfaceGateLogic = GateLogic::Off;
    p.interfaceGateStart = 5;
    p.interfaceGateWidth = 10;
    p.interfaceGateHeight = 50;
    p.ttl1Output = TtlOutput::GateA;
    p.alarmMode = AlarmMode::Dac;
    p.echoGain = 6;
    p.referenceGainValue = 40;
    p.attenuationGain = 2;
    p.indicationRating = 0;
    return p;
}

// Angle probe, 60 degrees, 4 MHz, 9 x 9 mm crystal, on a 20 mm plate: one
// skip leg is 40 mm of sound path, so the 100 mm range shows two and a half legs.
InstrumentSettings angleProbeParameters(bool inch, int pixelsPerPercent)
{
    InstrumentSettings p = commonParameters(inch);
    p.range = 100;
    p.velocity = 3230;
    p.displayDelay = 0;
    p.probeDelay = 8.42;
    p.gain = 42.5;
    p.gateAStart = 35;
    p.gateAWidth = 20;
    p.gateAHeight = 40;
    p.gateBStart = 74;
    p.gateBWidth = 12;
    p.gateBHeight = 20;
    p.gateBMeasure = GateMeasure::FromInterfaceEcho;
    p.thicknessLow = 18;
    p.thicknessHigh = 22;
    p.probeAngle = 60;
    p.thickness = 20;
    p.probeFront = 12;
    p.probeSize = 9;
    p.probeFrequency = 4;
    p.probeNumber = 3;
    p.probeName = QStringLiteral("4P9x9A60");
    p.delayBlockVelocity = 2730;
    // One echo over the multi-echo alarm threshold.
    p.multiEchoCount = 1;
    p.multiEchoCheck = 1;
    // DAC recorded on the side-drilled holes of a reference block at depths 10..40 mm.
    p.tcgDacMode = TcgDacMode::Dac;
    p.dacCurveMode = DacCurveMode::ExponentialThroughPoints;
    p.dacPointCount = 4;
    p.dacOffsetCount = 3;
    p.dacOffsetNumber = 2;
    p.dacOffsets = { 0, -18, -12, -4, 0, 0, 0, 0, 0, 0 };
    p.transferLoss = 2;
    p.materialAttenuation = 0;
    const double paths[4] = { 20, 40, 60, 80 };
    const int percents[4] = { 80, 61, 47, 36 };
    for (int i = 0; i < 4; ++i)
        p.dacPoints[i] = { paths[i], percents[i] * pixelsPerPercent, 40 };
    return p;
}

// Straight-beam probe, 2.5 MHz, 20 mm crystal, on a 60 mm forging, DGS
// calibrated on the back wall for 2 mm disc reflectors.
InstrumentSettings straightProbeParameters(bool inch, int pixelsPerPercent)
{
    InstrumentSettings p = commonParameters(inch);
    p.legMarking = LegMarking::None;
    p.range = 150;
    p.velocity = 5920;
    p.displayDelay = 0;
    p.probeDelay = 0.52;
    p.gain = 46;
    p.gateAStart = 25;
    p.gateAWidth = 25;
    p.gateAHeight = 30;
    p.gateBStart = 55;
    p.gateBWidth = 12;
    p.gateBHeight = 50;
    p.thickness = 60;
    p.probeSize = 20;
    p.probeFrequency = 2.5;
    p.probeNumber = 1;
    p.probeName = QStringLiteral("2.5P20Z");
    p.delayBlockVelocity = 2730;
    p.dgsOn = 1;
    p.dgsCurveSize = 2;
    p.reflectorType = ReflectorType::SideDrilledHole;
    p.reflectorSize = 2;
    p.calibrationPath = 60;
    p.calibrationHeight = 80 * pixelsPerPercent; // mode 0 in the top two bits
    p.calibrationGain = 26;
    p.workpieceAttenuation = 10;
    p.blockAttenuation = 10;
    p.dgsCurveOffset = 0;
    // The single-echo alarm applies.
    p.multiEchoCount = 0;
    p.multiEchoCheck = 1;
    return p;
}

struct Echo {
    double path;    // mm
    double percent; // peak height
    double width;   // mm
};

// A rectified A-scan: echoes as bell-shaped pulses over a low grass of noise.
TraceSampleList synthesiseTrace(const InstrumentModel& model, double range, const QList<Echo>& echoes, quint32 seed)
{
    const int t = model.tracePoints;
    TraceSampleList samples(2 * t, 0);
    const double step = range / model.rangePoints;
    for (int i = 0; i < t; ++i) {
        const double x = i * step;
        seed = seed * 1664525u + 1013904223u;
        double percent = 1.0 + 2.5 * ((seed >> 8) & 0xFFFF) / 65535.0;
        for (const Echo& e : echoes) {
            const double d = (x - e.path) / e.width;
            percent = std::max(percent, e.percent * std::exp(-d * d) * (0.8 + 0.2 * std::cos(6 * d)));
        }
        samples[i] = static_cast<quint16>(std::lround(std::min(percent, 100.0) * model.pixelsPerPercent));
    }
    return samples;
}

// The instrument rounds its readings to hundredths of the unit.
double hundredths(double x)
{
    return std::round(x * 100) / 100;
}

// Results as the instrument stores them, lengths in the file's unit.
GateResults angleProbeResults(bool inch)
{
    const double u = inch ? MillimetresPerInch : 1;
    const double sin60 = std::sin(Pi / 3);
    GateResults r;
    // Flaw echo in gate A at 46 mm of sound path (second leg), corner echo in gate B at 80 mm.
    r.soundPathA = 46 / u;
    r.soundPathB = 80 / u;
    r.soundPathDifference = 34 / u;
    r.depthA = 17 / u;
    r.depthB = 0;
    r.depthDifference = -17 / u;
    r.projectionA = 46 * sin60 / u;
    r.projectionB = 80 * sin60 / u;
    r.projectionDifference = 34 * sin60 / u;
    r.reducedProjectionA = (46 * sin60 - 12) / u;
    r.reducedProjectionB = (80 * sin60 - 12) / u;
    r.legA = 2;
    r.legB = 2;
    r.legDifference = 0;
    r.heightA = 65;
    r.heightB = 30;
    r.dBToThresholdA = 4.2;
    r.dBToThresholdB = 3.5;
    r.dBToDac = 3.4;
    r.dBToCurveA = -0.6;
    r.dBToCurveB = -4.1;
    r.heightToCurveA = 61;
    r.heightToCurveB = 41;
    r.dBToReferenceA = 6.1;
    r.dBToReferenceB = -2.3;
    for (double* length :
        { &r.soundPathA, &r.soundPathB, &r.soundPathDifference, &r.depthA, &r.depthB, &r.depthDifference,
            &r.projectionA, &r.projectionB, &r.projectionDifference, &r.reducedProjectionA, &r.reducedProjectionB })
        *length = hundredths(*length);
    // No DGS on an angle probe: the equivalent reflector sizes are not measured.
    r.invalidMask = (1 << 0) | (1 << 26) | (1 << 27) | (1 << 28);
    return r;
}

GateResults straightProbeResults(bool inch)
{
    const double u = inch ? MillimetresPerInch : 1;
    GateResults r;
    r.soundPathA = 38 / u;
    r.depthA = 38 / u;
    r.soundPathB = 60 / u;
    r.depthB = 60 / u;
    r.soundPathDifference = 22 / u;
    r.depthDifference = 22 / u;
    r.heightA = 42;
    r.heightB = 80;
    r.dBToThresholdA = 2.9;
    r.dBToThresholdB = 4.1;
    r.reflectorSizeA = 2.4 / u;
    r.reflectorSizeB = 0;
    r.dBToReferenceA = -5.6;
    r.dBToReferenceB = 0;
    r.legA = 1;
    r.legB = 1;
    for (double* length : { &r.soundPathA, &r.soundPathB, &r.soundPathDifference, &r.depthA, &r.depthB,
             &r.depthDifference, &r.reflectorSizeA })
        *length = hundredths(*length);
    // A straight beam has no projection distances and no DAC here.
    for (int index : { 0, 9, 10, 11, 12, 13, 14, 15, 16, 19, 22, 23, 24, 25, 27, 28 })
        r.invalidMask |= 1 << index;
    return r;
}

QString demoName(const QString& stem, const char* kind)
{
    return stem + QLatin1Char('.') + QLatin1String(kind);
}

void addAngleProbeFiles(
    QList<DemoFile>& set, const QString& identifier, const QString& stem, bool inch, const QString& explain)
{
    const InstrumentModel model = modelFor(identifier);
    const InstrumentSettings p = angleProbeParameters(inch, model.pixelsPerPercent);
    const auto header = headerText(QStringLiteral("钢板对接焊缝 δ20"), QStringLiteral("4P9x9 60° (K1.73)"));
    set << DemoFile{ demoName(stem, "SET"), encodeSetFile(header, p, model), identifier, explain };

    WaveformContent wav;
    wav.header = header;
    wav.stored = p;
    // Initial pulse, the flaw in the second leg and the corner echoes at the end of each leg.
    wav.trace = synthesiseTrace(model, p.range,
        { { 0, 100, 2.2 }, { 40, 44, 1.4 }, { 46, 65, 1.2 }, { 80, 30, 1.5 }, { 104, 12, 1.6 } }, model.tracePoints);
    wav.results = angleProbeResults(inch);
    set << DemoFile{ demoName(stem, "WAV"), encodeWavFile(wav, model), identifier, explain };
}

// A crawler run over a tank wall: meandering passes up and down, `passes`
// of them, a span apart, each reading 5 mm further (25 mm/s, every 0.2 s).
// The wall is 10 mm thick with two corroded patches and a lamination that
// reads thick; the limits are 8 and 12 mm.
QByteArray crawlerRun(int passes, int readingsPerPass, int lastPassReadings, int span)
{
    AthHeader header;
    header.groups = passes;
    header.lowLimit = 8;
    header.highLimit = 12;
    QList<AthGroup> groups;
    double x = 0;
    for (int k = 0; k < passes; ++k) {
        const int count = k + 1 == passes ? lastPassReadings : readingsPerPass;
        const bool up = k % 2 == 0;
        QList<double> values;
        values.reserve(count);
        for (int i = 0; i < count; ++i) {
            const double y = (up ? i : count - 1 - i) * 5.0;
            // A gentle waviness of the plate, and a small deterministic scatter.
            double t = 10.0 + 0.25 * std::sin(x / 180.0) * std::cos(y / 240.0) + ((k * 131 + i * 71) % 17 - 8) * 0.01;
            // Two corroded patches, thinnest in their middle, sized to the run.
            const double r1 = std::min(160.0, count * 1.0), r2 = std::min(90.0, count * 0.6);
            const double d1 = std::hypot((x - span * passes * 0.3) / 1.6, y - count * 1.6);
            if (d1 < r1)
                t -= 2.6 * (1 - d1 / r1);
            const double d2 = std::hypot(x - span * passes * 0.7, (y - count * 3.4) / 2.0);
            if (d2 < r2)
                t -= 1.4 * (1 - d2 / r2);
            if (std::abs(x - span * passes * 0.55) < span * 1.5 && std::abs(y - count * 2.2) < 60)
                t = 12.6; // a lamination reflects early: the gauge reads the full path doubled back
            values << hundredths(t);
        }
        AthGroup g;
        g.count = count;
        g.direction = int(up ? CrawlerDirection::Up : CrawlerDirection::Down);
        g.span = span;
        g.periodTenths = 2;
        g.xVelocity = 25;
        g.yVelocity = 25;
        g.soundVelocity = 5920;
        g.valueBytes = encodeAthValues(values);
        groups << g;
        header.total += count;
        x += span;
    }
    return encodeAthFile(header, groups);
}

// A thickness gauge setting: a dual-element probe of 5 MHz on steel,
// reading the wall from the first back-wall echo.
InstrumentSettings thicknessGaugeParameters(double nominalWall)
{
    InstrumentSettings p = commonParameters(false);
    p.legMarking = LegMarking::None;
    p.range = 50;
    p.velocity = 5920;
    p.probeDelay = 1.18;
    p.gain = 38;
    p.txRxMode = TxRxMode::Dual;
    p.gateAStart = 2;
    p.gateAWidth = 40;
    p.gateAHeight = 30;
    p.gateBLogic = GateLogic::Off;
    p.thickness = nominalWall;
    p.thicknessLow = nominalWall * 0.8;
    p.thicknessHigh = nominalWall * 1.1;
    p.probeSize = 10;
    p.probeFrequency = 5;
    p.probeNumber = 5;
    p.probeName = QStringLiteral("5P10 FG");
    p.multiEchoCount = 0;
    p.multiEchoCheck = 1;
    return p;
}

// Readings round a nominal wall: a little scatter from the surface, and
// corrosion that takes up to `loss` off the wall around the reading `pit`.
QList<ThicknessReading> wallReadings(int count, double nominal, int pit, double loss, quint32 seed)
{
    QList<ThicknessReading> readings;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double scatter = (((seed >> 8) & 0xFFFF) / 65535.0 - 0.5) * 0.12;
        const double d = (i - pit) / 2.0;
        const double wall = nominal + scatter - loss * std::exp(-d * d);
        readings << ThicknessReading{ hundredths(wall), 0 };
    }
    return readings;
}

std::array<QString, HeaderTextSlots> thicknessHeader(const QString& workpiece, const QString& place)
{
    return { QStringLiteral("工件名称: ") + workpiece, QStringLiteral("工件编号: CR-2024-031"),
        QStringLiteral("检测标准: GB/T 11344"), QStringLiteral("检测人员: 王强  UT-II"),
        QStringLiteral("探头: 5P10 双晶"), QStringLiteral("部位: ") + place, QStringLiteral("耦合剂: 甘油"),
        QStringLiteral("表面: 除锈打磨"), QStringLiteral("声速: 5920 m/s"), QStringLiteral("仪器校准: 2024-05-16"),
        QStringLiteral("备注: 演示数据") };
}

// The notes of a thickness survey, as typed on the instrument.
ThicknessRecord surveyNotes(const InstrumentModel& model)
{
    ThicknessRecord t;
    const QString notes[7]
        = { QStringLiteral("点蚀"), QStringLiteral("焊缝附近"), QStringLiteral("复测"), QStringLiteral("涂层未除"),
              QStringLiteral("低于最小壁厚"), QStringLiteral("支座处"), QStringLiteral("保温层下") };
    for (int j = 0; j < model.noteLines && j < 7; ++j)
        t.notes[j] = notes[j];
    return t;
}

// A pipe run read point after point: sequential numbering from point 0x0101.
DemoFile sequentialThicknessFile(const QString& identifier)
{
    const InstrumentModel model = modelFor(identifier);
    ThicknessRecord t = surveyNotes(model);
    t.words = { 0, 0x101, 1, 0, 0, 0, 0, 0, 0, 0 };
    t.readings = wallReadings(40, 8.0, 23, 2.1, 11u);
    t.readings[22].noteFlags = 1 | 4;  // pitted, measured again
    t.readings[23].noteFlags = 1 | 16; // pitted, below the minimum wall
    t.readings[24].noteFlags = 1;
    t.readings[5].noteFlags = 2; // beside a weld
    return { QStringLiteral("PIPE0001.THK"),
        encodeThicknessFile(thicknessHeader(QStringLiteral("蒸汽管道 Φ219×8"), QStringLiteral("直管段 1 号")),
            thicknessGaugeParameters(8), t, model),
        identifier, QStringLiteral("管道壁厚 顺序编号 40 点（小屏）") };
}

// A tank shell read on a grid: rows and columns named by letters, six points a row.
DemoFile gridThicknessFile(const QString& identifier, const QString& name, const QString& explain)
{
    const InstrumentModel model = modelFor(identifier);
    ThicknessRecord t = surveyNotes(model);
    t.words = { 1, 0, 0, 1, 1, 5, 1, 6, 1, 0 };
    t.readings = wallReadings(30, 12.0, 15, 1.6, 29u);
    t.readings[15].noteFlags = 1 | 16;
    t.readings[14].noteFlags = 1;
    t.readings[0].noteFlags = 8; // coating left on
    return { name,
        encodeThicknessFile(thicknessHeader(QStringLiteral("储罐壁板 δ12"), QStringLiteral("第一圈板 东侧")),
            thicknessGaugeParameters(12), t, model),
        identifier, explain };
}

// An elbow read along its outer bend: the instrument's own numbering,
// "E" and the row number in steps of 2 from 10, then the point in the row.
DemoFile customThicknessFile(const QString& identifier)
{
    const InstrumentModel model = modelFor(identifier);
    ThicknessRecord t = surveyNotes(model);
    t.words = { 2, 0, 0, 0, 0, 0, 0, 0, 0, 4 };
    t.rowPrefix = QStringLiteral("E");
    t.rowStart = 10;
    t.rowStep = 2;
    t.columnSuffix = QStringLiteral("R");
    t.rowLength = 5;
    t.layoutFlag = 1;
    t.readings = wallReadings(20, 6.0, 12, 1.2, 47u);
    t.readings[12].noteFlags = 1 | 2;
    return { QStringLiteral("ELBW0001.THK"),
        encodeThicknessFile(thicknessHeader(QStringLiteral("弯头 Φ159×6"), QStringLiteral("外弯侧")),
            thicknessGaugeParameters(6), t, model),
        identifier, QStringLiteral("弯头壁厚 自定义编号 20 点（小屏）") };
}

} // namespace

// A recording of a probe moved along a weld: the flaw echo rises out of
// the grass, peaks and falls again while its sound path shortens, as the
// probe is pushed towards the flaw. Five frames a second.
void addRecording(
    QList<DemoFile>& set, const QString& identifier, const QString& stem, int frames, const QString& explain)
{
    const InstrumentModel model = modelFor(identifier);
    const InstrumentSettings p = angleProbeParameters(false, model.pixelsPerPercent);
    const auto header = headerText(QStringLiteral("钢板对接焊缝 δ20 扫查"), QStringLiteral("4P9x9 60° (K1.73)"));
    set << DemoFile{ demoName(stem, "SET"), encodeSetFile(header, p, model), identifier, explain };
    QList<QByteArray> frameBytes;
    for (int i = 0; i < frames; ++i) {
        const double t = frames > 1 ? double(i) / (frames - 1) : 0;
        const double path = 70 - 35 * t;
        const double height = 8 + 82 * std::exp(-std::pow((t - 0.55) / 0.18, 2));
        GateResults r = angleProbeResults(false);
        r.soundPathA = hundredths(path);
        r.depthA = hundredths(path * 0.5);
        r.projectionA = hundredths(path * std::sin(Pi / 3));
        r.heightA = static_cast<int>(std::lround(height));
        const TraceSampleList trace = synthesiseTrace(model, p.range,
            { { 0, 100, 2.2 }, { path, height, 1.2 }, { 80, 30, 1.5 } }, static_cast<quint32>(1000 + i));
        frameBytes << encodeTrace(trace, model.tracePoints) + encodeResults(r);
    }
    set << DemoFile{ demoName(stem, "REC"), encodeRecording(frameBytes), identifier, explain };
}

InstrumentSettings demonstrationCommonParameters()
{
    return commonParameters(false);
}

QList<DemoFile> demonstrationRecordings()
{
    QList<DemoFile> set;
    addRecording(set, SmallScreenId, QStringLiteral("REC0SM01"), 50, QStringLiteral("焊缝扫查录像 10 秒（小屏）"));
    addRecording(set, LargeScreenId, QStringLiteral("REC0LM01"), 75, QStringLiteral("焊缝扫查录像 15 秒（大屏）"));
    return set;
}

QList<DemoFile> demonstrationSet()
{
    QList<DemoFile> set;
    addAngleProbeFiles(
        set, SmallScreenId, QStringLiteral("A60SMM01"), false, QStringLiteral("斜探头60° 4MHz 钢板20mm（小屏，毫米）"));
    addAngleProbeFiles(
        set, SmallScreenId, QStringLiteral("A60SIN01"), true, QStringLiteral("斜探头60° 4MHz 钢板20mm（小屏，英寸）"));
    addAngleProbeFiles(
        set, LargeScreenId, QStringLiteral("A60LMM01"), false, QStringLiteral("斜探头60° 4MHz 钢板20mm（大屏，毫米）"));
    addAngleProbeFiles(
        set, LargeScreenId, QStringLiteral("A60LIN01"), true, QStringLiteral("斜探头60° 4MHz 钢板20mm（大屏，英寸）"));

    const InstrumentModel large = modelFor(LargeScreenId);
    WaveformContent dgs;
    dgs.header = headerText(QStringLiteral("锻件 δ60"), QStringLiteral("2.5P20Z 直探头"));
    dgs.stored = straightProbeParameters(false, large.pixelsPerPercent);
    dgs.trace = synthesiseTrace(
        large, dgs.stored.range, { { 0, 100, 3.0 }, { 38, 42, 1.3 }, { 60, 80, 1.5 }, { 120, 38, 1.8 } }, 77u);
    dgs.results = straightProbeResults(false);
    set << DemoFile{ QStringLiteral("DGS0LM01.WAV"), encodeWavFile(dgs, large), LargeScreenId,
        QStringLiteral("直探头2.5MHz 锻件60mm DGS（大屏，毫米）") };

    // Thickness surveys in the three numberings of the points.
    set << sequentialThicknessFile(SmallScreenId);
    set << gridThicknessFile(
        SmallScreenId, QStringLiteral("TANK0001.THK"), QStringLiteral("储罐壁厚 行列字母编号 30 点（小屏）"));
    set << customThicknessFile(SmallScreenId);
    set << gridThicknessFile(
        LargeScreenId, QStringLiteral("TANK0002.THK"), QStringLiteral("储罐壁厚 行列字母编号 30 点（大屏）"));
    // Two crawler runs; their note is the workpiece number the analysis files them under.
    set << DemoFile{ QStringLiteral("ZDHD0001.ATH"), crawlerRun(12, 60, 60, 30), SmallScreenId,
        QStringLiteral("T-101") };
    // 47 full passes of the instrument's 750 readings and one of 626: 35,876 values.
    set << DemoFile{ QStringLiteral("ZDHD0002.ATH"), crawlerRun(48, 750, 626, 30), SmallScreenId,
        QStringLiteral("T-102") };
    return set;
}
