/*
 * Draws a fixed picture of an instrument screen into a canvas of palette indices and packs it at
 * the bit depth the model asks for. drawScreen lays a dotted 11-by-11 grid, a red gate, a yellow
 * trace from traceHeight and a white baseline; simulatedScreen then emits 1, 8 or 4 bits a pixel.
 */
#include "ScreenImage.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint8 Black = 0;
constexpr quint8 Red = 4;
constexpr quint8 Yellow = 6;
constexpr quint8 White = 7;
constexpr quint8 DarkCyan = 10;

struct Canvas {
    int w, h;
    QVector<quint8> px;
    Canvas(int width, int height)
        : w(width)
        , h(height)
        , px(width * height, Black)
    {
    }
    void set(int x, int y, quint8 c)
    {
        // Out-of-range points are dropped, so callers may draw past the edges.
        if (x >= 0 && y >= 0 && x < w && y < h)
            px[y * w + x] = c;
    }
    void vline(int x, int y0, int y1, quint8 c)
    {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            set(x, y, c);
    }
};

// Echo heights in percent of the screen for a trace position 0..1.
double traceHeight(double t)
{
    struct Echo {
        double at, height, width;
    };
    constexpr Echo echoes[] = { { 0.02, 98, 0.012 }, { 0.38, 62, 0.010 }, { 0.55, 35, 0.012 }, { 0.80, 80, 0.014 } };
    double v = 2.0 + 1.5 * std::sin(t * 173.0); // grass
    for (const Echo& e : echoes)
        v += e.height * std::exp(-std::pow((t - e.at) / e.width, 2.0));
    return std::clamp(v, 0.0, 100.0);
}

Canvas drawScreen(int w, int h)
{
    Canvas c(w, h);
    // For 320 by 240 this gives a plot from x 20 to 310 and y 20 to 210.
    const int left = w / 16, right = w - w / 32, top = h / 12, bottom = h - h / 8;
    for (int i = 0; i <= 10; ++i) {
        const int x = left + (right - left) * i / 10;
        const int y = top + (bottom - top) * i / 10;
        for (int k = top; k <= bottom; k += 4)
            c.set(x, k, DarkCyan);
        for (int k = left; k <= right; k += 4)
            c.set(k, y, DarkCyan);
    }
    // Gate A over the second echo.
    const int gateY = bottom - (bottom - top) * 40 / 100;
    for (int x = left + (right - left) * 33 / 100; x <= left + (right - left) * 45 / 100; ++x)
        c.set(x, gateY, Red);
    int lastY = bottom;
    for (int x = left; x <= right; ++x) {
        const double t = double(x - left) / (right - left);
        const int y = bottom - int((bottom - top) * traceHeight(t) / 100.0);
        // Filling from the previous trace height to this one keeps steep flanks joined.
        c.vline(x, lastY, y, Yellow);
        lastY = y;
    }
    for (int x = left; x <= right; ++x)
        c.set(x, bottom + 1, White);
    return c;
}

} // namespace

QByteArray simulatedScreen(const InstrumentModel& model)
{
    const int w = model.screenWidth;
    const int h = model.screenHeight;
    if (w <= 0 || h <= 0)
        return QByteArray();
    const Canvas c = drawScreen(w, h);
    QByteArray out;
    if (model.screenCopyBits == 1) {
        // Each row takes w/8 bytes, the leftmost pixel in the top bit; any non-black pixel sets
        // its bit.
        out.fill('\0', (w / 8) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (c.px[y * w + x] != Black) // drawn pixels black on white
                    out[y * (w / 8) + x / 8] = static_cast<char>(out[y * (w / 8) + x / 8] | (0x80 >> (x % 8)));
    } else if (model.screenCopyBits == 8) {
        out.resize(w * h);
        for (int i = 0; i < w * h; ++i)
            out[i] = static_cast<char>(c.px[i]);
    } else {
        // Two pixels a byte, the left one in the high nibble; the palette indices used here all
        // fit in four bits.
        out.fill('\0', (w / 2) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; x += 2)
                out[y * (w / 2) + x / 2] = static_cast<char>((c.px[y * w + x] << 4) | c.px[y * w + x + 1]);
    }
    return out;
}
