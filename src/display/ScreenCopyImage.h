#pragma once
#include <QByteArray>
#include <QImage>

struct InstrumentModel;

// The instrument's screen as the screen copy brings it: raw pixels row by
// row from the top, rows without padding, in the pixel format of the model
// (`InstrumentModel::screenCopyBits`):
//
//   1 bit   W/8 bytes a row, bit 7 the leftmost pixel; 1 black, 0 white
//   4 bits  W/2 bytes a row, high nibble the left pixel; the screen palette
//   8 bits  W bytes a row; 0-15 the palette, 128-159 reds, 160-191 light
//           reds, 192-255 a grey ramp (see screenCopyColour)
//
// The picture is W + 2 by H + 2 pixels: the screen inside a one-pixel black
// frame, as it is shown and saved. Pixels the bytes do not reach (a short
// reply) are drawn white, so that nothing older ever shows through.
QImage screenCopyImage(const QByteArray& pixels, const InstrumentModel& model);

// The colour of one 8-bit pixel value. Values 16 to 127 have no colour on
// the instrument's screen; they are drawn black.
QRgb screenCopyColour(int value, const InstrumentModel& model);

// The bytes a whole screen of the model takes (0 for a model without one).
qsizetype screenCopyBytes(const InstrumentModel& model);
