#include "display/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

QImage programIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-unit square.
    const qreal s = size / 64.0;
    p.setPen(QPen(QColor(90, 100, 112), 3 * s));
    p.setBrush(QColor(12, 16, 20));
    p.drawRoundedRect(QRectF(2 * s, 2 * s, 60 * s, 60 * s), 8 * s, 8 * s);
    // The initial pulse, an echo and its back-wall echo on the base line.
    QPainterPath trace;
    trace.moveTo(8 * s, 52 * s);
    trace.lineTo(12 * s, 12 * s);
    trace.lineTo(16 * s, 52 * s);
    trace.lineTo(30 * s, 52 * s);
    trace.lineTo(34 * s, 26 * s);
    trace.lineTo(38 * s, 52 * s);
    trace.lineTo(48 * s, 52 * s);
    trace.lineTo(51 * s, 38 * s);
    trace.lineTo(54 * s, 52 * s);
    trace.lineTo(58 * s, 52 * s);
    p.setPen(QPen(QColor(80, 255, 80), 3 * s));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
    // The gate over the echo.
    p.setPen(QPen(QColor(255, 40, 40), 4 * s));
    p.drawLine(QPointF(26 * s, 34 * s), QPointF(42 * s, 34 * s));
    p.end();
    return image;
}
