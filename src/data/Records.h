#pragma once
#include "data/AthFile.h"
#include <QList>
#include <QString>
#include <QtGlobal>

#include "data/ThicknessRecord.h"

#include <array>
#include <type_traits>

// The current data records that the decoders fill from an instrument file and
// that the display, the reports and the analysis read. Field names follow the
// instrument's own parameter names; values are as decoded (16-bit words become
// int, 16.16 fixed-point numbers become double rounded to hundredths), lengths
// and velocities already in the display unit chosen by `inchUnit`.

// ---- Coded fields ----------------------------------------------------------------
// The instrument stores a choice as a small number. Each enumeration names
// the values the instrument defines; a file may still hold any other number
// (a newer instrument, a damaged file), which is kept as read, shown as the
// number itself and written back unchanged.

// Rectification of the trace. In radio-frequency display the trace holds two
// half-waves drawn about the centre line.
enum class Detection : int { FullWave = 0, PositiveHalf = 1, NegativeHalf = 2, RadioFrequency = 3 };

// How the probe sends and receives. Through-transmission crosses the
// workpiece once, the other modes go there and back.
enum class TxRxMode : int { Single = 0, Dual = 1, ThroughTransmission = 2 };

// What a gate reacts to; a gate set Off is neither drawn nor evaluated.
enum class GateLogic : int { Positive = 0, Off = 1, Negative = 2, InterfaceTracking = 3 };

// Where a gate's start is counted from.
enum class GateMeasure : int { FromInitialPulse = 0, FromInterfaceEcho = 1, FromGateA = 2 };

// The alarm a gate sets off (two bits of status word 2).
enum class GateAlarm : quint8 { None = 0, Buzzer = 1, BuzzerAndLamp = 2 };

// What drives one of the three switching outputs.
enum class TtlOutput : int { Off = 0, GateA = 1, GateB = 2, InterfaceGate = 3, Dac = 4 };

// What the instrument's alarm watches.
enum class AlarmMode : int {
    Gate = 0,
    Dac = 1,
    BelowLowLimit = 2,
    AboveHighLimit = 3,
    OutsideLimits = 4,
    MultiEcho = 5,
};

// Distance-amplitude correction: off, as time-corrected gain (the trace is
// raised, the curve drawn flat) or as DAC curves over the trace.
enum class TcgDacMode : int { Off = 0, Tcg = 1, Dac = 2 };

// How the DAC curve joins its recorded points.
enum class DacCurveMode : int {
    ExponentialThroughPoints = 0, // every other value as well
    StraightSegments = 3,
    PureExponential = 5,
};

// The reflector of the DGS calibration echo.
enum class ReflectorType : int { BackWall = 0, FlatBottomHole = 1, SideDrilledHole = 2 };

// Derived when the block is read: an angle other than 0 means an angle-beam probe.
enum class ProbeType : int { StraightBeam = 0, AngleBeam = 1 };

// Filled draws every trace column from its height down; the outline joins the heights.
enum class AScanMode : int { Outline = 0 }; // any other value fills

// The transmitter pulse (status word 2 bit 0): a spike set by its energy, or
// a square wave set by voltage and width.
enum class PulseMode : quint8 { Spike = 0, SquareWave = 1 };

// Which gate the expanded view follows (status word 1 bit 0).
enum class ExpandGate : quint8 { A = 0, B = 1 };

// Marking of the skip legs of an angle probe (status word 3 bits 0..1).
enum class LegMarking : quint8 { None = 0, ColouredTrace = 1, StripedBackground = 2 };

// The probe's direction on the workpiece (status word 3 bit 4), shown as an arrow.
enum class ProbeDirection : quint8 { Forward = 0, Backward = 1 };

// How a scan is recorded (status word 3 bits 2..3).
enum class ScanMode : quint8 { Off = 0, ByTime = 1, ByEncoder = 2, Continuous = 3 };

// Whether a scan repeats or runs once (status word 3 bit 5).
enum class ScanRepeat : quint8 { Continuous = 0, SinglePass = 1 };

// The stored number of a coded field, for tables read by position and for writing.
template <typename Code>
requires std::is_enum_v<Code>
constexpr int codeValue(Code code)
{
    return static_cast<int>(code);
}

// One recorded DAC point: sound path (stored in millimetres; in inch units the
// display form follows the chart into inches), echo height in trace pixels
// and the gain in dB at which it was recorded.
struct DacPoint {
    double position = 0;
    int height = 0;
    double gain = 0;
};

inline constexpr int DacPointSlots = 16;
inline constexpr int DacOffsetSlots = 10;

// The instrument's complete setting at the moment a file was saved: the
// 768-byte parameter block that opens every SET, WAV, REC and THK file.
struct InstrumentSettings {
    // Flags unpacked from the three status words (bit 0 least significant).
    ExpandGate expandGate = ExpandGate::A;    // word 1 bit 0
    quint8 expanded = 0;                      // word 1 bit 1: expanded view on
    quint8 useReferenceGain = 0;              // word 1 bit 2: DGS evaluation uses referenceGain instead of gain
    quint8 autoGain = 0;                      // word 1 bit 4
    quint8 thicknessAlarm = 0;                // word 1 bit 6
    quint8 drawBaseCurve = 0;                 // word 1 bit 7: the DAC curve without offset is drawn
    quint8 dgsOn = 0;                         // word 1 bit 8: DGS evaluation on
    quint8 inchUnit = 0;                      // word 1 bit 15: lengths shown in inches
    PulseMode pulseMode = PulseMode::Spike;   // word 2 bit 0
    quint8 curvedSurface = 0;                 // word 2 bit 5: the test surface is curved (else flat)
    GateAlarm gateAAlarm = GateAlarm::None;   // word 2 bits 10..11
    GateAlarm gateBAlarm = GateAlarm::None;   // word 2 bits 12..13
    LegMarking legMarking = LegMarking::None; // word 3 bits 0..1
    ScanMode scanMode = ScanMode::Off;        // word 3 bits 2..3
    ProbeDirection probeDirection = ProbeDirection::Forward; // word 3 bit 4
    ScanRepeat scanRepeat = ScanRepeat::Continuous;          // word 3 bit 5

    int statusWord1 = 0;
    int statusWord2 = 0;
    int statusWord3 = 0;
    double expandStart = 0; // start of the expanded view (stored unit)
    double expandEnd = 0;
    std::array<int, 14> adjustStates{}; // coarse/fine adjustment state of 14 parameters
    double range = 0;                   // length
    double velocity = 0;                // m/s, or in/us in inch units
    double displayDelay = 0;            // us
    double probeDelay = 0;              // us
    AScanMode aScanMode = AScanMode::Outline;
    int gridMode = 0; // grid style 0..3
    int colourScheme = 0;
    int menuColour = 0;
    int backgroundColour = 0;
    int gridColour = 0;
    int fineAdjustColour = 0;
    int traceColour = 0;
    int backlight = 0;
    int languageCode = 0;
    int year = 0; // year of saving minus 2000
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::array<int, 4> readings{};
    int freezeMode = 0;
    int enlargedReading = 0;
    int transmitVoltage = 0;
    int transmitWidth = 0;
    int outputImpedance = 0;
    int spikeEnergy = 0;
    int spikeVoltage = 0; // V
    int spikeWidth = 0;   // ns
    int filterIndex = 0;
    Detection detection = Detection::FullWave;
    TxRxMode txRxMode = TxRxMode::Single;
    int reject = 0;         // %, compared with raw trace samples
    int repetitionRate = 0; // same two bytes as amplitudeMode
    int amplitudeMode = 0;
    double userGainStep = 0; // dB
    double gainStepIndex = 0;
    double gain = 0; // dB
    double referenceGain = 0;
    double incrementGain = 0;
    int referenceEchoHeight = 0;
    int autoGainLevel = 0;
    int gateSelect = 0;
    double gateAStart = 0; // length
    double gateBStart = 0; // length
    double gateAWidth = 0; // length
    double gateBWidth = 0; // length
    int gateAHeight = 0;   // %
    int gateBHeight = 0;   // %
    GateMeasure gateAMeasure = GateMeasure::FromInitialPulse;
    GateMeasure gateBMeasure = GateMeasure::FromInitialPulse;
    GateLogic gateALogic = GateLogic::Positive;
    GateLogic gateBLogic = GateLogic::Positive;
    double interfaceGateStart = 0; // stored unit
    double interfaceGateWidth = 0;
    int interfaceGateHeight = 0;
    GateLogic interfaceGateLogic = GateLogic::Positive;
    TtlOutput ttl1Output = TtlOutput::Off;
    TtlOutput ttl2Output = TtlOutput::Off;
    TtlOutput ttl3Output = TtlOutput::Off;
    AlarmMode alarmMode = AlarmMode::Gate;
    double thicknessLow = 0;  // length
    double thicknessHigh = 0; // length
    double probeAngle = 0;    // degrees
    ProbeType probeType = ProbeType::StraightBeam;
    double thickness = 0;     // length
    double probeFront = 0;    // length
    double outerDiameter = 0; // length
    double thinBlock = 0;     // two-point calibration, lengths
    double thickBlock = 0;
    double thinMeasured = 0;
    double thickMeasured = 0;
    int dacPointCount = 0; // 0..16
    TcgDacMode tcgDacMode = TcgDacMode::Off;
    int tcgStart = 0; // these three share the same two bytes
    int dacStandard = 0;
    int dacOffsetCount = 0;
    int dacOffsetNumber = 0;
    std::array<double, DacOffsetSlots> dacOffsets{}; // dB; 1, 2, 3: assessment, sizing, rejection
    double materialAttenuation = 0;                  // dB/m
    double transferLoss = 0;                         // dB
    int editPointNumber = 0;
    double editPointPosition = 0; // length
    int editPointHeight = 0;
    double editPointGain = 0;
    double dgsCurveSize = 0; // length
    int probeNumber = 0;
    QString probeName;         // low bytes of 14 words
    double dgsCurveOffset = 0; // dB; shares its bytes with the last two words of probeName
    int probeNameCursor = 0;
    double probeFrequency = 0;     // MHz
    double probeSize = 0;          // length
    double delayBlockVelocity = 0; // velocity
    int dgsResultType = 0;
    ReflectorType reflectorType = ReflectorType::BackWall;
    double reflectorSize = 0;   // length
    double calibrationPath = 0; // length
    int calibrationHeight = 0;  // low 14 bits height, top 2 bits mode
    double calibrationGain = 0;
    double blockAttenuation = 0; // dB/m
    double amplitudeCorrection = 0;
    double workpieceAttenuation = 0; // dB/m
    double workpieceTransferLoss = 0;
    std::array<int, 11> fileBookkeeping{};
    double scanLength = 0; // length
    int scanTime = 0;      // s
    int probeSpeed = 0;
    double testPointDepth = 0;    // length
    double testPointDistance = 0; // length
    double echoGain = 0;          // dB in either unit
    double referenceGainValue = 0;
    double attenuationGain = 0;
    double indicationRating = 0;
    int reserved = 0;
    double supportVelocityCalibration = 0;
    int multiEchoCount = 0;
    int multiEchoCheck = 0;
    DacCurveMode dacCurveMode = DacCurveMode::ExponentialThroughPoints;
    std::array<DacPoint, DacPointSlots> dacPoints{};
};

inline constexpr int HeaderTextSlots = 11;

// What the program knows of the current file besides its trace and results:
// its name, its description from the instrument's directory, the header text
// lines and the parameter block (in display units), for any file kind.
struct FileHeader {
    QString fileName;                                // name, a dot and the three-letter kind
    std::array<QString, HeaderTextSlots> headerText; // lines 1..headerLines, untrimmed
    QString description;
    InstrumentSettings settings;
};

// The measurement results the instrument read from its gates, stored at the
// end of a waveform file. Lengths are in the file's display unit as stored.
// The comment after each field gives its result index (invalidMask bit for
// most screen kinds).
struct GateResults {
    qint32 invalidMask = 0;             // bit k set: result index k is not valid; index 33 is the mask itself
    double soundPathA = 0;              // 3 sound path in gate A
    double soundPathB = 0;              // 4
    double soundPathDifference = 0;     // 5 path difference B - A
    double unshown28 = 0;               // 28 not shown
    double depthA = 0;                  // 6 depth in gate A
    double depthB = 0;                  // 7
    double depthDifference = 0;         // 8
    double projectionA = 0;             // 9 projection distance A
    double projectionB = 0;             // 10
    double projectionDifference = 0;    // 11
    double reducedProjectionA = 0;      // 12 reduced projection A
    double reducedProjectionB = 0;      // 13
    int legA = 0;                       // 14 skip leg in gate A
    int legB = 0;                       // 15
    int legDifference = 0;              // 16
    int heightA = 0;                    // 1 echo height in gate A, %
    double dBToThresholdA = 0;          // 17 dB to gate A threshold
    int heightB = 0;                    // 2
    double dBToThresholdB = 0;          // 18
    std::array<int, 4> unshown29To32{}; // 29..32 not shown
    double dBToDac = 0;                 // 19 dB relative to the DAC curve
    double dBToCurveA = 0;              // 24 dB against the curve, gate A
    double dBToCurveB = 0;              // 25
    double reflectorSizeA = 0;          // 26 equivalent reflector size, gate A
    double reflectorSizeB = 0;          // 27
    int heightToCurveA = 0;             // 22 height against the curve, gate A, %
    int heightToCurveB = 0;             // 23
    double dBToReferenceA = 0;          // 20 dB against the reference, gate A (also index 34)
    double dBToReferenceB = 0;          // 21
};

// The trace: 2 x tracePoints echo heights in trace pixels. Entries
// tracePoints.. hold the second half-wave in radio-frequency display.
using TraceSampleList = QList<quint16>;

// Everything decoded from the current SET, WAV, REC or THK file.
struct CurrentRecords {
    FileHeader header;
    // The same parameter block as stored, before the display-unit rules
    // (millimetres, m/s); the encoders take this form.
    InstrumentSettings storedSettings;
    // The thickness section of a THK file.
    ThicknessRecord thickness;
    TraceSampleList trace;
    GateResults results;
    AthHeader crawlerRun; // the header of a crawler run (ATH)
};
