#include "reports/ChartPicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Colours of the series in turn: the trace first, then the curves.
const QColor SeriesColours[] = { QColor(0, 90, 200), QColor(200, 30, 30), QColor(0, 140, 60), QColor(220, 130, 0),
    QColor(130, 60, 170), QColor(0, 150, 160), QColor(120, 120, 120) };
constexpr int GridSteps = 5;

// Cuts the segment a-b to `box` (Liang and Barsky: the part of the segment
// whose parameter lies inside all four edges). False when nothing of it is
// inside. Both ends must be finite.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0;
    double t1 = 1;
    // Each edge as p * t <= q.
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y() };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false; // parallel to the edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    if (t1 < 1)
        b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    if (t0 > 0)
        a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    return true;
}

} // namespace

QList<QPolygonF> clipPolyline(const QList<QPointF>& points, const QRectF& box)
{
    QList<QPolygonF> pieces;
    QPolygonF piece;
    auto finite = [](const QPointF& v) { return std::isfinite(v.x()) && std::isfinite(v.y()); };
    for (qsizetype i = 1; i < points.size(); ++i) {
        QPointF a = points[i - 1];
        QPointF b = points[i];
        // A point that is not a number breaks the line, as a gap in the data.
        if (!finite(a) || !finite(b) || !clipSegment(a, b, box)) {
            if (piece.size() > 1)
                pieces << piece;
            piece.clear();
            continue;
        }
        // The segment goes on from where the last one ended, unless it was cut
        // at its start.
        if (!piece.isEmpty() && piece.last() != a) {
            if (piece.size() > 1)
                pieces << piece;
            piece.clear();
        }
        if (piece.isEmpty())
            piece << a;
        piece << b;
    }
    if (piece.size() > 1)
        pieces << piece;
    return pieces;
}

QImage chartPicture(const ChartData& chart, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    const QRectF plot(52, 12, size.width() - 66, size.height() - 54);
    const double xSpan = chart.bottomMax - chart.bottomMin;
    const double ySpan = chart.leftMax - chart.leftMin;
    if (!(xSpan > 0) || !(ySpan > 0) || !std::isfinite(xSpan) || !std::isfinite(ySpan))
        return image;
    auto toPoint = [&](const QPointF& v) {
        return QPointF(plot.left() + (v.x() - chart.bottomMin) / xSpan * plot.width(),
            plot.bottom() - (v.y() - chart.leftMin) / ySpan * plot.height());
    };

    p.setPen(QPen(QColor(225, 225, 225), 1));
    for (int i = 0; i <= GridSteps; ++i) {
        const double fx = plot.left() + plot.width() * i / GridSteps;
        const double fy = plot.top() + plot.height() * i / GridSteps;
        p.drawLine(QPointF(fx, plot.top()), QPointF(fx, plot.bottom()));
        p.drawLine(QPointF(plot.left(), fy), QPointF(plot.right(), fy));
    }
    p.setPen(Qt::black);
    for (int i = 0; i <= GridSteps; ++i) {
        const double x = chart.bottomMin + xSpan * i / GridSteps;
        const double y = chart.leftMin + ySpan * i / GridSteps;
        const double fx = plot.left() + plot.width() * i / GridSteps;
        const double fy = plot.bottom() - plot.height() * i / GridSteps;
        p.drawText(
            QRectF(fx - 30, plot.bottom() + 3, 60, 14), Qt::AlignHCenter | Qt::AlignTop, QString::number(x, 'g', 4));
        p.drawText(
            QRectF(0, fy - 7, plot.left() - 4, 14), Qt::AlignRight | Qt::AlignVCenter, QString::number(y, 'g', 4));
    }
    p.drawText(QRectF(plot.left(), size.height() - 18, plot.width(), 16), Qt::AlignHCenter, chart.bottomTitle);
    p.save();
    p.translate(12, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -8, plot.height(), 16), Qt::AlignHCenter, chart.leftTitle);
    p.restore();

    // A curve of a damaged file may run to points millions of pixels away:
    // only what lies on the plot is stroked (a pen's width beyond it, so a
    // line along the frame keeps its whole width).
    const QRectF onPlot = plot.adjusted(-2, -2, 2, 2);
    p.setClipRect(plot);
    int colour = 0;
    QList<QPointF> onPicture;
    for (const ChartSeriesData& s : chart.series) {
        if (!s.visible || s.points.size() < 2)
            continue;
        onPicture.clear();
        onPicture.reserve(s.points.size());
        for (const QPointF& v : s.points)
            onPicture << toPoint(v);
        // The trace a little finer than the curves over it.
        p.setPen(QPen(SeriesColours[colour % std::size(SeriesColours)], colour == 0 ? 1.2 : 1.5));
        ++colour;
        for (const QPolygonF& piece : clipPolyline(onPicture, onPlot))
            p.drawPolyline(piece);
    }
    p.setClipping(false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    return image;
}
