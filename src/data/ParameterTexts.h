#pragma once
#include "data/DisplayContent.h"
#include "data/Records.h"

struct InstrumentModel;

// The rows of the full parameter list, in the order the instruments list
// their settings; row r is named by message ParameterListFirstRow + r.
enum class ParameterRow : int {
    Range = 0,
    Velocity,
    DisplayDelay,
    ProbeDelay,
    PulseMode,
    PulseEnergy,
    PulseVoltage,
    PulseWidth,
    OutputImpedance,
    FilterBand,
    Detection,
    TxRxMode,
    Reject,
    UserGainStep,
    GainStep,
    Gain,
    AutoGain,
    RepetitionRate,
    GateAStart,
    GateAWidth,
    GateAThreshold,
    GateBStart,
    GateBWidth,
    GateBThreshold,
    InterfaceGateStart,
    InterfaceGateWidth,
    InterfaceGateThreshold,
    GateAAlarm,
    GateAMeasure,
    GateBAlarm,
    GateBMeasure,
    ExpandGate,
    GateALogic,
    GateBLogic,
    InterfaceGateLogic,
    ThicknessAlarm,
    ThicknessLowLimit,
    ThicknessHighLimit,
    Ttl1Output,
    Ttl2Output,
    Ttl3Output,
    AlarmMode,
    ProbeAngle,
    ProbeAngleRadians,
    WorkpieceThickness,
    ProbeFront,
    TestSurface,
    OuterDiameter,
    EchoGain,
    ReferenceGain,
    AttenuationGain,
    IndicationRating,
    TcgDacMode,
    DacPointCount,
    DacBaseCurve,
    DacStandard,
    OffsetCurves,
    SelectedOffsetCurve,
    RejectionLine,
    SizingLine,
    AssessmentLine,
    MaterialAttenuation,
    TransferCorrection,
    Dgs,
    DgsReflectorSize,
    ProbeNumber,
    ProbeName,
    ProbeFrequency,
    CrystalSize,
    DelayLineVelocity,
    ReflectorType,
    ReflectorSize,
    BlockAttenuation,
    AmplitudeCorrection,
    WorkpieceAttenuation,
    WorkpieceTransferLoss,
    ScanMode,
    ScanLength,
    ScanTime,
    ProbeDirection,
    ScanRepeat,
};
inline constexpr int parameterRowNumber(ParameterRow row)
{
    return static_cast<int>(row);
}

// The file panels, the file header page, the parameter page and the values
// of the full parameter list for the current parameter set.
// Starts from an emptied display, as every file does.
DisplayContent showParameters(const FileHeader& file, const InstrumentModel& model, const MessageLookup& messages);

// The text tables of the parameter display. An index outside its table
// shows the index itself, so a damaged or newer file still reads sensibly.
QString onOffText(int flag, const MessageLookup& messages);
QString probeTypeText(ProbeType probeType, const MessageLookup& messages);
QString txRxModeText(TxRxMode mode, const MessageLookup& messages);
QString detectionText(Detection detection, const MessageLookup& messages);
QString filterBandText(int filterIndex, const InstrumentModel& model);
QString gainStepText(const InstrumentSettings& p, const InstrumentModel& model);
QString gateLogicText(GateLogic logic, const MessageLookup& messages);
// The velocity as the parameter page shows it: "0.0000" in inch units, else a plain number.
QString velocityText(const InstrumentSettings& p);
