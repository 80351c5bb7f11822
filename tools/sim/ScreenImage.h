#pragma once
#include "config/ModelRegistry.h"

#include <QByteArray>

// A plausible picture of the instrument's screen, in the raw pixel format
// that the model's screen copy uses (`screenCopyBits`): 1 bit a pixel (bit
// set = black), one palette index a byte, or two palette indexes a byte
// (high nibble left). Rows from the top, no
// padding. It shows a grid, a gate and an A-scan trace with a few echoes.
QByteArray simulatedScreen(const InstrumentModel& model);
