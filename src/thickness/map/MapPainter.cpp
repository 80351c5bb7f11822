/*
 * Draws a thickness map with a QPainter. paint() fills the background and reserves margins through
 * plotArea(). It then draws the axes and grid, the zone boundary lines and the points clipped to
 * the plot, and finally the frame, legend and colour bar. toPixel() and toValue() are inverse
 * mappings between map coordinates and pixels, with y growing upward on the map. The overview
 * style keeps only the frame and the points. Points are coloured either as sample or defect, or by
 * thickness on a six-stop scale, and translatedMapTexts() supplies the captions.
 */
#include "thickness/map/MapPainter.h"

#include "config/Language.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// These are the fixed colours for the plain style's sample and defect squares, the boundary lines
// and the grid.
const QColor SampleColour(0, 0, 255);
const QColor DefectColour(255, 0, 0);
const QColor ZoneColour(128, 0, 128);
const QColor GridColour(220, 220, 220);
const QColor NoValueColour(128, 128, 128); // a thickness that is no number

// This is the bar's width in pixels. It sits inside the 70-pixel right margin that plotArea
// reserves for the colour map, together with its tick labels.
constexpr double ColourBarWidth = 14;

// Colour scale from thin to thick: red, orange, yellow, green, cyan, blue.
QColor scaleColour(double t)
{
    // The six stops run from thin to thick, and t in 0..1 is spread evenly across the five gaps
    // between them.
    static const QColor stops[] = { QColor(200, 0, 0), QColor(255, 140, 0), QColor(240, 220, 0), QColor(0, 170, 0),
        QColor(0, 190, 220), QColor(0, 60, 220) };
    constexpr int last = static_cast<int>(std::size(stops)) - 1;
    // A "nan" would pass the clamp and index the table far outside it.
    if (std::isnan(t))
        t = 0.5;
    // As an example, t = 0.5 gives 2.5, so i = 2 and f = 0.5, which is halfway between yellow and
    // green, that is (120, 195, 0).
    t = std::clamp(t, 0.0, 1.0) * last;
    // The cap keeps t = 1 from indexing past the table. It gives i = 4 and f = 1, which is exactly
    // the last stop.
    const int i = std::min(static_cast<int>(t), last - 1);
    const double f = t - i;
    const QColor& a = stops[i];
    const QColor& b = stops[i + 1];
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
        a.blueF() + (b.blueF() - a.blueF()) * f);
}

QString number(double v, double step)
{
    return QString::number(v, 'f', labelDecimals(step));
}

} // namespace

// A step of 1 or more, or NaN, gives 0 decimals, and a step of zero or below gives 3. Otherwise
// the count is ceil(-log10 step), capped at 3, so 0.2 gives 1, 0.05 gives 2 and 0.0001 gives 3.
int labelDecimals(double step)
{
    if (!(step < 1))
        return 0;
    if (!(step > 0))
        return 3;
    return std::min(3, static_cast<int>(std::ceil(-std::log10(step))));
}

// This picks a tick step of 1, 2 or 5 times a power of ten that is no smaller than
// span/wantedTicks. For example, 0..730 with 5 ticks gives raw 146 and power 100, and 200 is the
// first multiple that is at least 146. An empty, reversed or NaN span, or fewer than one tick,
// gives 1.
double niceStep(double low, double high, int wantedTicks)
{
    const double span = high - low;
    if (!(span > 0) || wantedTicks < 1)
        return 1;
    const double raw = span / wantedTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : { 1.0, 2.0, 5.0 })
        if (m * power >= raw)
            return m * power;
    // This is reached when raw is above 5×power, for example raw 600, which gives 1000.
    return 10 * power;
}

MapPainter::MapPainter(const ThicknessMap& map, const MapTexts& texts, const MapStyle& style)
    : m_map(map)
    , m_texts(texts)
    , m_style(style)
{
}

QRectF MapPainter::plotArea(const QRectF& area) const
{
    // The overview keeps only a 4-pixel border. The full map reserves 58 pixels left for the y
    // labels, 30 above for the title and 40 below for the x labels and caption.
    if (m_style.overview)
        return area.adjusted(4, 4, -4, -4);
    const double right = m_style.colourMap ? 70 : 12;
    return area.adjusted(58, 30, -right, -40);
}

QPointF MapPainter::toPixel(const QRectF& plot, const MapRect& view, double x, double y) const
{
    const double w = view.width() > 0 ? view.width() : 1;
    const double h = view.height() > 0 ? view.height() : 1;
    // Screen y grows downward, so y is measured up from the plot's bottom. For example, with plot
    // left 58, width 800 and view 0..400, x = 100 maps to 258. A view of zero width is treated as
    // width 1 to avoid dividing by zero.
    return { plot.left() + (x - view.xMin) * plot.width() / w, plot.bottom() - (y - view.yMin) * plot.height() / h };
}

QPointF MapPainter::toValue(const QRectF& plot, const MapRect& view, const QPointF& pixel) const
{
    const double w = plot.width() > 0 ? plot.width() : 1;
    const double h = plot.height() > 0 ? plot.height() : 1;
    // This is the exact inverse of toPixel, with the same guard against a plot of zero width.
    return { view.xMin + (pixel.x() - plot.left()) * view.width() / w,
        view.yMin + (plot.bottom() - pixel.y()) * view.height() / h };
}

QColor MapPainter::colourOf(double thickness) const
{
    // Thicknesses that are NaN or infinite get the grey no-value colour.
    if (!std::isfinite(thickness))
        return NoValueColour;
    const double span = m_map.scaleHigh - m_map.scaleLow;
    // An empty, reversed or non-finite scale puts every value at mid-scale. As an example, a scale
    // of 8..12 and a thickness of 9 give 0.25, which lies between orange and yellow.
    return scaleColour(span > 0 && std::isfinite(span) ? (thickness - m_map.scaleLow) / span : 0.5);
}

void MapPainter::paint(QPainter& p, const QRectF& area, const MapRect& view) const
{
    // The outer save/restore leaves the caller's painter state as it was.
    p.save();
    p.fillRect(area, Qt::white);
    const QRectF plot = plotArea(area);
    // The grid is drawn before the points so that points lie on top of it.
    if (!m_style.overview)
        paintAxes(p, plot, view);
    p.save();
    // Clipping keeps boundaries and points from spilling into the margins. The clip is restored
    // before the frame, legend and bar are drawn, because those lie outside the plot.
    p.setClipRect(plot);
    paintBoundaries(p, plot, view);
    paintPoints(p, plot, view);
    p.restore();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    if (!m_style.overview && m_style.showLegend)
        paintLegend(p, plot);
    if (!m_style.overview && m_style.colourMap)
        paintColourBar(p, area, plot, view);
    p.restore();
}

MapPainter::AxisSteps MapPainter::axisSteps(const QRectF& plot, const MapRect& view) const
{
    // About one label every 80 pixels across and every 40 pixels up.
    return { niceStep(view.xMin, view.xMax, std::max(2, static_cast<int>(plot.width() / 80))),
        niceStep(view.yMin, view.yMax, std::max(2, static_cast<int>(plot.height() / 40))) };
}

void MapPainter::paintAxes(QPainter& p, const QRectF& plot, const MapRect& view) const
{
    const QFontMetricsF fm(p.font());
    p.setPen(Qt::black);
    QFont titleFont = p.font();
    titleFont.setBold(true);
    p.save();
    p.setFont(titleFont);
    p.drawText(QRectF(plot.left(), 4, plot.width(), 22), Qt::AlignCenter, m_texts.title);
    p.restore();

    const AxisSteps steps = axisSteps(plot, view);
    const double xStep = steps.x;
    const double yStep = steps.y;
    // The loop starts at the first multiple of the step at or above xMin. The 1e-9 tolerance keeps
    // a tick that falls exactly on xMax despite rounding.
    for (double x = std::ceil(view.xMin / xStep) * xStep; x <= view.xMax + xStep * 1e-9; x += xStep) {
        const double px = toPixel(plot, view, x, view.yMin).x();
        if (m_style.showGrid) {
            p.setPen(GridColour);
            p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        }
        p.setPen(Qt::black);
        p.drawLine(QPointF(px, plot.bottom()), QPointF(px, plot.bottom() + 4));
        // A value within rounding of zero is printed as 0 rather than as a tiny negative number.
        const QString t = number(std::abs(x) < xStep * 1e-9 ? 0 : x, xStep);
        p.drawText(QPointF(px - fm.horizontalAdvance(t) / 2, plot.bottom() + 6 + fm.ascent()), t);
    }
    for (double y = std::ceil(view.yMin / yStep) * yStep; y <= view.yMax + yStep * 1e-9; y += yStep) {
        const double py = toPixel(plot, view, view.xMin, y).y();
        if (m_style.showGrid) {
            p.setPen(GridColour);
            p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        }
        p.setPen(Qt::black);
        p.drawLine(QPointF(plot.left() - 4, py), QPointF(plot.left(), py));
        const QString t = number(std::abs(y) < yStep * 1e-9 ? 0 : y, yStep);
        p.drawText(QPointF(plot.left() - 6 - fm.horizontalAdvance(t), py + fm.ascent() / 2 - 1), t);
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 20, plot.width(), 18), Qt::AlignCenter, m_texts.bottomAxis);
    p.save();
    // The y-axis caption is drawn in coordinates rotated about a point 12 pixels from the left, at
    // the plot's middle height.
    p.translate(12, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -8, plot.height(), 18), Qt::AlignCenter, m_texts.leftAxis);
    p.restore();
}

void MapPainter::paintBoundaries(QPainter& p, const QRectF& plot, const MapRect& view) const
{
    p.setPen(QPen(ZoneColour, 1));
    for (const ZoneBoundary& b : m_map.boundaries) {
        // zonesAlongX chooses between vertical lines at x positions and horizontal lines at y
        // positions. The clip set in paint() bounds both.
        if (m_map.zonesAlongX) {
            const double x = toPixel(plot, view, b.position, 0).x();
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        } else {
            const double y = toPixel(plot, view, 0, b.position).y();
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }
}

void MapPainter::paintPoints(QPainter& p, const QRectF& plot, const MapRect& view) const
{
    const double size = m_style.overview ? 2 : 4;
    // The test area is widened by one point size, so points whose centre lies just outside are
    // still drawn partly, cut by the clip.
    const QRectF visible = plot.adjusted(-size, -size, size, size);
    const QFontMetricsF fm(p.font());
    p.setPen(Qt::NoPen);
    // Values within their limits first, defects on top so none hides under
    // its neighbours.
    for (const bool defects : { false, true }) {
        if (!defects && m_style.defectsOnly)
            continue;
        // In the plain style a defect is one pixel larger. In the colour map it stays the same
        // size and gets a black frame instead, because colour already means thickness.
        const double s = defects && !m_style.colourMap ? size + 1 : size;
        for (const MapPoint& pt : m_map.points) {
            if (pt.defect != defects)
                continue;
            const QPointF px = toPixel(plot, view, pt.x, pt.y);
            if (!visible.contains(px))
                continue;
            const QColor c = m_style.colourMap ? colourOf(pt.thickness) : (defects ? DefectColour : SampleColour);
            p.fillRect(QRectF(px.x() - s / 2, px.y() - s / 2, s, s), c);
            if (m_style.colourMap && defects) {
                p.setPen(QPen(Qt::black, 1));
                p.drawRect(QRectF(px.x() - s / 2 - 1, px.y() - s / 2 - 1, s + 2, s + 2));
                p.setPen(Qt::NoPen);
            }
        }
    }
    if (m_style.showValues && !m_style.overview) {
        p.setPen(Qt::black);
        for (const MapPoint& pt : m_map.points) {
            if (m_style.defectsOnly && !pt.defect)
                continue;
            const QPointF px = toPixel(plot, view, pt.x, pt.y);
            // Labels are drawn only for points whose centre lies inside the plot. They use up to
            // 15 significant digits, so the stored value shows in full.
            if (plot.contains(px))
                p.drawText(QPointF(px.x() + 3, px.y() - 3), QString::number(pt.thickness, 'g', 15));
        }
    }
    if (m_style.colourMap && !m_style.overview) {
        // The thinnest value, ringed, which is what an inspector looks for first.
        const int i = m_map.minimumIndex();
        // A negative index means there is no minimum to mark. A non-finite position also skips the
        // ring.
        const QPointF px = i >= 0 ? toPixel(plot, view, m_map.points[i].x, m_map.points[i].y) : QPointF();
        if (i >= 0 && std::isfinite(px.x()) && std::isfinite(px.y())) {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(px, 7, 7);
            const QString t = m_texts.minimum + QStringLiteral(" %1").arg(m_map.points[i].thickness, 0, 'g', 6);
            const QRectF box(px.x() + 9, px.y() + 4, fm.horizontalAdvance(t) + 6, fm.height() + 2);
            p.fillRect(box, QColor(255, 255, 255, 230));
            p.drawText(box, Qt::AlignCenter, t);
        }
    }
}

void MapPainter::paintLegend(QPainter& p, const QRectF& plot) const
{
    struct Entry {
        QColor colour;
        QString text;
        bool line;
    };
    QList<Entry> entries;
    // Sample and defect entries appear only in the plain style. Each zone boundary always adds a
    // line entry.
    if (!m_style.colourMap) {
        if (!m_style.defectsOnly)
            entries << Entry{ SampleColour, m_texts.samples, false };
        entries << Entry{ DefectColour, m_texts.defects, false };
    }
    for (const ZoneBoundary& b : m_map.boundaries)
        entries << Entry{ ZoneColour, b.title, true };
    if (entries.isEmpty())
        return;
    const QFontMetricsF fm(p.font());
    double width = 0;
    for (const Entry& e : entries)
        width = std::max(width, fm.horizontalAdvance(e.text));
    const double rowHeight = fm.height() + 2;
    // The box's right edge is plot.right() − 6, and its height is one row per entry plus 6 pixels
    // of padding.
    const QRectF box(plot.right() - width - 32, plot.top() + 6, width + 26, rowHeight * entries.size() + 6);
    p.setPen(QPen(Qt::gray, 1));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRect(box);
    for (int i = 0; i < entries.size(); ++i) {
        const double y = box.top() + 3 + i * rowHeight + rowHeight / 2;
        if (entries[i].line) {
            p.setPen(QPen(entries[i].colour, 2));
            p.drawLine(QPointF(box.left() + 4, y), QPointF(box.left() + 16, y));
        } else {
            p.fillRect(QRectF(box.left() + 7, y - 3, 6, 6), entries[i].colour);
        }
        p.setPen(Qt::black);
        p.drawText(QPointF(box.left() + 20, y + fm.ascent() / 2 - 1), entries[i].text);
    }
}

void MapPainter::paintColourBar(QPainter& p, const QRectF& area, const QRectF& plot, const MapRect&) const
{
    // The bar starts 12 pixels right of the plot and 16 pixels below its top, and runs down to the
    // plot's bottom.
    const QRectF bar(plot.right() + 12, plot.top() + 16, ColourBarWidth, plot.height() - 16);
    // The gradient runs from bottom to top, so thin values are at the bottom in red. It takes
    // eleven samples of the same scale that the points use.
    QLinearGradient g(bar.bottomLeft(), bar.topLeft());
    for (int i = 0; i <= 10; ++i)
        g.setColorAt(i / 10.0, scaleColour(i / 10.0));
    p.fillRect(bar, g);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
    const QFontMetricsF fm(p.font());
    // Above the plot's frame, right-aligned with the bar, in the strip the
    // centred title leaves free.
    const double captionWidth = std::min(fm.horizontalAdvance(m_texts.scaleCaption) + 4, area.width() / 3);
    p.drawText(QRectF(area.right() - captionWidth - 2, plot.top() - 22, captionWidth, 18),
        Qt::AlignRight | Qt::AlignVCenter, m_texts.scaleCaption);
    const double low = m_map.scaleLow;
    const double high = m_map.scaleHigh;
    // An empty or reversed scale gets a bar and caption but no ticks.
    if (!(high > low))
        return;
    const double step = niceStep(low, high, 5);
    for (double v = std::ceil(low / step) * step; v <= high + step * 1e-9; v += step) {
        // For example, with a scale of 8..12, the step is 1 and v = 10 lies halfway up the bar.
        const double y = bar.bottom() - (v - low) / (high - low) * bar.height();
        p.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + 3, y));
        p.drawText(QPointF(bar.right() + 5, y + fm.ascent() / 2 - 1), number(v, step));
    }
}

MapTexts translatedMapTexts(const LanguageFile& lf)
{
    // Every caption is looked up under the form's Caption entries, with the designed text passed
    // alongside its key. The axis captions are fixed and are not looked up.
    auto text = [&lf](const char* key, const char* designed) {
        return lf.translation(QStringLiteral("FormAutoThickTable"), QLatin1String(key), QStringLiteral("Caption"),
            QString::fromUtf8(designed));
    };
    MapTexts t;
    t.title = text("ChartTitle", "爬行机构运行轨迹示意图");
    t.bottomAxis = QStringLiteral("X(mm)");
    t.leftAxis = QStringLiteral("Y(mm)");
    t.samples = text("Series1", "采样值");
    t.defects = text("Series2", "缺陷点");
    t.scaleCaption = text("ScaleCaption", "厚度(mm)");
    t.minimum = text("MinimumLabel", "最小值");
    return t;
}
