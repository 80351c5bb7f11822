/*
 * Turns a decoded parameter set into display text: the file panels, the numbered header lines, the
 * parameter page and the rows of the full parameter list. showParameters starts from ClearDisplay
 * and fills each part from file.settings, with length and velocity unit texts chosen by the
 * inchUnit flag. Coded values go through small tables, either message tables read through the
 * MessageLookup or fixed text lists, and an index outside its table shows as its number. Rows of
 * features that are switched off, such as unused gates, TCG/DAC, DGS or the settings of the other
 * pulse mode, are not written.
 */
#include "data/ParameterTexts.h"

#include "config/ModelRegistry.h"
#include "data/Constants.h"
#include "data/Dispatch.h"
#include "data/NumberText.h"
#include "data/ParameterSet.h"

#include <QStringList>

#include <cmath>
#include <initializer_list>

namespace {

// The message for a coded value: entry `index` of a table of messages, one
// per value of the field; a value beyond the table shows as its number.
QString messageEntry(std::initializer_list<Msg> table, int index, const MessageLookup& messages)
{
    // Both ends are checked: onOffText with flag 2 has a two-entry table and shows "2", and -1
    // shows "-1".
    if (index < 0 || index >= static_cast<int>(table.size()))
        return QString::number(index);
    // std::initializer_list has no operator[], so the entry is reached from begin().
    return messages(*(table.begin() + index));
}

// The same for a coded field: its enumeration's values index the table.
template <typename Code>
requires std::is_enum_v<Code> QString messageEntry(
    std::initializer_list<Msg> table, Code code, const MessageLookup& messages)
{
    // codeValue gives the enumerator's number, which then indexes the table under the same bounds
    // rule.
    return messageEntry(table, codeValue(code), messages);
}

// The same bounds rule for fixed texts that are not looked up in the message table.
QString textEntry(const QStringList& table, int index)
{
    if (index < 0 || index >= table.size())
        return QString::number(index);
    return table[index];
}

// The unit suffixes, chosen once per display from inchUnit and shared by the parameter page and
// the full list.
struct Units {
    QString length;
    QString velocity;
};

} // namespace

QString onOffText(int flag, const MessageLookup& messages)
{
    // 0 shows Off, 1 shows On, any other value its number.
    return messageEntry({ Msg::Off, Msg::On }, flag, messages);
}
QString probeTypeText(ProbeType probeType, const MessageLookup& messages)
{
    return messageEntry({ Msg::ProbeStraightBeam, Msg::ProbeAngleBeam }, probeType, messages);
}
QString txRxModeText(TxRxMode mode, const MessageLookup& messages)
{
    return messageEntry({ Msg::TxRxSingle, Msg::TxRxDual, Msg::TxRxThrough }, mode, messages);
}
QString detectionText(Detection detection, const MessageLookup& messages)
{
    return messageEntry(
        { Msg::DetectionFullWave, Msg::DetectionPositiveHalf, Msg::DetectionNegativeHalf, Msg::DetectionRf }, detection,
        messages);
}
QString gateLogicText(GateLogic logic, const MessageLookup& messages)
{
    // The second entry is the Off text, so a stored logic value of 1 reads as Off.
    return messageEntry(
        { Msg::GateLogicPositive, Msg::Off, Msg::GateLogicNegative, Msg::InterfaceTracking }, logic, messages);
}

QString filterBandText(int filterIndex, const InstrumentModel& model)
{
    static const QStringList bands
        = { QStringLiteral("2.0-20MHz"), QStringLiteral("0.5-5MHz"), QStringLiteral("0.2-1MHz"),
              QStringLiteral("1.2-20MHz"), QStringLiteral("1.4-5.4MHz"), QStringLiteral("0.5-1.7MHz") };
    // A model with its own three bands numbers them from 1; they are the last three of the table.
    const bool own = model.ownThreeFilterBands;
    // With own bands, filterIndex 1 gives index 3 ("1.2-20MHz") and 3 gives index 5
    // ("0.5-1.7MHz"); filterIndex 0 gives index 2, which is below 3, so it shows "0". Without own
    // bands, 0..5 index the table directly.
    const int index = own ? filterIndex + 2 : filterIndex;
    // The lower bound of 3 keeps a model with its own bands from showing any of the first three
    // bands.
    if (index < (own ? 3 : 0) || index >= bands.size())
        return QString::number(filterIndex);
    return bands[index];
}

QString gainStepText(const InstrumentSettings& p, const InstrumentModel& model)
{
    static const QStringList steps = { QStringLiteral("0.0 dB"), QStringLiteral("0.2 dB"), QStringLiteral("0.5 dB"),
        QStringLiteral("1.0 dB"), QStringLiteral("2.0 dB"), QStringLiteral("6.0 dB"), QStringLiteral("12.0 dB"),
        QStringLiteral("0.0 dB"), QStringLiteral("0.1 dB"), QStringLiteral("0.5 dB"), QStringLiteral("1.0 dB"),
        QStringLiteral("2.0 dB"), QStringLiteral("6.0 dB") };
    // The index is stored as a fixed-point number; only a whole number names a step.
    const double stored = p.gainStepIndex;
    // A value such as 2.5, a negative one, or a whole number of 13 or more shows as a plain number
    // instead of a step.
    if (stored != std::trunc(stored) || stored < 0 || stored >= steps.size())
        return plainNumber(stored);
    const int index = static_cast<int>(stored);
    // The model's user step replaces the table text: with userGainStep 3.5 it shows "3.5 dB".
    if (index == model.userGainStepIndex)
        return plainNumber(p.userGainStep) + QStringLiteral(" dB");
    return steps[index];
}

QString velocityText(const InstrumentSettings& p)
{
    // In inch units the velocity is already in in/us, where 5920 m/s is about 0.2331, so a fixed
    // four decimals keeps it readable.
    return p.inchUnit ? fixedDecimals(p.velocity, 4) : plainNumber(p.velocity);
}

namespace {

void fillHeaderPage(DisplayContent& d, const FileHeader& file, const InstrumentModel& model)
{
    // Every slot is written, so with headerLines 3 slots 1..3 read "1 :text" and the rest are set
    // empty.
    for (int n = 1; n <= HeaderTextSlots; ++n) {
        QString text;
        if (n <= model.headerLines)
            text = QString::number(n) + QStringLiteral(" :") + file.headerText[n - 1].trimmed();
        d.headerLines[static_cast<size_t>(n - 1)] = text;
    }
}

void fillParameterPage(ParameterPage& page, const InstrumentSettings& p, const Units& u, const MessageLookup& messages)
{
    // The leading space makes values read as "100 mm".
    const QString len = QStringLiteral(" ") + u.length;
    page.range = plainNumber(p.range) + len;
    page.velocity = velocityText(p) + QStringLiteral(" ") + u.velocity;
    page.thickness = plainNumber(p.thickness) + len;
    page.probeType = probeTypeText(p.probeType, messages);
    page.probeFrequency = plainNumber(p.probeFrequency) + QStringLiteral(" MHz");
    page.probeAngle = plainNumber(p.probeAngle) + QStringLiteral(" DEC");
    page.probeSize = plainNumber(p.probeSize) + len;
    page.probeFront = plainNumber(p.probeFront) + len;
    // Transfer correction and the DAC lines are filled only when TCG/DAC is on; dacOffsets 3, 2
    // and 1 are the rejection, sizing and assessment lines, and entry 0 is not shown.
    if (p.tcgDacMode != TcgDacMode::Off) {
        const QString dB = QStringLiteral(" dB");
        page.transferCorrection = plainNumber(p.transferLoss) + dB;
        page.rejectionLine = plainNumber(p.dacOffsets[3]) + dB;
        page.sizingLine = plainNumber(p.dacOffsets[2]) + dB;
        page.assessmentLine = plainNumber(p.dacOffsets[1]) + dB;
    }
    page.txRxMode = txRxModeText(p.txRxMode, messages);
    page.rectification = detectionText(p.detection, messages);
    page.probeDelay = plainNumber(p.probeDelay) + QStringLiteral(" uS");
    page.displayDelay = plainNumber(p.displayDelay) + QStringLiteral(" uS");
}

void fillAllParameters(QStringList& rows, const InstrumentSettings& p, const InstrumentModel& model, const Units& u,
    const MessageLookup& m)
{
    const QString dB = QStringLiteral(" dB");
    const QString dBm = QStringLiteral(" dB/m");
    const QString percent = QStringLiteral(" %");
    // V formats a copy of p so that velocityText still sees p.inchUnit while formatting another
    // velocity, such as the delay line's.
    auto L = [&](double v) { return plainNumber(v) + QStringLiteral(" ") + u.length; };
    auto V = [&](double v) {
        InstrumentSettings q = p;
        q.velocity = v;
        return velocityText(q) + QStringLiteral(" ") + u.velocity;
    };
    auto num = [](double v) { return plainNumber(v); };
    using R = ParameterRow;
    // Each row goes to its ParameterRow number in rows; rows not reached below stay as they were.
    auto row = [&](ParameterRow r, const QString& text) { rows[parameterRowNumber(r)] = text; };

    row(R::Range, L(p.range));
    row(R::Velocity, V(p.velocity));
    row(R::DisplayDelay, num(p.displayDelay) + QStringLiteral(" uS"));
    row(R::ProbeDelay, num(p.probeDelay) + QStringLiteral(" uS"));
    row(R::PulseMode, messageEntry({ Msg::PulseSpike, Msg::PulseSquareWave }, p.pulseMode, m));
    // Energy is shown only for a spike, voltage and width only for a square wave; any other pulse
    // mode writes none of the three.
    if (p.pulseMode == PulseMode::Spike)
        row(R::PulseEnergy, messageEntry({ Msg::Low, Msg::Medium, Msg::High }, p.spikeEnergy, m));
    if (p.pulseMode == PulseMode::SquareWave) {
        row(R::PulseVoltage, num(p.spikeVoltage) + QStringLiteral(" V"));
        row(R::PulseWidth, num(p.spikeWidth) + QStringLiteral(" nS"));
    }
    // These models store a flag: nonzero shows Low and zero High; other models index four ohm
    // values.
    if (model.impedanceLowHigh)
        row(R::OutputImpedance, m(p.outputImpedance != 0 ? Msg::Low : Msg::High));
    else
        row(R::OutputImpedance,
            textEntry({ QStringLiteral("50 Ohm"), QStringLiteral("75 Ohm"), QStringLiteral("150 Ohm"),
                          QStringLiteral("500 Ohm") },
                p.outputImpedance));
    row(R::FilterBand, filterBandText(p.filterIndex, model));
    row(R::Detection, detectionText(p.detection, m));
    row(R::TxRxMode, txRxModeText(p.txRxMode, m));
    row(R::Reject, num(p.reject) + percent);
    row(R::UserGainStep, num(p.userGainStep) + dB);
    row(R::GainStep, gainStepText(p, model));
    row(R::Gain, num(p.gain) + dB);
    row(R::AutoGain, onOffText(p.autoGain, m));
    row(R::RepetitionRate, num(p.repetitionRate));
    // Start, width and threshold of a gate are shown only when its logic is not Off, and the same
    // holds for gate B and the interface gate.
    if (p.gateALogic != GateLogic::Off) {
        row(R::GateAStart, L(p.gateAStart));
        row(R::GateAWidth, L(p.gateAWidth));
        row(R::GateAThreshold, num(p.gateAHeight) + percent);
    }
    if (p.gateBLogic != GateLogic::Off) {
        row(R::GateBStart, L(p.gateBStart));
        row(R::GateBWidth, L(p.gateBWidth));
        row(R::GateBThreshold, num(p.gateBHeight) + percent);
    }
    if (p.interfaceGateLogic != GateLogic::Off) {
        row(R::InterfaceGateStart, L(p.interfaceGateStart));
        row(R::InterfaceGateWidth, L(p.interfaceGateWidth));
        row(R::InterfaceGateThreshold, num(p.interfaceGateHeight) + percent);
    }
    const auto alarm = [&](GateAlarm v) {
        return messageEntry({ Msg::NoAlarm, Msg::AlarmBuzzer, Msg::AlarmBuzzerAndLamp }, v, m);
    };
    const auto measure = [&](GateMeasure v) {
        return messageEntry({ Msg::MeasureFromInitialPulse, Msg::MeasureFromInterfaceEcho, Msg::GateA }, v, m);
    };
    row(R::GateAAlarm, alarm(p.gateAAlarm));
    row(R::GateAMeasure, measure(p.gateAMeasure));
    row(R::GateBAlarm, alarm(p.gateBAlarm));
    row(R::GateBMeasure, measure(p.gateBMeasure));
    // Any value other than B shows A.
    row(R::ExpandGate, p.expandGate == ExpandGate::B ? QStringLiteral("B") : QStringLiteral("A"));
    row(R::GateALogic, gateLogicText(p.gateALogic, m));
    row(R::GateBLogic, gateLogicText(p.gateBLogic, m));
    row(R::InterfaceGateLogic, gateLogicText(p.interfaceGateLogic, m));
    row(R::ThicknessAlarm, onOffText(p.thicknessAlarm, m));
    row(R::ThicknessLowLimit, L(p.thicknessLow));
    row(R::ThicknessHighLimit, L(p.thicknessHigh));
    const auto ttl = [&](TtlOutput v) {
        return messageEntry({ Msg::Off, Msg::GateA, Msg::GateB, Msg::InterfaceGate, Msg::TtlDac }, v, m);
    };
    row(R::Ttl1Output, ttl(p.ttl1Output));
    row(R::Ttl2Output, ttl(p.ttl2Output));
    row(R::Ttl3Output, ttl(p.ttl3Output));
    row(R::AlarmMode,
        messageEntry({ Msg::AlarmModeGate, Msg::AlarmModeDac, Msg::AlarmBelowLowLimit, Msg::AlarmAboveHighLimit,
                         Msg::AlarmOutsideLimits, Msg::AlarmMultiEcho },
            p.alarmMode, m));
    // For example, 45 degrees shows "45 DEC" here and 0.7854 in the radians row.
    row(R::ProbeAngle, num(p.probeAngle) + QStringLiteral(" DEC"));
    // Four decimals: a tenth of a degree is 0.0017 rad, so the rounding hides nothing.
    row(R::ProbeAngleRadians, num(std::round(p.probeAngle * PiSevenDecimals / 180 * 1e4) / 1e4));
    row(R::WorkpieceThickness, L(p.thickness));
    row(R::ProbeFront, L(p.probeFront));
    row(R::TestSurface, messageEntry({ Msg::SurfaceFlat, Msg::SurfaceCurved }, p.curvedSurface, m));
    row(R::OuterDiameter, L(p.outerDiameter));
    row(R::EchoGain, num(p.echoGain) + dB);
    row(R::ReferenceGain, num(p.referenceGainValue) + dB);
    row(R::AttenuationGain, num(p.attenuationGain) + dB);
    row(R::IndicationRating, num(p.indicationRating) + dB);
    // A mode other than Off, TCG or DAC shows its number.
    row(R::TcgDacMode,
        p.tcgDacMode == TcgDacMode::Off       ? m(Msg::Off)
            : p.tcgDacMode == TcgDacMode::Tcg ? QStringLiteral("TCG")
            : p.tcgDacMode == TcgDacMode::Dac ? QStringLiteral("DAC")
                                              : QString::number(codeValue(p.tcgDacMode)));
    // The DAC rows use the same offset entries as the parameter page, with material attenuation in
    // dB/m.
    if (p.tcgDacMode != TcgDacMode::Off) {
        row(R::DacPointCount, num(p.dacPointCount));
        row(R::DacBaseCurve, onOffText(p.drawBaseCurve, m));
        row(R::DacStandard, QString());
        row(R::OffsetCurves, QString());
        row(R::SelectedOffsetCurve, num(p.dacOffsetNumber));
        row(R::RejectionLine, num(p.dacOffsets[3]) + dB);
        row(R::SizingLine, num(p.dacOffsets[2]) + dB);
        row(R::AssessmentLine, num(p.dacOffsets[1]) + dB);
        row(R::MaterialAttenuation, num(p.materialAttenuation) + dBm);
        row(R::TransferCorrection, num(p.transferLoss) + dB);
    }
    row(R::Dgs, onOffText(p.dgsOn, m));
    // The DGS reflector size and the reflector rows further down appear only when DGS is on.
    if (p.dgsOn)
        row(R::DgsReflectorSize, L(p.dgsCurveSize));
    row(R::ProbeNumber, num(p.probeNumber));
    row(R::ProbeName, p.probeName);
    row(R::ProbeFrequency, num(p.probeFrequency) + QStringLiteral(" MHz"));
    row(R::CrystalSize, L(p.probeSize));
    row(R::DelayLineVelocity, V(p.delayBlockVelocity));
    if (p.dgsOn) {
        row(R::ReflectorType,
            messageEntry({ Msg::ReflectorBackWall, Msg::ReflectorFlatBottomHole, Msg::ReflectorSideDrilledHole },
                p.reflectorType, m));
        row(R::ReflectorSize, L(p.reflectorSize));
        row(R::BlockAttenuation, num(p.blockAttenuation) + dBm);
        row(R::AmplitudeCorrection, num(p.amplitudeCorrection) + dB);
        row(R::WorkpieceAttenuation, num(p.workpieceAttenuation) + dBm);
        row(R::WorkpieceTransferLoss, num(p.workpieceTransferLoss) + dB);
    }
    row(R::ScanMode, messageEntry({ Msg::Off, Msg::ScanByTime, Msg::ScanByEncoder, Msg::ScanContinuous }, p.scanMode, m));
    row(R::ScanLength, L(p.scanLength));
    row(R::ScanTime, num(p.scanTime) + QStringLiteral(" S"));
    // Any direction other than Backward shows "->".
    row(R::ProbeDirection, p.probeDirection == ProbeDirection::Backward ? QStringLiteral("<-") : QStringLiteral("->"));
    row(R::ScanRepeat, messageEntry({ Msg::ScanContinuous, Msg::ScanSinglePass }, p.scanRepeat, m));
}

} // namespace

DisplayContent showParameters(const FileHeader& file, const InstrumentModel& model, const MessageLookup& messages)
{
    const InstrumentSettings& p = file.settings;
    // Any nonzero flag selects the inch unit texts.
    const bool inch = p.inchUnit != 0;
    DisplayContent d = ClearDisplay(inch, messages);
    const Units units{ lengthUnitText(inch), velocityUnitText(inch) };

    d.file.fileName = file.fileName;
    // The year is stored as an offset from 2000; month and day are not zero-padded.
    d.file.date = QStringLiteral("%1-%2-%3").arg(p.year + 2000).arg(p.month).arg(p.day);
    d.file.description = file.description;
    d.file.probeName = p.probeName;
    d.showsProbe = true;
    fillHeaderPage(d, file, model);
    fillParameterPage(d.parameters, p, units, messages);
    fillAllParameters(d.allParameters, p, model, units, messages);
    return d;
}
