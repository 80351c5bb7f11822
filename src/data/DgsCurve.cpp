/*
 * Computes the distance-gain-size curve of the waveform chart from the parameter set.
 * dgsReferenceValue turns the calibration echo into a reference value by calibration mode and
 * reflector type. dgsChartPoints then walks the sound path in one-millimetre steps from the near
 * field or chart start, applying the distance law and the material attenuation. drawDgsChart
 * empties Series19, runs the walk in millimetres and converts each path to the display unit.
 */
#include "data/DgsCurve.h"

#include "config/ModelRegistry.h"
#include "data/Constants.h"
#include "data/Dispatch.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int CalibrationModeShift = 14;
constexpr int CalibrationHeightMask = (1 << CalibrationModeShift) - 1;
// Caps the one-millimetre walk, so a very large endMm cannot grow the list without bound.
constexpr int MaxDgsPoints = 20000;
// Keeps the gain exponent finite: at most 400/20 = 20, so the factor stays within 1e-20..1e20.
constexpr double LargestDecibels = 400;
constexpr int DgsSeries = 19;
} // namespace

// The path is in mm and s in dB per metre, hence the /1000. For example, s = 20 over 50 mm gives 1
// dB, a factor of 10^(1/20) ≈ 1.122.
double Attenuation(double s, double x1, double x0)
{
    return std::pow(10.0, ((x1 - x0) * s / 1000) / 20);
}

// Only five (mode, type) pairs have a formula. Mode 0 with back wall and mode 0 with side-drilled
// hole share one formula.
double dgsReferenceValue(int u, ReflectorType t, double D, double C, double a0, double lambda)
{
    if (u == 0 && t == ReflectorType::FlatBottomHole)
        return a0 * std::sqrt(D / (2 * C));
    if (u == 0 && (t == ReflectorType::BackWall || t == ReflectorType::SideDrilledHole))
        return a0 * D * D * PiSevenDecimals / (2 * lambda * C);
    if (u == 1 && t == ReflectorType::BackWall)
        return a0 * std::sqrt(2 * C / D);
    if (u == 1 && t == ReflectorType::SideDrilledHole)
        return std::sqrt(D / (2 * C)) * D * a0 * PiSevenDecimals / lambda;
    if (u == 2 && t == ReflectorType::FlatBottomHole)
        return std::sqrt(2 * C / D) * lambda * a0 / (PiSevenDecimals * D);
    return a0;
}

QList<QPointF> dgsChartPoints(const InstrumentSettings& p, int pixelsPerPercent, double startMm, double endMm)
{
    QList<QPointF> points;
    if (!p.dgsOn || pixelsPerPercent <= 0 || !std::isfinite(startMm) || !std::isfinite(endMm))
        return points;
    // Wavelength from m/s and the probe frequency: for example, 5920 / 1000 / 4 = 1.48.
    const double lambda = p.velocity / 1000 / p.probeFrequency;
    const double D = p.reflectorSize;
    const double C = p.calibrationPath;
    // The negated form !(x > 0) also rejects NaN.
    if (!(lambda > 0) || !std::isfinite(lambda) || !(D > 0) || !(C > 0))
        return points;
    // Near-field length D²/(4λ): a 10 mm crystal with λ = 1.48 gives about 16.9.
    const double nearField = p.probeSize * p.probeSize / 4 / lambda;

    // The dB above the calibration echo: the gain in use minus the calibration gain and the
    // transfer loss.
    const double g = (p.useReferenceGain ? p.referenceGain : p.gain) - p.calibrationGain - p.workpieceTransferLoss;
    const int height = p.calibrationHeight & CalibrationHeightMask;
    const double a0 = std::pow(10.0, std::clamp(g, -LargestDecibels, LargestDecibels) / 20) * height / pixelsPerPercent;
    const int u = (p.calibrationHeight >> CalibrationModeShift) & 3;
    if (u == 3)
        return points;
    const double r = dgsReferenceValue(u, p.reflectorType, D, C, a0, lambda);
    // Every mode other than through-transmission counts the attenuation twice.
    const double s = p.txRxMode == TxRxMode::ThroughTransmission ? p.workpieceAttenuation : 2 * p.workpieceAttenuation;
    const double x0 = startMm > nearField ? startMm : nearField;
    if (!(x0 > 0))
        return points;

    // Mode 1 follows a 3/2-power distance law with a square-root size ratio. The other modes
    // follow an inverse-square law with a squared size ratio. k rescales from reflector size D to
    // dgsCurveSize.
    const bool root = u == 1;
    const double k = root ? std::sqrt(p.dgsCurveSize / D) : std::pow(p.dgsCurveSize / D, 2);
    double B = (root ? std::sqrt(std::pow(C / x0, 3)) : std::pow(C / x0, 2)) * r / Attenuation(s, x0, 0);
    if (!std::isfinite(k) || !std::isfinite(B))
        return points;

    // Draws a flat line from 0 to x0 at the starting height, so the near field is not left blank.
    points << QPointF(0, B * k) << QPointF(x0, B * k);
    double x = x0;
    // Each step multiplies by the distance-law ratio and one millimetre of attenuation, so B is
    // updated incrementally rather than recomputed from C. The walk stops at endMm, at
    // MaxDgsPoints, or at the first non-finite value.
    for (int i = 0; x <= endMm && i < MaxDgsPoints; ++i, x += 1) {
        const double ratio = x / (x + 1);
        B *= root ? std::sqrt(ratio * ratio * ratio) : ratio * ratio;
        B /= Attenuation(s, x + 1, x);
        if (!std::isfinite(B * k))
            break;
        points << QPointF(x, B * k);
    }
    return points;
}

void drawDgsChart(DisplayContent& d, const InstrumentSettings& displayParams, const InstrumentSettings& storedParams,
    const InstrumentModel& model, const ChartScale& scale)
{
    // Cleared first, so a file with DGS off shows no curve left over from the file before.
    clearSeries(d.chart, DgsSeries, DgsSeries);
    if (!displayParams.dgsOn || !scale.usable())
        return;
    const bool inch = displayParams.inchUnit != 0;
    // In millimetres the shown (rounded) values are the instrument's; in
    // inches the stored millimetre values keep the arithmetic in one unit.
    const InstrumentSettings& mm = inch ? storedParams : displayParams;
    const double unit = inch ? MillimetresPerInch : 1;
    auto& series = d.chart.seriesNo(DgsSeries);
    // The chart bounds are in the display unit and are multiplied into millimetres (2 in → 50.8
    // mm). Each path is divided back, and heights are left as they are.
    for (const QPointF& pt : dgsChartPoints(mm, model.pixelsPerPercent, scale.start * unit, scale.end * unit))
        series.points << QPointF(pt.x() / unit, pt.y());
    series.visible = true;
}
