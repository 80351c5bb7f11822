#pragma once
#include "data/AthFile.h"
#include <QList>
#include <QString>
#include <QtGlobal>

#include "data/ThicknessRecord.h"

#include <array>

// The current data records that the decoders fill from an instrument file and
// that the display, the reports and the analysis read. Field names follow the
// instrument's own parameter names; values are as decoded (16-bit words become
// int, 16.16 fixed-point numbers become double rounded to hundredths), lengths
// and velocities already in the display unit chosen by `InchUnit`.

// One recorded DAC point: sound path (stored in millimetres; in inch units the
// display form follows the chart into inches), echo height in trace pixels
// and the gain in dB at which it was recorded.
struct DacPoint {
    double Position = 0;
    int Height = 0;
    double Gain = 0;
};

inline constexpr int DacPointSlots = 16;
inline constexpr int DacOffsetSlots = 10;

// The instrument's complete setting at the moment a file was saved: the
// 768-byte parameter block that opens every SET, WAV, REC and THK file.
struct InstrumentSettings {
    // Flags unpacked from the three status words (bit 0 least significant).
    quint8 ExpandGate = 0;       // word 1 bit 0: the gate the expanded view follows, 0 A, 1 B
    quint8 Expanded = 0;         // word 1 bit 1: expanded view on
    quint8 UseReferenceGain = 0; // word 1 bit 2: DGS evaluation uses ReferenceGain instead of Gain
    quint8 Word1Bit4 = 0;        // word 1 bit 4: a switch shown as off/on
    quint8 Word1Bit6 = 0;        // word 1 bit 6: a switch shown as off/on
    quint8 DrawBaseCurve = 0;    // word 1 bit 7: the DAC curve without offset is drawn
    quint8 DgsOn = 0;            // word 1 bit 8: DGS evaluation on
    quint8 InchUnit = 0;         // word 1 bit 15: lengths shown in inches
    quint8 PulseMode = 0;        // word 2 bit 0: 0 spike energy, 1 spike voltage and width
    quint8 Word2Bit5 = 0;        // word 2 bit 5: a two-way choice
    quint8 GateAAlarm = 0;       // word 2 bits 10..11
    quint8 GateBAlarm = 0;       // word 2 bits 12..13
    quint8 LegMarking = 0;       // word 3 bits 0..1: 2 stripes the trace background by skip legs
    quint8 Word3Bits2To3 = 0;    // word 3 bits 2..3: a four-way choice
    quint8 ProbeDirection = 0;   // word 3 bit 4: 1 "<-", 0 "->"
    quint8 Word3Bit5 = 0;        // word 3 bit 5: a two-way choice

    int StatusWord1 = 0;
    int StatusWord2 = 0;
    int StatusWord3 = 0;
    double ExpandStart = 0; // start of the expanded view (stored unit)
    double ExpandEnd = 0;
    std::array<int, 14> AdjustStates{}; // coarse/fine adjustment state of 14 parameters
    double Range = 0;                   // length
    double Velocity = 0;                // m/s, or in/us in inch units
    double DisplayDelay = 0;            // us
    double ProbeDelay = 0;              // us
    int AScanMode = 0;
    int GridMode = 0; // grid style 0..3
    int ColourScheme = 0;
    int MenuColour = 0;
    int BackgroundColour = 0;
    int GridColour = 0;
    int FineAdjustColour = 0;
    int TraceColour = 0;
    int Backlight = 0;
    int LanguageCode = 0;
    int Year = 0; // year of saving minus 2000
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    std::array<int, 4> Readings{};
    int FreezeMode = 0;
    int EnlargedReading = 0;
    int TransmitVoltage = 0;
    int TransmitWidth = 0;
    int OutputImpedance = 0;
    int SpikeEnergy = 0;
    int SpikeVoltage = 0; // V
    int SpikeWidth = 0;   // ns
    int FilterIndex = 0;
    int Detection = 0; // 3: radio-frequency display with two half-traces
    int TxRxMode = 0;
    int Reject = 0;         // %, compared with raw trace samples
    int RepetitionRate = 0; // same two bytes as AmplitudeMode
    int AmplitudeMode = 0;
    double UserGainStep = 0; // dB
    double GainStepIndex = 0;
    double Gain = 0; // dB
    double ReferenceGain = 0;
    double IncrementGain = 0;
    int ReferenceEchoHeight = 0;
    int AutoGainLevel = 0;
    int GateSelect = 0;
    double GateAStart = 0; // length
    double GateBStart = 0; // length
    double GateAWidth = 0; // length
    double GateBWidth = 0; // length
    int GateAHeight = 0;   // %
    int GateBHeight = 0;   // %
    int GateAMeasure = 0;
    int GateBMeasure = 0;
    int GateALogic = 0; // 1: gate off
    int GateBLogic = 0;
    double GateIFStart = 0; // interface gate, stored unit
    double GateIFWidth = 0;
    int GateIFHeight = 0;
    int GateIFLogic = 0;
    int Ttl1Output = 0;
    int Ttl2Output = 0;
    int Ttl3Output = 0;
    int AlarmMode = 0;
    double ThicknessLow = 0;  // length
    double ThicknessHigh = 0; // length
    double ProbeAngle = 0;    // degrees
    int ProbeType = 0;        // 1 when ProbeAngle is not 0 (angle probe), else 0
    double Thickness = 0;     // length
    double ProbeFront = 0;    // length
    double OuterDiameter = 0; // length
    double ThinBlock = 0;     // two-point calibration, lengths
    double ThickBlock = 0;
    double ThinMeasured = 0;
    double ThickMeasured = 0;
    int DacPointCount = 0; // 0..16
    int TcgDacMode = 0;    // 0 off, 1 TCG, 2 DAC
    int TcgStart = 0;      // these three share the same two bytes
    int DacStandard = 0;
    int DacOffsetCount = 0;
    int DacOffsetNumber = 0;
    std::array<double, DacOffsetSlots> DacOffsets{}; // dB; 1, 2, 3: assessment, sizing, rejection
    double MaterialAttenuation = 0;                  // dB/m
    double TransferLoss = 0;                         // dB
    int EditPointNumber = 0;
    double EditPointPosition = 0; // length
    int EditPointHeight = 0;
    double EditPointGain = 0;
    double DgsCurveSize = 0; // length
    int ProbeNumber = 0;
    QString ProbeName;         // low bytes of 14 words
    double DgsCurveOffset = 0; // dB; shares its bytes with the last two words of ProbeName
    int ProbeNameCursor = 0;
    double ProbeFrequency = 0;     // MHz
    double ProbeSize = 0;          // length
    double DelayBlockVelocity = 0; // velocity
    int DgsResultType = 0;
    int ReflectorType = 0;
    double ReflectorSize = 0;   // length
    double CalibrationPath = 0; // length
    int CalibrationHeight = 0;  // low 14 bits height, top 2 bits mode
    double CalibrationGain = 0;
    double BlockAttenuation = 0; // dB/m
    double AmplitudeCorrection = 0;
    double WorkpieceAttenuation = 0; // dB/m
    double WorkpieceTransferLoss = 0;
    std::array<int, 11> FileBookkeeping{};
    double ScanLength = 0; // length
    int ScanTime = 0;      // s
    int ProbeSpeed = 0;
    double TestPointDepth = 0;    // length
    double TestPointDistance = 0; // length
    double EchoGain = 0;          // dB in either unit
    double ReferenceGainValue = 0;
    double AttenuationGain = 0;
    double IndicationRating = 0;
    int Reserved = 0;
    double SupportVelocityCalibration = 0;
    int MultiEchoCount = 0;
    int MultiEchoCheck = 0;
    int DacCurveMode = 0; // 3 straight segments, 5 pure exponential, else exponential through the points
    std::array<DacPoint, DacPointSlots> DacPoints{};
};

inline constexpr int HeaderTextSlots = 11;

// What the program knows of the current file besides its trace and results:
// its name, its description from the instrument's directory, the header text
// lines and the parameter block (in display units), for any file kind.
struct FileHeader {
    QString CurrentFileName;                         // name, a dot and the three-letter kind
    std::array<QString, HeaderTextSlots> HeaderText; // lines 1..HeaderLines, untrimmed
    QString CurrentFileExplain;
    InstrumentSettings Params;
};

// The measurement results the instrument read from its gates, stored at the
// end of a waveform file. Lengths are in the file's display unit as stored.
// The comment after each field gives its result index (InvalidMask bit for
// most screen kinds).
struct GateResults {
    qint32 InvalidMask = 0;             // bit k set: result index k is not valid; index 33 is the mask itself
    double SA = 0;                      // 3 sound path in gate A
    double SB = 0;                      // 4
    double SBA = 0;                     // 5 path difference B - A
    double Unshown28 = 0;               // 28 not shown
    double DA = 0;                      // 6 depth in gate A
    double DB = 0;                      // 7
    double DBA = 0;                     // 8
    double PA = 0;                      // 9 projection distance A
    double PB = 0;                      // 10
    double PBA = 0;                     // 11
    double RA = 0;                      // 12 reduced projection A
    double RB = 0;                      // 13
    int LA = 0;                         // 14 skip leg in gate A
    int LB = 0;                         // 15
    int LBA = 0;                        // 16
    int AmpA = 0;                       // 1 echo height in gate A, %
    double DBtA = 0;                    // 17 dB to gate A threshold
    int AmpB = 0;                       // 2
    double DBtB = 0;                    // 18
    std::array<int, 4> Unshown29To32{}; // 29..32 not shown
    double DACr = 0;                    // 19 dB relative to the DAC curve
    double DBcA = 0;                    // 24 dB against the curve, gate A
    double DBcB = 0;                    // 25
    double ERSA = 0;                    // 26 equivalent reflector size, gate A
    double ERSB = 0;                    // 27
    int AmpCA = 0;                      // 22 height against the curve, gate A, %
    int AmpCB = 0;                      // 23
    double DBrA = 0;                    // 20 dB against the reference, gate A (also index 34)
    double DBrB = 0;                    // 21
};

// The trace: 2 x TracePoints echo heights in trace pixels. Entries
// TracePoints.. hold the second half-wave in radio-frequency display.
using TraceSampleList = QList<quint16>;

// Everything decoded from the current SET, WAV, REC or THK file.
struct CurrentRecords {
    FileHeader FileSet;
    // The same parameter block as stored, before the display-unit rules
    // (millimetres, m/s); the encoders take this form.
    InstrumentSettings StoredParams;
    // The thickness section of a THK file.
    ThicknessRecord thickness;
    TraceSampleList TraceSamples;
    GateResults Results;
    AthHeader crawlerRun; // the header of a crawler run (ATH)
};
