#include "reports/ChartPicture.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// Colours of the series in turn: the trace first, then the curves.
const QColor SeriesColours[] = { QColor(0, 90, 200), QColor(200, 30, 30), QColor(0, 140, 60), QColor(220, 130, 0),
    QColor(130, 60, 170), QColor(0, 150, 160), QColor(120, 120, 120) };
constexpr int GridSteps = 5;
} // namespace

QImage ChartPicture(const ChartData& chart, QSize size)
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

    p.setClipRect(plot);
    int colour = 0;
    for (const ChartSeriesData& s : chart.series) {
        if (!s.visible || s.points.size() < 2)
            continue;
        QPainterPath path(toPoint(s.points.first()));
        for (qsizetype i = 1; i < s.points.size(); ++i)
            path.lineTo(toPoint(s.points[i]));
        p.setPen(QPen(SeriesColours[colour++ % std::size(SeriesColours)], colour == 1 ? 1.2 : 1.5));
        p.drawPath(path);
    }
    p.setClipping(false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    return image;
}
