/*
 * Maps an instrument's class to its front panel and holds each panel's button table; keyCode and
 * keyOfCode search a table in order, so the first matching entry answers.
 */
#include "link/KeypadLayout.h"

#include "config/ModelRegistry.h"

namespace {
// Values of InstrumentModel::instrumentKind; any other class has no panel.
constexpr int ChannelPanelClass = 7;
constexpr int ArrowPanelClass = 3;
} // namespace

KeypadLayout keypadLayoutOf(const InstrumentModel& model)
{
    switch (model.instrumentKind) {
    case ChannelPanelClass:
        return KeypadLayout::ChannelPanel;
    case ArrowPanelClass:
        return KeypadLayout::ArrowPanel;
    default:
        return KeypadLayout::None;
    }
}

const QList<KeypadButton>& keypadButtons(KeypadLayout layout)
{
    using K = KeypadKey;
    // The tables are built on the first call and returned by reference, so callers may keep the
    // reference.
    static const QList<KeypadButton> channelPanel = {
        { K::Channel, "suibtnChannel", 0 },
        { K::Calibrate, "suibtnCalib", 1 },
        { K::KCalibrate, "suibtnKCalib", 2 },
        { K::Dac, "suibtnDAC", 3 },
        { K::Store, "suibtnStore", 4 },
        { K::KnobRight, "labRight", 5 },
        { K::F1, "suibtnF1", 6 },
        { K::F2, "suibtnF2", 7 },
        { K::F3, "suibtnF3", 8 },
        { K::F4, "suibtnF4", 9 },
        { K::F5, "suibtnF5", 10 },
        { K::GainAdd, "suibtnGainAdd", 12 },
        { K::AutoGain, "suibtnAutoGain", 13 },
        { K::ParameterSet, "suibtnParaSet", 14 },
        { K::Home, "suibtnHome", 15 },
        { K::Gate, "suibtnGate", 16 },
        { K::KnobLeft, "labLeft", 17 },
        { K::GainSub, "suibtnGainSub", 18 },
        { K::PeakMemory, "suibtnPekMem", 19 },
        { K::Screen, "suibtnScreen", 20 },
        { K::GainStep, "suibtnGainStep", 24 },
        { K::Freeze, "suibtnFreeze", 25 },
        { K::Enter, "suibtnEnter", 26 },
        { K::Shutdown, "suibtnShutdown", ShutdownKeyCode },
    };
    // The arrow panel's knob halves send the codes of its arrow keys.
    static const QList<KeypadButton> arrowPanel = {
        { K::Right, "suibtnRight", 0 },
        { K::KnobRight, "labRight", 0 },
        { K::State, "suibtnState", 1 },
        { K::AutoGain, "suibtnAutoGain", 2 },
        { K::Home, "suibtnHome", 4 },
        { K::F1, "suibtnF1", 6 },
        { K::F4, "suibtnF4", 7 },
        { K::F2, "suibtnF2", 8 },
        { K::F3, "suibtnF3", 10 },
        { K::Left, "suibtnLeft", 12 },
        { K::KnobLeft, "labLeft", 12 },
        { K::GainSub, "suibtnGainSub", 14 },
        { K::F5, "suibtnF5", 15 },
        { K::GainAdd, "suibtnGainAdd", 17 },
        { K::Enter, "suibtnEnter", 19 },
        { K::Down, "suibtnDown", 21 },
        { K::Up, "suibtnUp", 22 },
        { K::GainStep, "suibtnGainStep", 23 },
        { K::Zoom, "suibtnZoom", 24 },
        { K::Gate, "suibtnGate", 27 },
        { K::Store, "suibtnStore", 29 },
        { K::BigShow, "suibtnBigShow", 31 },
        { K::Freeze, "suibtnFreeze", 32 },
        { K::PeakMemory, "suibtnPekMem", 34 },
        { K::Shutdown, "suibtnShutdown", ShutdownKeyCode },
    };
    // The None layout answers with this empty list, so every lookup on it finds nothing: keyCode
    // gives -1 and keyOfCode false.
    static const QList<KeypadButton> none;
    switch (layout) {
    case KeypadLayout::ChannelPanel:
        return channelPanel;
    case KeypadLayout::ArrowPanel:
        return arrowPanel;
    case KeypadLayout::None:
        break;
    }
    return none;
}

int keyCode(KeypadLayout layout, KeypadKey key)
{
    // Each key appears once per table, so the search finds that key's only code.
    for (const KeypadButton& b : keypadButtons(layout))
        if (b.key == key)
            return b.code;
    return -1;
}

// Codes are not unique on the arrow panel: Right and KnobRight both send 0, Left and KnobLeft both
// 12. The first entry wins, so code 0 gives Right and 12 gives Left, and a knob half is never the
// answer there.
bool keyOfCode(KeypadLayout layout, int code, KeypadKey* key)
{
    for (const KeypadButton& b : keypadButtons(layout))
        if (b.code == code) {
            *key = b.key;
            return true;
        }
    // When no entry matches, *key is left as the caller had it.
    return false;
}
