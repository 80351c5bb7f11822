#include "thickness/map/MapViewport.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

void MapViewport::setFullView(const MapRect& full)
{
    m_full = full;
    m_view = full;
    m_undo.clear();
}

void MapViewport::zoomAll()
{
    m_view = m_full;
    m_undo.clear();
}

void MapViewport::zoomTo(const MapRect& rect)
{
    const MapRect r{ std::min(rect.xMin, rect.xMax), std::max(rect.xMin, rect.xMax), std::min(rect.yMin, rect.yMax),
        std::max(rect.yMin, rect.yMax) };
    if (!(r.width() > 0) || !(r.height() > 0))
        return;
    m_undo << m_view;
    m_view = r;
}

void MapViewport::undoZoom()
{
    m_view = m_undo.isEmpty() ? m_full : m_undo.takeLast();
}

namespace {

// A step along one axis is refused only when it carries the view's leading
// edge past its limit; a view that lies beyond a limit may always move
// back towards the inside.
bool mayStep(double step, double viewMin, double viewMax, double lowest, double highest)
{
    if (step > 0)
        return viewMax + step <= highest;
    if (step < 0)
        return viewMin + step >= lowest;
    return false;
}

// The lower end of a view of `size` centred on `centre`, moved inside
// lowest .. highest; a view wider than that starts at `lowest`.
double placedInside(double centre, double size, double lowest, double highest)
{
    if (!std::isfinite(centre) || !(size < highest - lowest))
        return lowest;
    return std::clamp(centre - size / 2, lowest, highest - size);
}

} // namespace

bool MapViewport::pan(double dx, double dy)
{
    bool moved = false;
    // Horizontally the view stops 1 mm short of the far edge, so the last
    // column of points never sits on the chart's frame.
    if (mayStep(dx, m_view.xMin, m_view.xMax, m_full.xMin, m_full.xMax - 1)) {
        m_view.xMin += dx;
        m_view.xMax += dx;
        moved = true;
    }
    if (mayStep(dy, m_view.yMin, m_view.yMax, m_full.yMin, m_full.yMax)) {
        m_view.yMin += dy;
        m_view.yMax += dy;
        moved = true;
    }
    return moved;
}

void MapViewport::centreOn(double x, double y)
{
    // A point near the edge of the overview centres the view only as far as
    // the whole picture reaches: beyond it there is nothing to see, and the
    // panning rules could not bring the view back.
    const double width = m_view.width();
    const double height = m_view.height();
    m_view.xMin = placedInside(x, width, m_full.xMin, m_full.xMax);
    m_view.xMax = m_view.xMin + width;
    m_view.yMin = placedInside(y, height, m_full.yMin, m_full.yMax);
    m_view.yMax = m_view.yMin + height;
}

namespace {

MapViewport::ScrollBar scrollBar(double fullMin, double fullMax, double viewMin, double viewMax, double along)
{
    MapViewport::ScrollBar bar;
    const double viewSize = viewMax - viewMin;
    if (!(viewMax < fullMax || viewMin > fullMin) || !(viewSize > 0))
        return bar;
    bar.visible = true;
    bar.maximum = static_cast<int>((fullMax - fullMin) / viewSize);
    bar.position = std::clamp(static_cast<int>(along * bar.maximum + 0.5), 0, bar.maximum);
    return bar;
}

} // namespace

MapViewport::ScrollBar MapViewport::horizontalScroll() const
{
    const double along = m_full.width() > 0 ? (m_view.centreX() - m_full.xMin) / m_full.width() : 0;
    return scrollBar(m_full.xMin, m_full.xMax, m_view.xMin, m_view.xMax, along);
}

// The vertical bar runs top down: position 0 shows the top of the wall.
MapViewport::ScrollBar MapViewport::verticalScroll() const
{
    const double along = m_full.height() > 0 ? 1 - (m_view.centreY() - m_full.yMin) / m_full.height() : 0;
    return scrollBar(m_full.yMin, m_full.yMax, m_view.yMin, m_view.yMax, along);
}

void MapViewport::scrollHorizontal(int position)
{
    const double d = m_view.width();
    double low = m_full.xMin + position * d;
    if (low + d > m_full.xMax)
        low = m_full.xMax - d;
    m_view.xMin = low;
    m_view.xMax = low + d;
}

void MapViewport::scrollVertical(int position)
{
    const ScrollBar bar = verticalScroll();
    const double d = m_view.height();
    const int k = bar.maximum - position;
    double low = m_full.yMin + k * d;
    if (low + d > m_full.yMax)
        low = m_full.yMax - d;
    m_view.yMin = low;
    m_view.yMax = low + d;
}

bool MapViewport::moveEdge(Edge edge, bool plus, double step)
{
    MapRect full = m_full;
    switch (edge) {
    case Edge::Left:
        if (plus && full.xMin + step >= full.xMax)
            return false;
        full.xMin += plus ? step : -step;
        break;
    case Edge::Right:
        if (!plus && full.xMax - step <= full.xMin)
            return false;
        full.xMax += plus ? step : -step;
        break;
    case Edge::Top:
        if (!plus && full.yMax - step <= full.yMin)
            return false;
        full.yMax += plus ? step : -step;
        break;
    case Edge::Bottom:
        if (plus && full.yMin + step >= full.yMax)
            return false;
        full.yMin += plus ? step : -step;
        break;
    }
    setFullView(full);
    return true;
}

QRectF MapViewport::viewOnOverview(const QRectF& plot, const MapRect& shown) const
{
    if (!(shown.width() > 0) || !(shown.height() > 0))
        return {};
    const double sx = plot.width() / shown.width();
    const double sy = plot.height() / shown.height();
    const double left = plot.left() + (m_view.xMin - shown.xMin) * sx;
    const double right = plot.left() + (m_view.xMax - shown.xMin) * sx;
    const double top = plot.top() + (shown.yMax - m_view.yMax) * sy;
    const double bottom = plot.top() + (shown.yMax - m_view.yMin) * sy;
    return QRectF(QPointF(std::floor(left), std::floor(top)), QPointF(std::floor(right), std::floor(bottom)));
}

MeasuredDistance measureDistance(double x1, double y1, double x2, double y2, int xDecimals, int yDecimals)
{
    // The difference is rounded again, so 40.3 - 10.4 is 29.9, not 29.899999999999995.
    auto apart = [](double a, double b, int decimals) {
        const double scale = std::pow(10.0, decimals);
        auto shown = [scale](double v) { return std::round(v * scale) / scale; };
        return shown(std::abs(shown(b) - shown(a)));
    };
    return { apart(x1, x2, xDecimals), apart(y1, y2, yDecimals) };
}
