/*
 * Provides two widgets over one ThicknessMap and a shared MapViewport: the main chart, and an
 * overview that marks where the main view lies. Both draw through a MapPainter built on each call
 * and use the same painter to turn pixels into values, so drawing and hit testing share one plot
 * area. The main chart acts according to its mode. In ZoomWindow a left drag draws a zoom band and
 * a right drag pans. In Measure two left clicks give the distance between two values. Outside
 * ZoomWindow a right click asks for the passes at that X. The overview pans by right drag or
 * double click and zooms by a left band. Both emit viewChanged after the viewport changes, so the
 * owner can redraw the other widget.
 */
#include "thickness/ui/ThicknessChartView.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A band smaller than this in either direction is a click, not a zoom.
constexpr double MinimumBand = 2;

// With full set, the vertical line crosses the whole plot; otherwise it is a 20-pixel tick. The
// horizontal line always spans the plot.
void drawCrosshair(QPainter& p, const QRectF& plot, const QPointF& at, bool full)
{
    if (full) {
        p.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    } else {
        p.drawLine(QPointF(at.x(), at.y() - 10), QPointF(at.x(), at.y() + 10));
    }
    p.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
}

} // namespace

ThicknessChartView::ThicknessChartView(const ThicknessMap& map, MapViewport& viewport, QWidget* parent)
    : QWidget(parent)
    , m_map(map)
    , m_viewport(viewport)
{
    setObjectName(QStringLiteral("ChartResult"));
    setMouseTracking(true);
    setMinimumSize(300, 240);
    // Qt does not erase the background before paintEvent, so the painter has to cover the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThicknessChartView::setTexts(const MapTexts& texts)
{
    m_texts = texts;
    update();
}

void ThicknessChartView::setMode(Mode mode)
{
    m_mode = mode;
    // Changing mode drops any measurement, band or pan in progress.
    resetMeasuring();
    m_bandStart.reset();
    m_panFrom.reset();
    setCursor(mode == Mode::Measure ? Qt::CrossCursor : Qt::ArrowCursor);
    // ZoomAll acts at once instead of waiting for a mouse action.
    if (mode == Mode::ZoomAll) {
        m_viewport.zoomAll();
        Q_EMIT viewChanged();
    }
    update();
}

void ThicknessChartView::resetMeasuring()
{
    m_measured.clear();
    m_crosshair.reset();
    update();
}

QRectF ThicknessChartView::plotRect() const
{
    return MapPainter(m_map, m_texts, m_style).plotArea(QRectF(rect()));
}

QPointF ThicknessChartView::valueAt(const QPointF& pixel) const
{
    return MapPainter(m_map, m_texts, m_style).toValue(plotRect(), m_viewport.view(), pixel);
}

QImage ThicknessChartView::picture() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    p.setFont(font());
    MapPainter(m_map, m_texts, m_style).paint(p, QRectF(image.rect()), m_viewport.view());
    return image;
}

void ThicknessChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const MapPainter painter(m_map, m_texts, m_style);
    painter.paint(p, QRectF(rect()), m_viewport.view());
    const QRectF plot = painter.plotArea(QRectF(rect()));
    // The band and crosshairs are kept inside the plot.
    p.setClipRect(plot);
    if (m_bandStart) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(*m_bandStart, m_bandEnd).normalized());
    }
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (int i = 0; i < m_measured.size(); ++i)
        drawCrosshair(p, plot, painter.toPixel(plot, m_viewport.view(), m_measured[i].x(), m_measured[i].y()), false);
    if (m_crosshair) {
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
        drawCrosshair(p, plot, *m_crosshair, true);
    }
}

void ThicknessChartView::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // Presses outside the plot are ignored, right clicks included.
    if (!plotRect().contains(at))
        return;
    const Qt::MouseButtons held = event->buttons();
    // button() is the button that changed and buttons() all that are held; in ZoomWindow a right
    // press starts a pan instead of asking for passes.
    if (event->button() == Qt::RightButton && m_mode != Mode::ZoomWindow) {
        Q_EMIT passListRequested(event->globalPosition().toPoint(), valueAt(at).x());
        return;
    }
    if (event->button() == Qt::LeftButton)
        Q_EMIT passListDismissed();
    if (m_mode == Mode::ZoomWindow) {
        // held must be exactly one button; pressing a second button while the first is down starts
        // nothing.
        if (held == Qt::RightButton) {
            setCursor(Qt::SizeAllCursor);
            m_panFrom = at;
        } else if (held == Qt::LeftButton) {
            setCursor(Qt::CrossCursor);
            m_bandStart = at;
            m_bandEnd = at;
        }
        return;
    }
    if (m_mode == Mode::Measure && held == Qt::LeftButton) {
        const QPointF value = valueAt(at);
        // With zero or two points kept, the click starts a new measurement; with one kept, it
        // completes it, so a third click starts again.
        if (m_measured.size() != 1) {
            m_measured = { value };
            Q_EMIT measuringStarted();
        } else {
            m_measured << value;
            // Between the values as the axes label them now.
            const MapPainter::AxisSteps steps
                = MapPainter(m_map, m_texts, m_style).axisSteps(plotRect(), m_viewport.view());
            // Both points go in with the number of decimals the axis labels use for each current
            // step.
            const MeasuredDistance d = measureDistance(m_measured[0].x(), m_measured[0].y(), m_measured[1].x(),
                m_measured[1].y(), labelDecimals(steps.x), labelDecimals(steps.y));
            Q_EMIT distanceMeasured(d.dx, d.dy);
        }
        update();
    }
}

void ThicknessChartView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    const bool inside = plotRect().contains(at);
    // Outside the plot the receiver gets nullopt, so it can clear its readout.
    Q_EMIT pointerMoved(inside ? std::optional<QPointF>(valueAt(at)) : std::nullopt);
    if (m_mode == Mode::ZoomWindow && m_bandStart) {
        m_bandEnd = at;
        update();
    } else if (m_mode == Mode::ZoomWindow && m_panFrom) {
        // The picture follows the pointer: the view moves the other way.
        const QPointF from = valueAt(*m_panFrom);
        const QPointF to = valueAt(at);
        // Measured points are dropped only when the viewport actually moved.
        if (m_viewport.pan(from.x() - to.x(), from.y() - to.y())) {
            resetMeasuring();
            Q_EMIT viewChanged();
        }
        m_panFrom = at;
        update();
    } else if (m_mode == Mode::Measure) {
        m_crosshair = inside ? std::optional<QPointF>(at) : std::nullopt;
        update();
    }
}

void ThicknessChartView::mouseReleaseEvent(QMouseEvent* event)
{
    // Puts the cross back in Measure after a drag cursor.
    unsetCursor();
    if (m_mode == Mode::Measure)
        setCursor(Qt::CrossCursor);
    m_panFrom.reset();
    // Only a left release ends a band; a right release just ends a pan.
    if (!m_bandStart || event->button() != Qt::LeftButton)
        return;
    const QPointF start = *m_bandStart;
    const QPointF end = event->position();
    m_bandStart.reset();
    // Both coordinates must decrease; a drag to the lower left or upper right zooms instead, if it
    // is large enough.
    if (end.x() < start.x() && end.y() < start.y()) {
        // Dragged towards the upper left: back to the view before.
        m_viewport.undoZoom();
        Q_EMIT viewChanged();
    } else if (qAbs(end.x() - start.x()) >= MinimumBand && qAbs(end.y() - start.y()) >= MinimumBand) {
        const QPointF a = valueAt(start);
        const QPointF b = valueAt(end);
        // The band's corners in value space, in drag order, not sorted.
        m_viewport.zoomTo({ a.x(), b.x(), a.y(), b.y() });
        resetMeasuring();
        Q_EMIT viewChanged();
    }
    update();
}

void ThicknessChartView::leaveEvent(QEvent*)
{
    // Clears the crosshair and tells the owner that the pointer has left the plot.
    m_crosshair.reset();
    Q_EMIT pointerMoved(std::nullopt);
    update();
}

// ---- Overview ------------------------------------------------------------------------

OverviewChartView::OverviewChartView(const ThicknessMap& map, MapViewport& viewport, QWidget* parent)
    : QWidget(parent)
    , m_map(map)
    , m_viewport(viewport)
{
    setObjectName(QStringLiteral("ChartResultFull"));
    setMinimumSize(160, 120);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OverviewChartView::setDefectsOnly(bool on)
{
    m_defectsOnly = on;
    update();
}

void OverviewChartView::setShown(const MapRect& shown)
{
    m_shown = shown;
    update();
}

QRectF OverviewChartView::plotRect() const
{
    MapStyle style;
    style.overview = true;
    return MapPainter(m_map, {}, style).plotArea(QRectF(rect()));
}

QPointF OverviewChartView::valueAt(const QPointF& pixel) const
{
    MapStyle style;
    style.overview = true;
    // The overview maps pixels through m_shown, the extent given to setShown, not through the
    // viewport's view.
    return MapPainter(m_map, {}, style).toValue(plotRect(), m_shown, pixel);
}

void OverviewChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    MapStyle style;
    style.overview = true;
    style.showGrid = false;
    style.showLegend = false;
    style.defectsOnly = m_defectsOnly;
    MapPainter(m_map, {}, style).paint(p, QRectF(rect()), m_shown);
    const QRectF view = m_viewport.viewOnOverview(plotRect(), m_shown);
    // A null rectangle is not drawn; the band below still is.
    if (!view.isNull()) {
        p.setPen(QPen(QColor(230, 200, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(view);
        const QPointF c = view.center();
        p.drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
    }
    if (m_bandStart) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(QRectF(*m_bandStart, m_bandEnd).normalized());
    }
}

void OverviewChartView::mousePressEvent(QMouseEvent* event)
{
    // While m_interactive is false, presses, moves and double clicks are ignored; a release still
    // clears the drag state.
    if (!m_interactive)
        return;
    if (event->buttons() == Qt::RightButton) {
        setCursor(Qt::SizeAllCursor);
        m_dragging = true;
    } else if (event->buttons() == Qt::LeftButton) {
        setCursor(Qt::CrossCursor);
        m_bandStart = event->position();
        m_bandEnd = event->position();
    }
}

void OverviewChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_interactive)
        return;
    if (m_dragging && event->buttons() == Qt::RightButton) {
        // Only while the rectangle would stay inside the overview's plot.
        const QRectF view = m_viewport.viewOnOverview(plotRect(), m_shown);
        // The plot shrunk by half the view rectangle on each side: the centre may only go where
        // the whole rectangle still fits.
        const QRectF inner
            = plotRect().adjusted(view.width() / 2, view.height() / 2, -view.width() / 2, -view.height() / 2);
        if (inner.contains(event->position())) {
            const QPointF v = valueAt(event->position());
            m_viewport.centreOn(v.x(), v.y());
            Q_EMIT viewChanged();
            update();
        }
    } else if (m_bandStart && event->buttons() == Qt::LeftButton && plotRect().contains(event->position())) {
        m_bandEnd = event->position();
        update();
    }
}

void OverviewChartView::mouseReleaseEvent(QMouseEvent* event)
{
    unsetCursor();
    m_dragging = false;
    if (m_bandStart && event->button() == Qt::LeftButton) {
        const QPointF start = *m_bandStart;
        m_bandStart.reset();
        // A band smaller than MinimumBand in either direction does not zoom.
        if (qAbs(m_bandEnd.x() - start.x()) >= MinimumBand && qAbs(m_bandEnd.y() - start.y()) >= MinimumBand) {
            const QPointF a = valueAt(start);
            const QPointF b = valueAt(event->position());
            m_viewport.zoomTo({ a.x(), b.x(), a.y(), b.y() });
        }
        // viewChanged is emitted after any left band release, even one too small to zoom.
        Q_EMIT viewChanged();
    }
    update();
}

void OverviewChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_interactive)
        return;
    // A double click centres the main view on the value under the pointer.
    const QPointF v = valueAt(event->position());
    m_viewport.centreOn(v.x(), v.y());
    Q_EMIT viewChanged();
    update();
}

void OverviewChartView::leaveEvent(QEvent*)
{
    unsetCursor();
}
