#pragma once
#include <QList>

struct InstrumentModel;

// The keys of an instrument's front panel that the keypad window offers,
// by what they do.
enum class KeypadKey {
    Channel,
    Calibrate,
    KCalibrate,
    Dac,
    Store,
    KnobLeft,
    KnobRight,
    F1,
    F2,
    F3,
    F4,
    F5,
    GainAdd,
    GainSub,
    GainStep,
    AutoGain,
    ParameterSet,
    State,
    Home,
    Gate,
    PeakMemory,
    Screen,
    Freeze,
    Enter,
    Zoom,
    BigShow,
    Up,
    Down,
    Left,
    Right,
    Shutdown,
};

// The two front panels that can be worked from the PC: the online
// instruments' panel with a channel key and a knob, and the portable
// instruments' panel with arrow keys and a knob. Other instruments have none.
enum class KeypadLayout { None, ChannelPanel, ArrowPanel };

// One button of a keypad window: its key, the object name the window gives
// it (the picture files and language entries are keyed by it) and the code
// the instrument takes for it.
struct KeypadButton {
    KeypadKey key;
    const char* objectName;
    int code;
};

// The key code that switches the instrument off (the same on both panels).
inline constexpr int ShutdownKeyCode = 48;

// Which panel the connected instrument has, by its instrument class: the
// online instruments of class 7 the channel panel, the portable ones of
// class 3 the arrow panel.
KeypadLayout keypadLayoutOf(const InstrumentModel& model);
// The buttons of a panel, each key once (the knob halves included).
const QList<KeypadButton>& keypadButtons(KeypadLayout layout);
// The code a key sends on a panel; -1 when the panel lacks it.
int keyCode(KeypadLayout layout, KeypadKey key);
// The key a code stands for on a panel; false when none.
bool keyOfCode(KeypadLayout layout, int code, KeypadKey* key);
