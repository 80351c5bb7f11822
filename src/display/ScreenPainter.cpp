#include "display/ScreenPainter.h"

#include "config/ModelRegistry.h"
#include "data/Constants.h"
#include "data/DacCurve.h"
#include "data/DgsCurve.h"
#include "display/LegColourTable.h"

#include <QList>
#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int SmallScreenHeight = 240;
constexpr int DgsHeightBits = 16384; // calibrationHeight: low 14 bits height, top bits mode
constexpr int PaletteSize = 16;
// The DGS curve is stepped one millimetre at a time; a path that never ends
// (a corrupt sweep of kilometres) is cut off after this many steps.
constexpr int MaxDgsSteps = 2'000'000;

// The largest j >= 0 with j x step <= limit, or -1 when there is none.
double lastStepAtOrBelow(double limit, double step)
{
    if (!(limit >= 0))
        return -1;
    double j = std::floor(limit / step);
    while (j > 0 && j * step > limit)
        --j;
    while ((j + 1) * step <= limit)
        ++j;
    return j;
}

// Collects single pixels of one colour and draws them in one call.
class DotList {
public:
    void dot(int x, int y) { m_points.append(QPoint(x, y)); }
    // "Block": the pixel, its right neighbour and the two above them.
    void block(int x, int y)
    {
        dot(x, y - 1);
        dot(x, y);
        dot(x + 1, y - 1);
        dot(x + 1, y);
    }
    void drawOn(QPainter& painter) const { painter.drawPoints(m_points.constData(), int(m_points.size())); }

private:
    QList<QPoint> m_points;
};
} // namespace

ScreenPainter::ScreenPainter(QPainter& painter, const InstrumentModel& model, const InstrumentSettings& params)
    : m_painter(painter)
    , m_model(model)
    , m_params(params)
    , m_scale(model, params)
    , m_pen(painter)
    , m_width(model.traceWidth)
    , m_height(model.traceHeight)
{
}

QRgb ScreenPainter::paletteColour(int index, int fallbackIndex) const
{
    if (index < 0 || index >= PaletteSize)
        index = fallbackIndex;
    return m_model.screenPalette[index];
}

int ScreenPainter::gridFactor() const
{
    return m_model.screenHeight == SmallScreenHeight ? 1 : 2;
}

void ScreenPainter::paintBackground()
{
    m_painter.fillRect(
        0, 0, m_width, m_height, QColor::fromRgb(paletteColour(m_params.backgroundColour, BackgroundFallback)));
}

void ScreenPainter::paintLegStripes(const LegColourTable& legs)
{
    const int last = std::min(legs.boundary(LegColourTable::LegCount), m_model.tracePoints - 1);
    for (int j = 0; j <= last; ++j) {
        m_pen.setColour(paletteColour(legs.colourIndex(j, m_params.traceColour), TraceFallback));
        m_pen.moveTo(j, 0);
        m_pen.lineTo(j, m_height);
    }
}

// The instrument's graticule. The grid spans the range (200 or 400 pixels);
// a scale of short ticks runs down its right-hand edge. Dotted lines put a
// dot every fourth pixel (every eighth on the large screen).
void ScreenPainter::paintGrid()
{
    const int style = m_params.gridMode;
    if (style < 0 || style > 3)
        return;
    const int f = gridFactor();
    DotList dots;
    for (int i = 1; i <= 50; ++i) {
        const int y = 4 * i * f;
        dots.dot(200 * f + 1, y);
        if (i % 5 == 0)
            dots.dot(200 * f + 2, y);
        if (i % 10 == 0) {
            dots.dot(200 * f + 3, y);
            dots.dot(200 * f + 4, y);
        }
    }
    const auto dottedLines = [&](int spacing, int count) {
        for (int i = 1; i <= count; ++i) {
            for (int j = 0; j <= 50; ++j) {
                dots.dot(4 * j * f + 1, spacing * i * f);
                dots.dot(spacing * i * f + 1, 4 * j * f);
            }
        }
    };
    const auto centreTicks = [&](bool everyTick) {
        for (int i = 0; i <= 25; ++i) {
            if (everyTick || i % 5 != 0)
                dots.block(8 * i * f, 100 * f);
        }
        for (int i = 1; i <= 25; ++i) {
            if (everyTick || i % 5 != 0)
                dots.block(100 * f, 8 * i * f);
        }
    };
    switch (style) {
    case 0:
        dottedLines(40, 4);
        centreTicks(false);
        break;
    case 1:
        dottedLines(20, 9);
        break;
    case 2:
        centreTicks(true);
        break;
    default:
        break;
    }
    m_pen.setColour(paletteColour(m_params.gridColour, GridFallback));
    dots.drawOn(m_painter);
}

void ScreenPainter::paintGateBars()
{
    if (!m_scale.isValid())
        return;
    const InstrumentSettings& p = m_params;
    double aStart = p.gateAStart;
    if (p.gateAMeasure == GateMeasure::FromInterfaceEcho)
        aStart += p.interfaceGateStart;
    double bStart = p.gateBStart;
    if (p.gateBMeasure == GateMeasure::FromInterfaceEcho)
        bStart += p.interfaceGateStart;
    else if (p.gateBMeasure == GateMeasure::FromGateA)
        bStart += aStart;

    if (p.gateALogic != GateLogic::Off)
        paintGateBar(aStart, p.gateAWidth, p.gateAHeight, GateAEntry);
    if (p.gateBLogic != GateLogic::Off)
        paintGateBar(bStart, p.gateBWidth, p.gateBHeight, GateBEntry);
    if (p.interfaceGateLogic != GateLogic::Off)
        paintGateBar(p.interfaceGateStart, p.interfaceGateWidth, p.interfaceGateHeight, InterfaceGateEntry);
}

void ScreenPainter::paintGateBar(double start, double width, int height, int paletteEntry)
{
    const double x1 = roundHalfEven(m_scale.column(start)) + 1;
    const double x2 = roundHalfEven(m_scale.column(start + width)) + 1;
    QList<int> rows;
    if (m_params.detection == Detection::RadioFrequency) {
        // The two half-waves share the screen about its centre line, so a gate
        // height in percent of one half is half as many pixels as on the full
        // screen, mirrored above and below the centre: the bars stand where the
        // waveform chart puts the gate (h / 2 + 50 %) on either screen size.
        const double half = double(height) * m_model.pixelsPerPercent / 2;
        rows = { int(m_height / 2 - half), int(m_height / 2 + half) };
    } else {
        rows = { m_height - height * m_model.pixelsPerPercent };
    }
    m_pen.setColour(m_model.screenPalette[paletteEntry]);
    for (int y : rows) {
        for (int dy = -1; dy <= 1; ++dy) {
            m_pen.moveTo(x1, y + dy);
            m_pen.lineTo(x2, y + dy);
        }
    }
}

void ScreenPainter::paintDacCurves()
{
    const InstrumentSettings& p = m_params;
    if (!m_scale.isValid())
        return;
    DacCurve curve(p);
    if (!curve.drawable())
        return;
    for (const DacOffsetCurve& k : dacOffsetCurves(p, DacTarget::Screen)) {
        const QRgb colour = k.index == p.dacOffsetNumber ? m_model.screenPalette[SelectedCurveEntry] : traceColour();
        paintDacCurve(curve, k.factor, colour);
    }
}

// The curve is walked along the path in steps of one column from path 0:
// flat at the first point's height up to the first point, through the points,
// then flat again to the end of the trace. Only the steps that land near the
// image are walked one by one.
void ScreenPainter::paintDacCurve(DacCurve& curve, double factor, QRgb colour)
{
    const InstrumentSettings& p = m_params;
    const bool tcg = p.tcgDacMode == TcgDacMode::Tcg;
    const bool straight = p.dacCurveMode == DacCurveMode::StraightSegments;
    const double step = m_scale.step();
    const double first = curve.firstPosition();
    const double lastPoint = curve.lastPosition();
    const double h = m_height;
    const auto columnAt = [&](double j) { return m_scale.column(j * step); };

    m_pen.setColour(colour);
    const double y0 = curve.value(first) * factor;
    double lastY = y0;
    m_pen.moveTo(0, h - y0);

    // Up to the first point: flat at its height (straight segments only move there).
    const double lastFlat = lastStepAtOrBelow(first, step);
    if (lastFlat >= 0) {
        if (straight) {
            m_pen.moveTo(columnAt(lastFlat), h - y0);
        } else {
            m_pen.lineTo(columnAt(0), h - y0);
            m_pen.lineTo(columnAt(lastFlat), h - y0);
        }
    }
    const auto heightAt = [&](double x) {
        const double y = curve.value(x) * factor;
        if (!tcg)
            return y;
        // Time-corrected gain shows the compensation: the curve turned upside
        // down about the first point's height, in pixels of this screen.
        return straight ? y0 : 2 * y0 - y;
    };

    // Through the points. Steps left of the image are skipped; the pen is put
    // on the last skipped one so the first visible line starts where it should.
    double j = lastFlat + 1;
    const double lastThrough = lastStepAtOrBelow(lastPoint, step);
    const double firstVisible = std::min(std::ceil(m_scale.origin() / step) - 3, lastThrough);
    if (j < firstVisible) {
        j = firstVisible;
        lastY = heightAt((j - 1) * step);
        m_pen.moveTo(columnAt(j - 1), h - lastY);
    }
    bool pastImage = false;
    for (; j <= lastThrough && !pastImage; ++j) {
        lastY = heightAt(j * step);
        m_pen.lineTo(columnAt(j), h - lastY);
        pastImage = columnAt(j) > m_width + 1;
    }
    if (pastImage)
        return;
    // On to the end of the trace at the last height.
    const double lastEnd = lastStepAtOrBelow(m_scale.end(), step);
    if (!straight && lastEnd > std::max(lastThrough, lastFlat))
        m_pen.lineTo(columnAt(lastEnd), h - lastY);
}

// The distance-gain-size curves: the echo of a flat-bottomed hole (or other
// reference reflector) of dgsCurveSize, computed from the probe's near field
// and a calibration echo, falling with the square of the path beyond the near
// field (or the power 3/2) and with the workpiece's attenuation.
void ScreenPainter::paintDgsCurves()
{
    const InstrumentSettings& p = m_params;
    if (!p.dgsOn || !m_scale.isValid())
        return;
    const double velocity = p.velocity;
    const double delayVelocity = p.delayBlockVelocity;
    const double lambda = velocity / 1000.0 / p.probeFrequency; // wavelength, mm
    const double size = p.probeSize;
    double nearField = size * size / 4.0 / lambda;
    // The part of the near field that lies in the probe's delay line or wedge.
    const double delayPath = p.probeDelay * delayVelocity / 1000.0;
    const double angle = p.probeAngle * PiEightDecimals / 180.0;
    const double beta = std::asin(std::clamp(std::sin(angle) * delayVelocity / velocity, -1.0, 1.0));
    double inWedge;
    if (p.probeAngle != 0) {
        nearField = std::cos(angle) * nearField / std::cos(beta);
        inWedge = std::tan(beta) * delayPath / std::tan(angle);
    } else {
        inWedge = delayPath * delayVelocity / velocity;
    }
    nearField -= inWedge;

    // The calibration echo brought to the present gain, in trace pixels.
    const double g = (p.useReferenceGain ? p.referenceGain : p.gain) - p.calibrationGain - p.workpieceTransferLoss;
    const double a0 = std::pow(10.0, g / 20.0) * (p.calibrationHeight % DgsHeightBits);
    const int mode = p.calibrationHeight / DgsHeightBits;
    // Calibration mode 3 has no curve.
    if (mode > 2)
        return;
    const double reference = dgsReferenceValue(mode, p.reflectorType, p.reflectorSize, p.calibrationPath, a0, lambda);

    // Pulse-echo crosses the attenuating part twice.
    const double attenuation = p.workpieceAttenuation * (p.txRxMode == TxRxMode::ThroughTransmission ? 1 : 2);
    double x0 = m_scale.origin() > nearField ? m_scale.origin() : nearField;
    // The curve falls with the square of the path, so it has no height at path 0
    // or before it (a sweep from 0 with the near field wholly inside the wedge or
    // delay line): it then starts one step out, at 1 mm.
    if (!std::isfinite(x0) || x0 <= 0)
        x0 = 1;

    std::array<double, 5> offsets{};
    int curves = 1;
    if (m_model.fiveDgsCurves) {
        const double o = p.dgsCurveOffset;
        offsets = { o, 2 * o, -o, -2 * o, 0 };
        curves = 5;
    }
    m_pen.setColour(m_model.screenPalette[SelectedCurveEntry]);
    for (int i = 0; i < curves; ++i)
        paintDgsCurve(offsets[i], reference, x0, attenuation, mode);
}

void ScreenPainter::paintDgsCurve(double offsetDb, double reference, double x0, double attenuation, int mode)
{
    const InstrumentSettings& p = m_params;
    const double c = p.calibrationPath;
    const double sizeRatio = p.dgsCurveSize / p.reflectorSize;
    const bool cube = mode == 1;
    const double k = cube ? std::sqrt(sizeRatio) : sizeRatio * sizeRatio;
    const double ratio = c / x0;
    double b = std::pow(10.0, offsetDb / 20.0) * reference;
    b = (cube ? std::sqrt(ratio * ratio * ratio) : ratio * ratio) * b / Attenuation(attenuation, x0, 0);
    const double h = m_height;

    m_pen.moveTo(0, h - b * k);
    m_pen.lineTo(m_scale.column(x0), h - b * k);
    const double perStep = Attenuation(attenuation, 1, 0);
    double x = x0;
    for (int steps = 0; x <= m_scale.end() && steps < MaxDgsSteps; ++steps, x += 1) {
        const double q = x / (x + 1);
        b *= cube ? std::sqrt(q * q * q) : q * q;
        b /= perStep;
        const double column = m_scale.column(x);
        m_pen.lineTo(column, h - b * k);
        if (column > m_width + 1)
            break;
    }
}

void ScreenPainter::paintTrace(const TraceSampleList& samples, const LegColourTable& legs)
{
    const InstrumentSettings& p = m_params;
    const int points = m_model.tracePoints;
    const int h = m_height;
    const auto sample = [&](qsizetype k) -> int { return k >= 0 && k < samples.size() ? samples[k] : 0; };
    const auto colourAt = [&](int i) {
        const int index
            = p.legMarking == LegMarking::ColouredTrace ? legs.colourIndex(i, p.traceColour) : p.traceColour;
        return paletteColour(index, TraceFallback);
    };
    const bool filled = p.aScanMode != AScanMode::Outline;
    if (points <= 0)
        return;

    if (p.detection != Detection::RadioFrequency) {
        const auto a = [&](int i) { return sample(i) <= p.reject ? 0 : sample(i); };
        m_pen.setColour(colourAt(0));
        m_pen.moveTo(0, h - a(0));
        for (int i = 1; i < points; ++i) {
            m_pen.setColour(colourAt(i));
            if (filled) {
                m_pen.moveTo(i, h - a(i));
                m_pen.lineTo(i, h);
            } else {
                m_pen.lineTo(i, h - a(i));
            }
        }
        return;
    }
    // Radio-frequency display: each column joins its two half-wave heights.
    m_pen.setColour(colourAt(0));
    m_pen.moveTo(0, h - sample(0));
    m_pen.lineTo(0, h - sample(points));
    for (int i = 1; i < points; ++i) {
        m_pen.setColour(colourAt(i));
        m_pen.lineTo(i, h - sample(i));
        m_pen.lineTo(i, h - sample(points + i));
        if (filled) {
            m_pen.moveTo(i, h - sample(i));
            m_pen.lineTo(i, h / 2);
        }
    }
}
