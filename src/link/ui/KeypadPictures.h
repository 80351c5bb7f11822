#pragma once
#include "link/KeypadLayout.h"

#include <QPixmap>

// The pictures of the keypad windows, drawn here: a key face with the
// symbol of what the key does (arrows, gain up and down, a gate, a house,
// a power sign, ...), and the rotary knob turned by quarter turns.
class KeypadPictures {
public:
    static constexpr int KeySide = 44;
    static constexpr int KnobSide = 98;

    static QPixmap key(KeypadKey key);
    // The knob after `quarterTurns` clockwise quarter turns (0 to 3).
    static QPixmap knob(int quarterTurns);
};
