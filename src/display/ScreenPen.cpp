#include "display/ScreenPen.h"

#include "display/ScreenScale.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

ScreenPen::ScreenPen(QPainter& painter)
    : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void ScreenPen::setColour(QRgb colour)
{
    if (m_colourSet && colour == m_colour)
        return;
    // A cosmetic one-pixel pen with square ends draws both end pixels of a
    // line; flat ends would leave out whichever end lies further right or down.
    QPen pen{ QColor::fromRgb(colour) };
    pen.setWidth(0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
    m_colour = colour;
    m_colourSet = true;
}

bool ScreenPen::place(double x, double y, QPoint& at)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    at = QPoint(
        int(std::clamp(roundHalfEven(x), -FarPixel, FarPixel)), int(std::clamp(roundHalfEven(y), -FarPixel, FarPixel)));
    return true;
}

void ScreenPen::moveTo(double x, double y)
{
    m_down = place(x, y, m_at);
    m_inked = false;
}

void ScreenPen::lineTo(double x, double y)
{
    QPoint to;
    if (!place(x, y, to)) {
        m_down = false;
        return;
    }
    // A curve stepped finer than the pixels lands on the same pixel many times.
    if (m_down && !(m_inked && to == m_at))
        m_painter.drawLine(m_at, to);
    m_inked = m_down;
    m_at = to;
    m_down = true;
}

void ScreenPen::dot(int x, int y)
{
    m_painter.drawPoint(x, y);
}
