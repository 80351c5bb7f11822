/*
 * Draws the keypad pictures with QPainter into transparent pixmaps, so these pictures need no
 * image files. key paints a rounded, shaded face and then the key's symbol on top. Every
 * coordinate is a fraction of the side, so the same code would serve any size. knob paints a
 * shaded disc with grip ridges and a pointer dot rotated by the quarter turns. The helpers share
 * the file's colour constants. Each symbol case sets its own pen before drawing, because state
 * left by drawFace or an earlier helper would otherwise carry over.
 */
#include "link/ui/KeypadPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace {

const QColor Face(58, 64, 72);
const QColor Edge(24, 26, 30);
const QColor Symbol(235, 238, 242);
const QColor Accent(235, 170, 40);
const QColor Danger(220, 60, 50);

void drawFace(QPainter& p, int side)
{
    // A vertical gradient over the full side: lighter at the top, darker at the bottom.
    QLinearGradient g(0, 0, 0, side);
    g.setColorAt(0, Face.lighter(135));
    g.setColorAt(1, Face.darker(120));
    p.setPen(QPen(Edge, 1.5));
    p.setBrush(g);
    // The face is inset so the 1.5-pixel outline is not clipped at the pixmap edge; for side 44
    // the rectangle spans 1.5 to 42.5.
    p.drawRoundedRect(QRectF(1.5, 1.5, side - 3, side - 3), 7, 7);
}

void text(QPainter& p, const QRectF& r, const QString& s, int pixelSize, const QColor& colour = Symbol)
{
    // Starts from the painter's current font, so only the weight and pixel size change. The pen
    // colour set next is the colour drawText uses.
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, s);
}

// A filled triangle pointing at `angle` degrees (0 right, 90 down).
void arrow(QPainter& p, QPointF centre, double size, double angle, const QColor& colour = Symbol)
{
    // Saving and restoring the painter keeps the translation and rotation from leaking into later
    // drawing.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Before rotation, the tip lies `size` from the centre along +x. The base sits 0.6·size behind
    // it and spreads ±0.8·size, so the triangle looks centred on the point.
    p.drawPolygon(QPolygonF({ QPointF(size, 0), QPointF(-size * 0.6, -size * 0.8), QPointF(-size * 0.6, size * 0.8) }));
    p.restore();
}

void drawSymbol(QPainter& p, KeypadKey key, int s)
{
    const QPointF c(s / 2.0, s / 2.0);
    const QRectF all(0, 0, s, s);
    QPen line(Symbol, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    switch (key) {
    case KeypadKey::Up:
        // Qt's y axis points down, so -90 points up. At side 44, a size of 0.22·s puts the tip
        // about 9.7 pixels from the centre.
        arrow(p, c, s * 0.22, -90);
        return;
    case KeypadKey::Down:
        arrow(p, c, s * 0.22, 90);
        return;
    case KeypadKey::Left:
    // The knob halves reuse the left and right arrows.
    case KeypadKey::KnobLeft:
        arrow(p, c, s * 0.22, 180);
        return;
    case KeypadKey::Right:
    case KeypadKey::KnobRight:
        arrow(p, c, s * 0.22, 0);
        return;
    case KeypadKey::F1:
    case KeypadKey::F2:
    case KeypadKey::F3:
    case KeypadKey::F4:
    case KeypadKey::F5:
        // The number comes from the key's distance from F1, so the F keys must stay consecutive in
        // KeypadKey; F3 gives "F3". The pixel size uses integer division: 44·2/5 = 17.
        text(p, all, QStringLiteral("F%1").arg(int(key) - int(KeypadKey::F1) + 1), s * 2 / 5);
        return;
    case KeypadKey::GainAdd:
    case KeypadKey::GainSub:
    case KeypadKey::GainStep:
    case KeypadKey::AutoGain: {
        // dB, with up/down arrows, a stair, or an A for automatic.
        text(p, QRectF(0, s * 0.5, s, s * 0.4), QStringLiteral("dB"), s * 3 / 10);
        if (key == KeypadKey::GainAdd)
            arrow(p, QPointF(s / 2.0, s * 0.32), s * 0.16, -90, Accent);
        else if (key == KeypadKey::GainSub)
            arrow(p, QPointF(s / 2.0, s * 0.32), s * 0.16, 90, Accent);
        else if (key == KeypadKey::GainStep) {
            p.setPen(QPen(Accent, 2.2));
            // Three steps rising from lower left to upper right.
            p.drawPolyline(QPolygonF({ QPointF(s * 0.28, s * 0.45), QPointF(s * 0.28, s * 0.35),
                QPointF(s * 0.45, s * 0.35), QPointF(s * 0.45, s * 0.22), QPointF(s * 0.62, s * 0.22),
                QPointF(s * 0.62, s * 0.12), QPointF(s * 0.74, s * 0.12) }));
        } else
            text(p, QRectF(0, s * 0.1, s, s * 0.4), QStringLiteral("A"), s * 3 / 10, Accent);
        return;
    }
    case KeypadKey::Home: {
        p.setPen(line);
        p.drawPolyline(
            QPolygonF({ QPointF(s * 0.22, s * 0.5), QPointF(s * 0.5, s * 0.24), QPointF(s * 0.78, s * 0.5) }));
        p.drawRect(QRectF(s * 0.31, s * 0.48, s * 0.38, s * 0.28));
        return;
    }
    case KeypadKey::Gate: {
        // A gate bar over an echo.
        p.setPen(QPen(Accent, 2.4));
        p.drawLine(QPointF(s * 0.3, s * 0.36), QPointF(s * 0.7, s * 0.36));
        p.setPen(line);
        p.drawPolyline(QPolygonF({ QPointF(s * 0.18, s * 0.75), QPointF(s * 0.42, s * 0.75), QPointF(s * 0.5, s * 0.24),
            QPointF(s * 0.58, s * 0.75), QPointF(s * 0.82, s * 0.75) }));
        return;
    }
    case KeypadKey::Store: {
        p.setPen(line);
        p.drawRect(QRectF(s * 0.27, s * 0.25, s * 0.46, s * 0.5));
        p.drawRect(QRectF(s * 0.36, s * 0.25, s * 0.28, s * 0.15));
        p.drawRect(QRectF(s * 0.35, s * 0.54, s * 0.3, s * 0.21));
        return;
    }
    case KeypadKey::Zoom: {
        p.setPen(line);
        p.drawEllipse(QPointF(s * 0.44, s * 0.44), s * 0.16, s * 0.16);
        p.drawLine(QPointF(s * 0.56, s * 0.56), QPointF(s * 0.74, s * 0.74));
        p.drawLine(QPointF(s * 0.37, s * 0.44), QPointF(s * 0.51, s * 0.44));
        p.drawLine(QPointF(s * 0.44, s * 0.37), QPointF(s * 0.44, s * 0.51));
        return;
    }
    case KeypadKey::Freeze: {
        // A snowflake: three crossing strokes.
        p.setPen(line);
        // Three diameters 60° apart, each rotated about the centre, give six arms.
        for (int a = 0; a < 3; ++a) {
            p.save();
            p.translate(c);
            p.rotate(60.0 * a);
            p.drawLine(QPointF(0, -s * 0.26), QPointF(0, s * 0.26));
            p.restore();
        }
        return;
    }
    case KeypadKey::PeakMemory: {
        // An echo with its envelope of remembered peaks.
        p.setPen(QPen(Accent, 1.6, Qt::DashLine));
        // drawArc takes angles in sixteenths of a degree. This arc starts at 20° and sweeps 140°,
        // tracing the upper part of an ellipse that reaches below the picture.
        p.drawArc(QRectF(s * 0.2, s * 0.26, s * 0.6, s * 0.9), 20 * 16, 140 * 16);
        p.setPen(line);
        p.drawPolyline(QPolygonF({ QPointF(s * 0.2, s * 0.76), QPointF(s * 0.44, s * 0.76), QPointF(s * 0.5, s * 0.34),
            QPointF(s * 0.56, s * 0.76), QPointF(s * 0.8, s * 0.76) }));
        return;
    }
    case KeypadKey::BigShow:
    case KeypadKey::Screen: {
        // Four corners: the picture made large.
        p.setPen(line);
        // a and b are the corners of the inner square and k is the arm length; each polyline draws
        // one L-shaped corner.
        const double a = s * 0.24, b = s * 0.76, k = s * 0.14;
        p.drawPolyline(QPolygonF({ QPointF(a, a + k), QPointF(a, a), QPointF(a + k, a) }));
        p.drawPolyline(QPolygonF({ QPointF(b - k, a), QPointF(b, a), QPointF(b, a + k) }));
        p.drawPolyline(QPolygonF({ QPointF(a, b - k), QPointF(a, b), QPointF(a + k, b) }));
        p.drawPolyline(QPolygonF({ QPointF(b - k, b), QPointF(b, b), QPointF(b, b - k) }));
        // Screen adds a small rectangle inside the corners; BigShow has the corners alone.
        if (key == KeypadKey::Screen)
            p.drawRect(QRectF(s * 0.36, s * 0.38, s * 0.28, s * 0.22));
        return;
    }
    case KeypadKey::Enter: {
        p.setPen(line);
        p.drawPolyline(
            QPolygonF({ QPointF(s * 0.72, s * 0.26), QPointF(s * 0.72, s * 0.56), QPointF(s * 0.36, s * 0.56) }));
        arrow(p, QPointF(s * 0.33, s * 0.56), s * 0.12, 180);
        return;
    }
    case KeypadKey::State:
    case KeypadKey::ParameterSet: {
        // A list of settings with sliders.
        p.setPen(line);
        for (int i = 0; i < 3; ++i) {
            // The three slider lines are spaced 0.18·s apart, starting at 0.32·s.
            const double y = s * (0.32 + 0.18 * i);
            p.drawLine(QPointF(s * 0.24, y), QPointF(s * 0.76, y));
            p.setBrush(Accent);
            // (i·2)%3 gives 0, 2, 1 for i = 0, 1, 2. The knobs therefore sit at 0.36, 0.64 and
            // 0.50 of the width, staggered.
            p.drawEllipse(QPointF(s * (0.36 + 0.14 * ((i * 2) % 3)), y), s * 0.05, s * 0.05);
            p.setBrush(Qt::NoBrush);
        }
        return;
    }
    case KeypadKey::Channel:
        text(p, all, QStringLiteral("CH"), s * 3 / 10);
        return;
    case KeypadKey::Calibrate:
    case KeypadKey::KCalibrate: {
        // A calibration block with a probe on it; K adds its K mark.
        p.setPen(line);
        p.drawRect(QRectF(s * 0.22, s * 0.55, s * 0.56, s * 0.2));
        p.drawRect(QRectF(s * 0.42, s * 0.3, s * 0.16, s * 0.25));
        if (key == KeypadKey::KCalibrate)
            text(p, QRectF(s * 0.58, s * 0.14, s * 0.3, s * 0.3), QStringLiteral("K"), s / 4, Accent);
        return;
    }
    case KeypadKey::Dac: {
        // A falling curve through points.
        p.setPen(line);
        QPainterPath path(QPointF(s * 0.22, s * 0.28));
        path.cubicTo(QPointF(s * 0.4, s * 0.62), QPointF(s * 0.6, s * 0.7), QPointF(s * 0.8, s * 0.74));
        p.drawPath(path);
        p.setBrush(Accent);
        p.setPen(Qt::NoPen);
        // Dots mark the curve's start, its end and one point near its middle.
        for (const QPointF pt :
            { QPointF(s * 0.22, s * 0.28), QPointF(s * 0.43, s * 0.58), QPointF(s * 0.8, s * 0.74) })
            p.drawEllipse(pt, s * 0.045, s * 0.045);
        return;
    }
    case KeypadKey::Shutdown: {
        // The power sign, in red.
        p.setPen(QPen(Danger, 2.6, Qt::SolidLine, Qt::RoundCap));
        // The arc starts at 125° and sweeps 290°, so it ends at 55° and leaves a 70° gap centred
        // on the top. The vertical stroke passes through that gap.
        p.drawArc(QRectF(s * 0.27, s * 0.29, s * 0.46, s * 0.46), 125 * 16, 290 * 16);
        p.drawLine(QPointF(s * 0.5, s * 0.2), QPointF(s * 0.5, s * 0.5));
        return;
    }
    }
}

} // namespace

QPixmap KeypadPictures::key(KeypadKey k)
{
    QPixmap pm(KeySide, KeySide);
    // A transparent fill lets the background show past the rounded corners.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawFace(p, KeySide);
    drawSymbol(p, k, KeySide);
    return pm;
}

QPixmap KeypadPictures::knob(int quarterTurns)
{
    QPixmap pm(KnobSide, KnobSide);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(KnobSide / 2.0, KnobSide / 2.0);
    // r leaves a 3-pixel margin so the 2-pixel rim is not clipped; for side 98, r = 46.
    const double r = KnobSide / 2.0 - 3;
    // Offsetting the gradient centre up and left by r/3 places the highlight toward the top left.
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, QColor(150, 156, 164));
    g.setColorAt(1, QColor(40, 44, 50));
    p.setPen(QPen(Edge, 2));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Grip ridges around the edge, and the pointer that shows the turn.
    p.setPen(QPen(QColor(30, 32, 36), 2));
    // 24 ridges 15° apart go once round the circle. Each ridge is a short radial stroke from 2 to
    // 8 pixels inside the rim.
    for (int i = 0; i < 24; ++i) {
        p.save();
        p.translate(c);
        p.rotate(15.0 * i);
        p.drawLine(QPointF(0, -r + 2), QPointF(0, -r + 8));
        p.restore();
    }
    p.translate(c);
    // Normalises any count to 0–3, negatives included: -1 gives ((-1 % 4) + 4) % 4 = 3, which is
    // 270°.
    p.rotate(90.0 * (((quarterTurns % 4) + 4) % 4));
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    // The dot is placed straight up, 0.62·r from the centre, and then turned by the rotation
    // above.
    p.drawEllipse(QPointF(0, -r * 0.62), r * 0.13, r * 0.13);
    return pm;
}
