#pragma once
#include "config/ModelRegistry.h"

#include <QByteArray>

// A plausible picture of the instrument's screen, in the raw pixel format
// that the model's screen copy uses: 1 bit a pixel (bit set = black) for
// screen kind 1, one palette index a byte for the QMX90, and two palette
// indexes a byte (high nibble left) for the rest. Rows from the top, no
// padding. It shows a grid, a gate and an A-scan trace with a few echoes.
QByteArray SimulatedScreen(const InstrumentModel& model);
