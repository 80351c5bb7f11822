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
    if (index < 0 || index >= static_cast<int>(table.size()))
        return QString::number(index);
    return messages(*(table.begin() + index));
}

// The same for a coded field: its enumeration's values index the table.
template <typename Code>
requires std::is_enum_v<Code> QString messageEntry(
    std::initializer_list<Msg> table, Code code, const MessageLookup& messages)
{
    return messageEntry(table, CodeValue(code), messages);
}

QString textEntry(const QStringList& table, int index)
{
    if (index < 0 || index >= table.size())
        return QString::number(index);
    return table[index];
}

struct Units {
    QString length;
    QString velocity;
};

} // namespace

QString OnOffText(int flag, const MessageLookup& messages)
{
    return messageEntry({ Msg::Off, Msg::On }, flag, messages);
}
QString ProbeTypeText(ProbeType probeType, const MessageLookup& messages)
{
    return messageEntry({ Msg::ProbeStraightBeam, Msg::ProbeAngleBeam }, probeType, messages);
}
QString TxRxModeText(TxRxMode mode, const MessageLookup& messages)
{
    return messageEntry({ Msg::TxRxSingle, Msg::TxRxDual, Msg::TxRxThrough }, mode, messages);
}
QString DetectionText(Detection detection, const MessageLookup& messages)
{
    return messageEntry(
        { Msg::DetectionFullWave, Msg::DetectionPositiveHalf, Msg::DetectionNegativeHalf, Msg::DetectionRf }, detection,
        messages);
}
QString GateLogicText(GateLogic logic, const MessageLookup& messages)
{
    return messageEntry(
        { Msg::GateLogicPositive, Msg::Off, Msg::GateLogicNegative, Msg::InterfaceTracking }, logic, messages);
}

QString FilterBandText(int filterIndex, const InstrumentModel& model)
{
    static const QStringList bands
        = { QStringLiteral("2.0-20MHz"), QStringLiteral("0.5-5MHz"), QStringLiteral("0.2-1MHz"),
              QStringLiteral("1.2-20MHz"), QStringLiteral("1.4-5.4MHz"), QStringLiteral("0.5-1.7MHz") };
    // A model with its own three bands numbers them from 1; they are the last three of the table.
    const bool own = model.ownThreeFilterBands;
    const int index = own ? filterIndex + 2 : filterIndex;
    if (index < (own ? 3 : 0) || index >= bands.size())
        return QString::number(filterIndex);
    return bands[index];
}

QString GainStepText(const InstrumentSettings& p, const InstrumentModel& model)
{
    static const QStringList steps = { QStringLiteral("0.0 dB"), QStringLiteral("0.2 dB"), QStringLiteral("0.5 dB"),
        QStringLiteral("1.0 dB"), QStringLiteral("2.0 dB"), QStringLiteral("6.0 dB"), QStringLiteral("12.0 dB"),
        QStringLiteral("0.0 dB"), QStringLiteral("0.1 dB"), QStringLiteral("0.5 dB"), QStringLiteral("1.0 dB"),
        QStringLiteral("2.0 dB"), QStringLiteral("6.0 dB") };
    // The index is stored as a fixed-point number; only a whole number names a step.
    const double stored = p.gainStepIndex;
    if (stored != std::trunc(stored) || stored < 0 || stored >= steps.size())
        return PlainNumber(stored);
    const int index = static_cast<int>(stored);
    if (index == model.userGainStepIndex)
        return PlainNumber(p.userGainStep) + QStringLiteral(" dB");
    return steps[index];
}

QString VelocityText(const InstrumentSettings& p)
{
    return p.inchUnit ? FixedDecimals(p.velocity, 4) : PlainNumber(p.velocity);
}

namespace {

void fillHeaderPage(DisplayContent& d, const FileHeader& file, const InstrumentModel& model)
{
    for (int n = 1; n <= HeaderTextSlots; ++n) {
        QString text;
        if (n <= model.headerLines)
            text = QString::number(n) + QStringLiteral(" :") + file.headerText[n - 1].trimmed();
        d.texts.insert(QStringLiteral("cxLTitle") + QString::number(n), text);
    }
}

void fillParameterPage(DisplayContent& d, const InstrumentSettings& p, const Units& u, const MessageLookup& messages)
{
    auto set = [&](int n, const QString& text) { d.texts.insert(QStringLiteral("cxText") + QString::number(n), text); };
    const QString len = QStringLiteral(" ") + u.length;
    set(1, PlainNumber(p.range) + len);
    set(2, VelocityText(p) + QStringLiteral(" ") + u.velocity);
    set(3, PlainNumber(p.thickness) + len);
    set(4, ProbeTypeText(p.probeType, messages));
    set(5, PlainNumber(p.probeFrequency) + QStringLiteral(" MHz"));
    set(6, PlainNumber(p.probeAngle) + QStringLiteral(" DEC"));
    set(7, PlainNumber(p.probeSize) + len);
    set(8, PlainNumber(p.probeFront) + len);
    if (p.tcgDacMode != TcgDacMode::Off) {
        const QString dB = QStringLiteral(" dB");
        set(9, PlainNumber(p.transferLoss) + dB);
        set(10, PlainNumber(p.dacOffsets[3]) + dB);
        set(11, PlainNumber(p.dacOffsets[2]) + dB);
        set(12, PlainNumber(p.dacOffsets[1]) + dB);
    }
    set(13, TxRxModeText(p.txRxMode, messages));
    set(14, DetectionText(p.detection, messages));
    set(15, PlainNumber(p.probeDelay) + QStringLiteral(" uS"));
    set(16, PlainNumber(p.displayDelay) + QStringLiteral(" uS"));
}

void fillAllParameters(QStringList& rows, const InstrumentSettings& p, const InstrumentModel& model, const Units& u,
    const MessageLookup& m)
{
    const QString dB = QStringLiteral(" dB");
    const QString dBm = QStringLiteral(" dB/m");
    const QString percent = QStringLiteral(" %");
    auto L = [&](double v) { return PlainNumber(v) + QStringLiteral(" ") + u.length; };
    auto V = [&](double v) {
        InstrumentSettings q = p;
        q.velocity = v;
        return VelocityText(q) + QStringLiteral(" ") + u.velocity;
    };
    auto num = [](double v) { return PlainNumber(v); };
    auto row = [&](int r, const QString& text) { rows[r] = text; };

    row(0, L(p.range));
    row(1, V(p.velocity));
    row(2, num(p.displayDelay) + QStringLiteral(" uS"));
    row(3, num(p.probeDelay) + QStringLiteral(" uS"));
    row(4, messageEntry({ Msg::PulseSpike, Msg::PulseSquareWave }, p.pulseMode, m));
    if (p.pulseMode == PulseMode::Spike)
        row(5, messageEntry({ Msg::Low, Msg::Medium, Msg::High }, p.spikeEnergy, m));
    if (p.pulseMode == PulseMode::SquareWave) {
        row(6, num(p.spikeVoltage) + QStringLiteral(" V"));
        row(7, num(p.spikeWidth) + QStringLiteral(" nS"));
    }
    if (model.impedanceLowHigh)
        row(8, m(p.outputImpedance != 0 ? Msg::Low : Msg::High));
    else
        row(8,
            textEntry({ QStringLiteral("50 Ohm"), QStringLiteral("75 Ohm"), QStringLiteral("150 Ohm"),
                          QStringLiteral("500 Ohm") },
                p.outputImpedance));
    row(9, FilterBandText(p.filterIndex, model));
    row(10, DetectionText(p.detection, m));
    row(11, TxRxModeText(p.txRxMode, m));
    row(12, num(p.reject) + percent);
    row(13, num(p.userGainStep) + dB);
    row(14, GainStepText(p, model));
    row(15, num(p.gain) + dB);
    row(16, OnOffText(p.autoGain, m));
    row(17, num(p.repetitionRate));
    if (p.gateALogic != GateLogic::Off) {
        row(18, L(p.gateAStart));
        row(19, L(p.gateAWidth));
        row(20, num(p.gateAHeight) + percent);
    }
    if (p.gateBLogic != GateLogic::Off) {
        row(21, L(p.gateBStart));
        row(22, L(p.gateBWidth));
        row(23, num(p.gateBHeight) + percent);
    }
    if (p.interfaceGateLogic != GateLogic::Off) {
        row(24, L(p.interfaceGateStart));
        row(25, L(p.interfaceGateWidth));
        row(26, num(p.interfaceGateHeight) + percent);
    }
    const auto alarm = [&](GateAlarm v) {
        return messageEntry({ Msg::NoAlarm, Msg::AlarmBuzzer, Msg::AlarmBuzzerAndLamp }, v, m);
    };
    const auto measure = [&](GateMeasure v) {
        return messageEntry({ Msg::MeasureFromInitialPulse, Msg::MeasureFromInterfaceEcho, Msg::GateA }, v, m);
    };
    row(27, alarm(p.gateAAlarm));
    row(28, measure(p.gateAMeasure));
    row(29, alarm(p.gateBAlarm));
    row(30, measure(p.gateBMeasure));
    row(31, p.expandGate == ExpandGate::B ? QStringLiteral("B") : QStringLiteral("A"));
    row(32, GateLogicText(p.gateALogic, m));
    row(33, GateLogicText(p.gateBLogic, m));
    row(34, GateLogicText(p.interfaceGateLogic, m));
    row(35, OnOffText(p.thicknessAlarm, m));
    row(36, L(p.thicknessLow));
    row(37, L(p.thicknessHigh));
    const auto ttl = [&](TtlOutput v) {
        return messageEntry({ Msg::Off, Msg::GateA, Msg::GateB, Msg::InterfaceGate, Msg::TtlDac }, v, m);
    };
    row(38, ttl(p.ttl1Output));
    row(39, ttl(p.ttl2Output));
    row(40, ttl(p.ttl3Output));
    row(41,
        messageEntry({ Msg::AlarmModeGate, Msg::AlarmModeDac, Msg::AlarmBelowLowLimit, Msg::AlarmAboveHighLimit,
                         Msg::AlarmOutsideLimits, Msg::AlarmMultiEcho },
            p.alarmMode, m));
    row(42, num(p.probeAngle) + QStringLiteral(" DEC"));
    // Four decimals: a tenth of a degree is 0.0017 rad, so the rounding hides nothing.
    row(43, num(std::round(p.probeAngle * PiSevenDecimals / 180 * 1e4) / 1e4));
    row(44, L(p.thickness));
    row(45, L(p.probeFront));
    row(46, messageEntry({ Msg::SurfaceFlat, Msg::SurfaceCurved }, p.curvedSurface, m));
    row(47, L(p.outerDiameter));
    row(48, num(p.echoGain) + dB);
    row(49, num(p.referenceGainValue) + dB);
    row(50, num(p.attenuationGain) + dB);
    row(51, num(p.indicationRating) + dB);
    row(52,
        p.tcgDacMode == TcgDacMode::Off       ? m(Msg::Off)
            : p.tcgDacMode == TcgDacMode::Tcg ? QStringLiteral("TCG")
            : p.tcgDacMode == TcgDacMode::Dac ? QStringLiteral("DAC")
                                              : QString::number(CodeValue(p.tcgDacMode)));
    if (p.tcgDacMode != TcgDacMode::Off) {
        row(53, num(p.dacPointCount));
        row(54, OnOffText(p.drawBaseCurve, m));
        row(55, QString());
        row(56, QString());
        row(57, num(p.dacOffsetNumber));
        row(58, num(p.dacOffsets[3]) + dB);
        row(59, num(p.dacOffsets[2]) + dB);
        row(60, num(p.dacOffsets[1]) + dB);
        row(61, num(p.materialAttenuation) + dBm);
        row(62, num(p.transferLoss) + dB);
    }
    row(63, OnOffText(p.dgsOn, m));
    if (p.dgsOn)
        row(64, L(p.dgsCurveSize));
    row(65, num(p.probeNumber));
    row(66, p.probeName);
    row(67, num(p.probeFrequency) + QStringLiteral(" MHz"));
    row(68, L(p.probeSize));
    row(69, V(p.delayBlockVelocity));
    if (p.dgsOn) {
        row(70,
            messageEntry({ Msg::ReflectorBackWall, Msg::ReflectorFlatBottomHole, Msg::ReflectorSideDrilledHole },
                p.reflectorType, m));
        row(71, L(p.reflectorSize));
        row(72, num(p.blockAttenuation) + dBm);
        row(73, num(p.amplitudeCorrection) + dB);
        row(74, num(p.workpieceAttenuation) + dBm);
        row(75, num(p.workpieceTransferLoss) + dB);
    }
    row(76, messageEntry({ Msg::Off, Msg::ScanByTime, Msg::ScanByEncoder, Msg::ScanContinuous }, p.scanMode, m));
    row(77, L(p.scanLength));
    row(78, num(p.scanTime) + QStringLiteral(" S"));
    row(79, p.probeDirection == ProbeDirection::Backward ? QStringLiteral("<-") : QStringLiteral("->"));
    row(80, messageEntry({ Msg::ScanContinuous, Msg::ScanSinglePass }, p.scanRepeat, m));
}

} // namespace

DisplayContent ShowParameters(const FileHeader& file, const InstrumentModel& model, const MessageLookup& messages)
{
    const InstrumentSettings& p = file.settings;
    const bool inch = p.inchUnit != 0;
    DisplayContent d = ClearDisplay(inch, messages);
    const Units units{ LengthUnitText(inch), VelocityUnitText(inch) };

    d.texts.insert(QStringLiteral("pnlFileName"), file.fileName);
    d.texts.insert(QStringLiteral("pnlTime"), QStringLiteral("%1-%2-%3").arg(p.year + 2000).arg(p.month).arg(p.day));
    d.texts.insert(QStringLiteral("pnlExplain"), file.description);
    d.texts.insert(QStringLiteral("pProbeID"), p.probeName);
    fillHeaderPage(d, file, model);
    fillParameterPage(d, p, units, messages);
    fillAllParameters(d.allParameters, p, model, units, messages);
    return d;
}
