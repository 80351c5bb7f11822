/*
 * Draws a lamp as a shaded ellipse or rounded rectangle in one colour that is bright when lit and
 * dark when not. Its fixed size comes from its shape, and setLit repaints only when the state
 * really changes.
 */
#include "config/ui/Indicators.h"

#include <QPainter>

Lamp::Lamp(const QString& objectName, Shape shape, QColor litColour, QWidget* parent)
    : QWidget(parent)
    , m_shape(shape)
    , m_lit_colour(litColour)
{
    setObjectName(objectName);
    setFixedSize(sizeHint());
}

void Lamp::setLit(bool lit)
{
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

QSize Lamp::sizeHint() const
{
    return m_shape == Shape::Round ? QSize(14, 14) : QSize(30, 12);
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The dark state is the lit colour at a quarter of its brightness (darker(400)), so one colour
    // gives both states.
    const QColor base = m_lit ? m_lit_colour : m_lit_colour.darker(400);
    QRadialGradient g(rect().center() - QPoint(2, 2), width());
    g.setColorAt(0, m_lit ? base.lighter(160) : base.lighter(130));
    g.setColorAt(1, base);
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_shape == Shape::Round)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, 2, 2);
}
