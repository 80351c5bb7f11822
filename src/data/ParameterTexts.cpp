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
QString ProbeTypeText(int probeType, const MessageLookup& messages)
{
    return messageEntry({ Msg::ProbeStraightBeam, Msg::ProbeAngleBeam }, probeType, messages);
}
QString TxRxModeText(int mode, const MessageLookup& messages)
{
    return messageEntry({ Msg::TxRxSingle, Msg::TxRxDual, Msg::TxRxThrough }, mode, messages);
}
QString DetectionText(int detection, const MessageLookup& messages)
{
    return messageEntry(
        { Msg::DetectionFullWave, Msg::DetectionPositiveHalf, Msg::DetectionNegativeHalf, Msg::DetectionRf }, detection,
        messages);
}
QString GateLogicText(int logic, const MessageLookup& messages)
{
    return messageEntry(
        { Msg::GateLogicPositive, Msg::Off, Msg::GateLogicNegative, Msg::InterfaceTracking }, logic, messages);
}

QString FilterBandText(int filterIndex, const QString& modelName)
{
    static const QStringList bands
        = { QStringLiteral("2.0-20MHz"), QStringLiteral("0.5-5MHz"), QStringLiteral("0.2-1MHz"),
              QStringLiteral("1.2-20MHz"), QStringLiteral("1.4-5.4MHz"), QStringLiteral("0.5-1.7MHz") };
    // The LOKA1120 numbers its own three bands from 1; they are the last three of the table.
    const bool loka = modelName == QLatin1String("LOKA1120");
    const int index = loka ? filterIndex + 2 : filterIndex;
    if (index < (loka ? 3 : 0) || index >= bands.size())
        return QString::number(filterIndex);
    return bands[index];
}

QString GainStepText(const InstrumentSettings& p, int screenKind)
{
    static const QStringList steps = { QStringLiteral("0.0 dB"), QStringLiteral("0.2 dB"), QStringLiteral("0.5 dB"),
        QStringLiteral("1.0 dB"), QStringLiteral("2.0 dB"), QStringLiteral("6.0 dB"), QStringLiteral("12.0 dB"),
        QStringLiteral("0.0 dB"), QStringLiteral("0.1 dB"), QStringLiteral("0.5 dB"), QStringLiteral("1.0 dB"),
        QStringLiteral("2.0 dB"), QStringLiteral("6.0 dB") };
    // The index is stored as a fixed-point number; only a whole number names a step.
    const double stored = p.GainStepIndex;
    if (stored != std::trunc(stored) || stored < 0 || stored >= steps.size())
        return PlainNumber(stored);
    const int index = static_cast<int>(stored);
    const int userStepIndex = screenKind == 6 ? 6 : 7;
    if (index == userStepIndex)
        return PlainNumber(p.UserGainStep) + QStringLiteral(" dB");
    return steps[index];
}

QString VelocityText(const InstrumentSettings& p)
{
    return p.InchUnit ? FixedDecimals(p.Velocity, 4) : PlainNumber(p.Velocity);
}

namespace {

void fillHeaderPage(DisplayContent& d, const FileHeader& file, const InstrumentModel& model)
{
    for (int n = 1; n <= HeaderTextSlots; ++n) {
        QString text;
        if (n <= model.HeaderLines)
            text = QString::number(n) + QStringLiteral(" :") + file.HeaderText[n - 1].trimmed();
        d.texts.insert(QStringLiteral("cxLTitle") + QString::number(n), text);
    }
}

void fillParameterPage(DisplayContent& d, const InstrumentSettings& p, const Units& u, const MessageLookup& messages)
{
    auto set = [&](int n, const QString& text) { d.texts.insert(QStringLiteral("cxText") + QString::number(n), text); };
    const QString len = QStringLiteral(" ") + u.length;
    set(1, PlainNumber(p.Range) + len);
    set(2, VelocityText(p) + QStringLiteral(" ") + u.velocity);
    set(3, PlainNumber(p.Thickness) + len);
    set(4, ProbeTypeText(p.ProbeType, messages));
    set(5, PlainNumber(p.ProbeFrequency) + QStringLiteral(" MHz"));
    set(6, PlainNumber(p.ProbeAngle) + QStringLiteral(" DEC"));
    set(7, PlainNumber(p.ProbeSize) + len);
    set(8, PlainNumber(p.ProbeFront) + len);
    if (p.TcgDacMode != 0) {
        const QString dB = QStringLiteral(" dB");
        set(9, PlainNumber(p.TransferLoss) + dB);
        set(10, PlainNumber(p.DacOffsets[3]) + dB);
        set(11, PlainNumber(p.DacOffsets[2]) + dB);
        set(12, PlainNumber(p.DacOffsets[1]) + dB);
    }
    set(13, TxRxModeText(p.TxRxMode, messages));
    set(14, DetectionText(p.Detection, messages));
    set(15, PlainNumber(p.ProbeDelay) + QStringLiteral(" uS"));
    set(16, PlainNumber(p.DisplayDelay) + QStringLiteral(" uS"));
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
        q.Velocity = v;
        return VelocityText(q) + QStringLiteral(" ") + u.velocity;
    };
    auto num = [](double v) { return PlainNumber(v); };
    auto row = [&](int r, const QString& text) { rows[r] = text; };

    row(0, L(p.Range));
    row(1, V(p.Velocity));
    row(2, num(p.DisplayDelay) + QStringLiteral(" uS"));
    row(3, num(p.ProbeDelay) + QStringLiteral(" uS"));
    row(4, messageEntry({ Msg::PulseSpike, Msg::PulseSquareWave }, p.PulseMode, m));
    if (p.PulseMode == 0)
        row(5, messageEntry({ Msg::Low, Msg::Medium, Msg::High }, p.SpikeEnergy, m));
    if (p.PulseMode == 1) {
        row(6, num(p.SpikeVoltage) + QStringLiteral(" V"));
        row(7, num(p.SpikeWidth) + QStringLiteral(" nS"));
    }
    if (model.ScreenKind == 6)
        row(8, m(p.OutputImpedance != 0 ? Msg::Low : Msg::High));
    else
        row(8,
            textEntry({ QStringLiteral("50 Ohm"), QStringLiteral("75 Ohm"), QStringLiteral("150 Ohm"),
                          QStringLiteral("500 Ohm") },
                p.OutputImpedance));
    row(9, FilterBandText(p.FilterIndex, model.ModelName));
    row(10, DetectionText(p.Detection, m));
    row(11, TxRxModeText(p.TxRxMode, m));
    row(12, num(p.Reject) + percent);
    row(13, num(p.UserGainStep) + dB);
    row(14, GainStepText(p, model.ScreenKind));
    row(15, num(p.Gain) + dB);
    row(16, OnOffText(p.Word1Bit4, m));
    row(17, num(p.RepetitionRate));
    if (p.GateALogic != 1) {
        row(18, L(p.GateAStart));
        row(19, L(p.GateAWidth));
        row(20, num(p.GateAHeight) + percent);
    }
    if (p.GateBLogic != 1) {
        row(21, L(p.GateBStart));
        row(22, L(p.GateBWidth));
        row(23, num(p.GateBHeight) + percent);
    }
    if (p.GateIFLogic != 1) {
        row(24, L(p.GateIFStart));
        row(25, L(p.GateIFWidth));
        row(26, num(p.GateIFHeight) + percent);
    }
    const auto alarm = [&](int v) {
        return messageEntry({ Msg::NoAlarm, Msg::AlarmBuzzer, Msg::AlarmBuzzerAndLamp }, v, m);
    };
    const auto measure = [&](int v) {
        return messageEntry({ Msg::MeasureFromInitialPulse, Msg::MeasureFromInterfaceEcho, Msg::GateA }, v, m);
    };
    row(27, alarm(p.GateAAlarm));
    row(28, measure(p.GateAMeasure));
    row(29, alarm(p.GateBAlarm));
    row(30, measure(p.GateBMeasure));
    row(31, p.ExpandGate == 1 ? QStringLiteral("B") : QStringLiteral("A"));
    row(32, GateLogicText(p.GateALogic, m));
    row(33, GateLogicText(p.GateBLogic, m));
    row(34, GateLogicText(p.GateIFLogic, m));
    row(35, OnOffText(p.Word1Bit6, m));
    row(36, L(p.ThicknessLow));
    row(37, L(p.ThicknessHigh));
    const auto ttl = [&](int v) {
        return messageEntry({ Msg::Off, Msg::GateA, Msg::GateB, Msg::InterfaceGate, Msg::TtlDac }, v, m);
    };
    row(38, ttl(p.Ttl1Output));
    row(39, ttl(p.Ttl2Output));
    row(40, ttl(p.Ttl3Output));
    row(41,
        messageEntry({ Msg::AlarmModeGate, Msg::AlarmModeDac, Msg::AlarmBelowLowLimit, Msg::AlarmAboveHighLimit,
                         Msg::AlarmOutsideLimits, Msg::AlarmMultiEcho },
            p.AlarmMode, m));
    row(42, num(p.ProbeAngle) + QStringLiteral(" DEC"));
    // Four decimals: a tenth of a degree is 0.0017 rad, so the rounding hides nothing.
    row(43, num(std::round(p.ProbeAngle * PiSevenDecimals / 180 * 1e4) / 1e4));
    row(44, L(p.Thickness));
    row(45, L(p.ProbeFront));
    row(46, messageEntry({ Msg::SurfaceFlat, Msg::SurfaceCurved }, p.Word2Bit5, m));
    row(47, L(p.OuterDiameter));
    row(48, num(p.EchoGain) + dB);
    row(49, num(p.ReferenceGainValue) + dB);
    row(50, num(p.AttenuationGain) + dB);
    row(51, num(p.IndicationRating) + dB);
    row(52,
        p.TcgDacMode == 0       ? m(Msg::Off)
            : p.TcgDacMode == 1 ? QStringLiteral("TCG")
            : p.TcgDacMode == 2 ? QStringLiteral("DAC")
                                : QString::number(p.TcgDacMode));
    if (p.TcgDacMode != 0) {
        row(53, num(p.DacPointCount));
        row(54, OnOffText(p.DrawBaseCurve, m));
        row(55, QString());
        row(56, QString());
        row(57, num(p.DacOffsetNumber));
        row(58, num(p.DacOffsets[3]) + dB);
        row(59, num(p.DacOffsets[2]) + dB);
        row(60, num(p.DacOffsets[1]) + dB);
        row(61, num(p.MaterialAttenuation) + dBm);
        row(62, num(p.TransferLoss) + dB);
    }
    row(63, OnOffText(p.DgsOn, m));
    if (p.DgsOn)
        row(64, L(p.DgsCurveSize));
    row(65, num(p.ProbeNumber));
    row(66, p.ProbeName);
    row(67, num(p.ProbeFrequency) + QStringLiteral(" MHz"));
    row(68, L(p.ProbeSize));
    row(69, V(p.DelayBlockVelocity));
    if (p.DgsOn) {
        row(70,
            messageEntry({ Msg::ReflectorBackWall, Msg::ReflectorFlatBottomHole, Msg::ReflectorSideDrilledHole },
                p.ReflectorType, m));
        row(71, L(p.ReflectorSize));
        row(72, num(p.BlockAttenuation) + dBm);
        row(73, num(p.AmplitudeCorrection) + dB);
        row(74, num(p.WorkpieceAttenuation) + dBm);
        row(75, num(p.WorkpieceTransferLoss) + dB);
    }
    row(76, messageEntry({ Msg::Off, Msg::ScanByTime, Msg::ScanByEncoder, Msg::ScanContinuous }, p.Word3Bits2To3, m));
    row(77, L(p.ScanLength));
    row(78, num(p.ScanTime) + QStringLiteral(" S"));
    row(79, p.ProbeDirection == 1 ? QStringLiteral("<-") : QStringLiteral("->"));
    row(80, messageEntry({ Msg::ScanContinuous, Msg::ScanSinglePass }, p.Word3Bit5, m));
}

} // namespace

DisplayContent ShowParameters(const FileHeader& file, const InstrumentModel& model, const MessageLookup& messages)
{
    const InstrumentSettings& p = file.Params;
    const bool inch = p.InchUnit != 0;
    DisplayContent d = ClearDisplay(inch, messages);
    const Units units{ LengthUnitText(inch), VelocityUnitText(inch) };

    d.texts.insert(QStringLiteral("pnlFileName"), file.CurrentFileName);
    d.texts.insert(QStringLiteral("pnlTime"), QStringLiteral("%1-%2-%3").arg(p.Year + 2000).arg(p.Month).arg(p.Day));
    d.texts.insert(QStringLiteral("pnlExplain"), file.CurrentFileExplain);
    d.texts.insert(QStringLiteral("pProbeID"), p.ProbeName);
    fillHeaderPage(d, file, model);
    fillParameterPage(d, p, units, messages);
    fillAllParameters(d.allParameters, p, model, units, messages);
    return d;
}
