/*
 * Decodes a screen copy's raw bytes into a picture by the model's pixel format, with
 * screenCopyColour mapping each 8-bit value and screenCopyBytes giving the byte count of a full
 * screen. Both size the screen with negative dimensions taken as zero. Any bit count other than 1
 * or 8 is read as 4 bits.
 */
#include "display/ScreenCopyImage.h"

#include "config/ModelRegistry.h"

namespace {
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
} // namespace

QRgb screenCopyColour(int value, const InstrumentModel& model)
{
    if (value >= 0 && value <= 15)
        return model.screenPalette[static_cast<size_t>(value)];
    // Dark to full red in steps of 8: 130 gives red 16.
    if (value >= 128 && value <= 159)
        return qRgb((value - 128) * 8, 0, 0);
    if (value >= 160 && value <= 191) {
        // 175 gives light 120, the colour (255, 120, 120).
        const int light = (value - 160) * 8;
        return qRgb(255, light, light);
    }
    if (value >= 192 && value <= 255) {
        // 192 gives black, 255 gives grey 252.
        const int grey = (value - 192) * 4;
        return qRgb(grey, grey, grey);
    }
    return Black;
}

qsizetype screenCopyBytes(const InstrumentModel& model)
{
    // The product is taken in qsizetype so that a large screen cannot overflow int.
    const qsizetype pixels = qsizetype(qMax(0, model.screenWidth)) * qMax(0, model.screenHeight);
    switch (model.screenCopyBits) {
    case 1:
        return pixels / 8;
    case 8:
        return pixels;
    default:
        return pixels / 2;
    }
}

QImage screenCopyImage(const QByteArray& pixels, const InstrumentModel& model)
{
    const int w = qMax(0, model.screenWidth);
    const int h = qMax(0, model.screenHeight);
    // The screen is written one pixel in from each edge, so the untouched border stays black.
    QImage image(w + 2, h + 2, QImage::Format_RGB32);
    image.fill(Black);
    const auto* bytes = reinterpret_cast<const quint8*>(pixels.constData());
    const qsizetype size = pixels.size();
    // The pixel's colour, or white where the bytes end before the screen does.
    auto colourAt = [&](int x, int y) -> QRgb {
        switch (model.screenCopyBits) {
        case 1: {
            // On a 320-wide screen, pixel (13, 2) is byte 2 x 40 + 1 = 81, bit mask 0x80 >> 5 =
            // 0x04.
            const qsizetype at = qsizetype(y) * (w / 8) + x / 8;
            if (at >= size)
                return White;
            return (bytes[at] & (0x80 >> (x % 8))) ? Black : White;
        }
        case 8: {
            const qsizetype at = qsizetype(y) * w + x;
            return at < size ? screenCopyColour(bytes[at], model) : White;
        }
        default: {
            const qsizetype at = qsizetype(y) * (w / 2) + x / 2;
            if (at >= size)
                return White;
            // An even x takes the high nibble, an odd x the low one.
            const int nibble = (x % 2 == 0) ? bytes[at] >> 4 : bytes[at] & 0x0F;
            return model.screenPalette[static_cast<size_t>(nibble)];
        }
        }
    };
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y + 1));
        for (int x = 0; x < w; ++x)
            line[x + 1] = colourAt(x, y);
    }
    return image;
}
