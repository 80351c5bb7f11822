#pragma once
#include <QPoint>
#include <QRgb>

class QPainter;

// The instrument draws its screen with a pen that moves to a point and draws
// lines from where it stands to the next point. ScreenPen keeps that model on
// a QPainter: coordinates are pixel positions, rounded halfway to even; a line
// covers both its end pixels whichever way it runs (so a line of one point
// is a dot); a point that cannot be placed (not finite) lifts the pen instead
// of drawing, so a degenerate curve leaves a gap rather than a wild line.
class ScreenPen {
public:
    explicit ScreenPen(QPainter& painter);

    void setColour(QRgb colour);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // A single pixel in the current colour, independent of the pen position.
    void dot(int x, int y);

private:
    // Far beyond any image, yet well inside the painter's coordinate range.
    static constexpr double FarPixel = 1.0e6;
    static bool place(double x, double y, QPoint& at);

    QPainter& m_painter;
    QRgb m_colour = 0;
    bool m_colourSet = false;
    QPoint m_at;
    bool m_down = false;  // the pen stands on a placed point
    bool m_inked = false; // ... and has drawn it
};
