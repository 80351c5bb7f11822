#include "data/DacCurve.h"

#include "config/ModelRegistry.h"
#include "data/Constants.h"
#include "data/Dispatch.h"
#include "data/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr double SmallestAmplitude = 1e-6;
// dB factors beyond this would overflow a double; no instrument gets near it.
constexpr double LargestDecibels = 400;
// A curve never gets more points than this, whatever scale a file asks for.
constexpr int MaxCurvePoints = 100000;

double decibelFactor(double dB)
{
    return std::pow(10.0, std::clamp(dB, -LargestDecibels, LargestDecibels) / 20);
}

int pointCount(const InstrumentSettings& p)
{
    return std::clamp(p.dacPointCount, 0, DacPointSlots);
}

} // namespace

ExpFitResult ExpFit(const QList<QPointF>& points)
{
    ExpFitResult r;
    if (points.isEmpty())
        return r;
    const double n = points.size();
    double m = 0;
    double l = 0;
    QList<double> logs;
    for (const QPointF& pt : points) {
        const double lg = std::log10(std::max(pt.y(), SmallestAmplitude)) / std::log10(EulerFiveDecimals);
        logs << lg;
        m += pt.x();
        l += lg;
    }
    m /= n;
    l /= n;
    double sxx = 0;
    double sxy = 0;
    for (int i = 0; i < points.size(); ++i) {
        const double dx = points[i].x() - m;
        sxx += dx * dx;
        sxy += (logs[i] - l) * dx;
    }
    r.b = sxx > 0 ? sxy / sxx : 0;
    r.a = std::exp(l - r.b * m);
    if (!std::isfinite(r.a) || !std::isfinite(r.b)) {
        r.b = 0;
        r.a = finiteOr(std::exp(l), 0);
    }
    return r;
}

QList<QPointF> dacAmplitudes(const InstrumentSettings& p)
{
    QList<QPointF> points;
    const int n = pointCount(p);
    if (p.tcgDacMode == TcgDacMode::Off || n < 2)
        return points;
    for (int i = 0; i < n; ++i) {
        const auto& dp = p.dacPoints[static_cast<size_t>(i)];
        points << QPointF(dp.position, dp.height * decibelFactor(p.gain - dp.gain - p.transferLoss));
    }
    return points;
}

DacCurve::DacCurve(const InstrumentSettings& p)
    : m_points(dacAmplitudes(p))
    , m_mode(p.dacCurveMode)
{
    m_fit = ExpFit(m_points);
    for (const QPointF& pt : m_points)
        m_residuals << pt.y() - m_fit.a * std::exp(m_fit.b * pt.x());
}

double DacCurve::firstPosition() const
{
    return m_points.isEmpty() ? 0 : m_points.first().x();
}
double DacCurve::lastPosition() const
{
    return m_points.isEmpty() ? 0 : m_points.last().x();
}

double DacCurve::value(double x)
{
    for (int i = 0; i + 1 < m_points.size(); ++i) {
        const double p0 = m_points[i].x();
        const double p1 = m_points[i + 1].x();
        if (!(p0 <= x && x < p1))
            continue;
        const double t = (x - p0) / (p1 - p0); // p1 > p0 inside a segment
        double v;
        if (m_mode == DacCurveMode::StraightSegments) {
            v = m_points[i].y() + t * (m_points[i + 1].y() - m_points[i].y());
        } else {
            const double r = m_mode == DacCurveMode::PureExponential
                ? 0
                : m_residuals[i] + t * (m_residuals[i + 1] - m_residuals[i]);
            v = m_fit.a * std::exp(m_fit.b * x) + r;
        }
        if (std::isfinite(v))
            m_last = v;
        break;
    }
    return m_last;
}

QList<DacOffsetCurve> dacOffsetCurves(const InstrumentSettings& p, DacTarget target)
{
    QList<DacOffsetCurve> curves;
    const int last = std::clamp(p.dacOffsetCount, 0, DacOffsetSlots - 1);
    const bool stopAfterBase = p.tcgDacMode == TcgDacMode::Tcg
        && (target == DacTarget::Screen || p.dacCurveMode != DacCurveMode::StraightSegments);
    for (int k = 0; k <= last; ++k) {
        if (k > 0 && stopAfterBase)
            break;
        if (k == 0 && p.drawBaseCurve == 0)
            continue;
        curves << DacOffsetCurve{ k, decibelFactor(p.dacOffsets[static_cast<size_t>(k)]) };
    }
    return curves;
}

namespace {

// One DAC curve on the chart, in percent of screen height: the height of the
// first point before it, the curve between the points (mirrored about the
// first point's height in TCG mode, where the instrument shows the gain it
// adds rather than the reference echo), and the last height after it. The
// mirror is taken in percent, so a screen of four pixels per percent shows
// the same curve as one of two.
class ChartDacCurve {
public:
    ChartDacCurve(DacCurve& curve, const InstrumentSettings& p, int pixelsPerPercent, double factor, double step)
        : m_curve(curve)
        , m_ppp(pixelsPerPercent)
        , m_factor(factor)
        , m_tcg(p.tcgDacMode == TcgDacMode::Tcg)
    {
        m_first = curve.firstPosition();
        m_lastPos = curve.lastPosition();
        m_y0 = y(curve.value(m_first));
        // The height the curve ends at: its value at the last chart step on or before the last point.
        const double lastStep = std::floor(m_lastPos / step) * step;
        m_tail = m_y0;
        if (lastStep > m_first) {
            if (lastStep - step > m_first)
                mid(lastStep - step); // the value the curve carries into its last step
            m_tail = mid(lastStep);
        }
    }

    double at(double x)
    {
        if (x <= m_first)
            return m_y0;
        if (x <= m_lastPos)
            return mid(x);
        return m_tail;
    }

private:
    double y(double v) const { return v / m_ppp * m_factor; }
    double mid(double x)
    {
        const double v = y(m_curve.value(x));
        return m_tcg ? 2 * m_y0 - v : v;
    }

    DacCurve& m_curve;
    int m_ppp;
    double m_factor;
    bool m_tcg;
    double m_first = 0;
    double m_lastPos = 0;
    double m_y0 = 0;
    double m_tail = 0;
};

constexpr int FirstDacSeries = 9;
constexpr int LastDacSeries = 18;

} // namespace

void drawDacChart(DisplayContent& d, const InstrumentSettings& p, const InstrumentModel& model, const ChartScale& scale)
{
    clearSeries(d.chart, FirstDacSeries, LastDacSeries);
    d.dacLineNames = {};
    d.dac = DacTable();
    DacCurve curve(p);
    if (!curve.drawable() || !scale.usable() || model.pixelsPerPercent <= 0)
        return;

    // The labels of the three lines name the curve shape on the instruments that offer it.
    if (model.namedDacShapes) {
        if (p.dacCurveMode == DacCurveMode::StraightSegments)
            d.dacLineNames = { QStringLiteral("DAC-U"), QStringLiteral("DAC-M"), QStringLiteral("DAC-L") };
        else if (p.dacCurveMode == DacCurveMode::PureExponential)
            d.dacLineNames = { QStringLiteral("DAC-#1"), QStringLiteral("DAC-#2"), QStringLiteral("DAC-#3") };
    }

    // The curves run from path 0 in chart steps to the end of the chart (a
    // file asking for an absurd number of steps keeps only the last ones).
    const qint64 lastStep = static_cast<qint64>(std::floor(scale.end / scale.step));
    const qint64 firstStep = std::max<qint64>(0, lastStep - MaxCurvePoints);
    std::array<std::optional<ChartDacCurve>, DacOffsetSlots> drawn;
    for (const DacOffsetCurve& k : dacOffsetCurves(p, DacTarget::Chart)) {
        ChartDacCurve c(curve, p, model.pixelsPerPercent, k.factor, scale.step);
        auto& series = d.chart.seriesNo(FirstDacSeries + k.index);
        for (qint64 j = firstStep; j <= lastStep; ++j) {
            const double x = j * scale.step;
            const double y = c.at(x);
            if (std::isfinite(y))
                series.points << QPointF(x, y);
        }
        series.visible = true;
        drawn[static_cast<size_t>(k.index)].emplace(c);
    }

    // The rejection, sizing and assessment lines as numbers at the paths of
    // the trace columns, for the reports. The curves share one DAC curve that
    // keeps the value it computed last, so the lines are taken in turn at
    // each path.
    const int lineOffsets[DacLineCount] = { 3, 2, 1 };
    for (int m = 0; m < model.tracePoints; ++m) {
        const double path = scale.start + m * scale.step;
        d.dac.paths << path;
        for (int line = 0; line < DacLineCount; ++line)
            if (auto& c = drawn[static_cast<size_t>(lineOffsets[line])])
                d.dac.lines[static_cast<size_t>(line)] << c->at(path);
    }
}
