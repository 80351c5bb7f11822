#pragma once
#include "data/ChartScale.h"
#include "data/DisplayContent.h"
#include "data/Records.h"

#include <QList>
#include <QPointF>

struct InstrumentModel;

// Distance-amplitude correction: the instrument records up to 16 echoes of
// one reflector at different sound paths; the program turns them into a
// reference curve (straight segments, or an exponential fit with or without
// the residuals through the points) and draws it with offset curves for
// assessment, sizing and rejection.

struct ExpFitResult {
    double a = 0;
    double b = 0;
};
// Least-squares fit of A = a x e^(b x P) over the points (P, A): a line
// through the natural logarithms. Amplitudes of 0 or less are taken as a
// tiny positive height and points all at one position give b = 0, so the
// result is always finite.
ExpFitResult ExpFit(const QList<QPointF>& points);

// The amplitude of each recorded point at the file's gain, in trace pixels:
// A_i = H_i x 10^((Gain - G_i - TransferLoss) / 20). Empty unless a DAC or
// TCG is set and at least two points are recorded.
QList<QPointF> dacAmplitudes(const InstrumentSettings& params);

// The curve through the DAC points.
class DacCurve {
public:
    explicit DacCurve(const InstrumentSettings& params);

    bool drawable() const { return m_points.size() > 1; }
    const QList<QPointF>& points() const { return m_points; }
    ExpFitResult fit() const { return m_fit; }
    double firstPosition() const;
    double lastPosition() const;
    // V(x) in trace pixels for P_0 <= x < P_(n-1), in the segment of the first
    // point at or before x. Outside every segment (at or beyond the last
    // point, between two points at one position) it keeps the value computed last.
    double value(double x);

private:
    QList<QPointF> m_points;
    QList<double> m_residuals;
    ExpFitResult m_fit;
    DacCurveMode m_mode = DacCurveMode::ExponentialThroughPoints;
    double m_last = 0;
};

// One curve to draw: k = 0 is the base curve, k = 1..9 the offset curves.
struct DacOffsetCurve {
    int index;
    double factor; // 10^(DacOffsets[k] / 20)
};
// Where the curves are drawn: the chart stops after the base curve in TCG
// mode unless the points are joined by straight segments; the instrument
// screen stops there in TCG mode whatever the curve shape.
enum class DacTarget { Chart, Screen };
// The curves to draw, at most one per chart series and offset slot (10).
QList<DacOffsetCurve> dacOffsetCurves(const InstrumentSettings& params, DacTarget target);

// DAC curves into Series9..Series18 of the chart, the names of the three
// DAC lines, and the DAC table. `scale` is the waveform chart's.
void drawDacChart(
    DisplayContent& display, const InstrumentSettings& params, const InstrumentModel& model, const ChartScale& scale);
