// tavrine-tool key --port PATH KEY...
//
// Presses keys of the connected instrument's front panel, in order, each
// waiting for the instrument's acknowledgement. A key is named by what it
// does (up, down, left, right, knob-left, knob-right, enter, f1 .. f5,
// gain-up, gain-down, gain-step, auto-gain, gate, store, freeze, peak,
// zoom, big, home, state, parameters, channel, calibrate, k-calibrate, dac,
// screen, shutdown) or given as its code (0 to 255).
#include "Subcommand.h"
#include "ToolLink.h"
#include "ToolSupport.h"

#include "link/KeypadLayout.h"

#include <cstdio>
#include <optional>

namespace {

constexpr int KeyWaitMs = 15000;

using KeyNameTable = QList<QPair<const char*, KeypadKey>>;

// The keys by what they do, as the instrument's panel labels them.
const KeyNameTable& keyNames()
{
    using K = KeypadKey;
    static const KeyNameTable names = { { "up", K::Up }, { "down", K::Down }, { "left", K::Left },
        { "right", K::Right }, { "knob-left", K::KnobLeft }, { "knob-right", K::KnobRight }, { "enter", K::Enter },
        { "f1", K::F1 }, { "f2", K::F2 }, { "f3", K::F3 }, { "f4", K::F4 }, { "f5", K::F5 }, { "gain-up", K::GainAdd },
        { "gain-down", K::GainSub }, { "gain-step", K::GainStep }, { "auto-gain", K::AutoGain }, { "gate", K::Gate },
        { "store", K::Store }, { "freeze", K::Freeze }, { "peak", K::PeakMemory }, { "zoom", K::Zoom },
        { "big", K::BigShow }, { "home", K::Home }, { "state", K::State }, { "parameters", K::ParameterSet },
        { "channel", K::Channel }, { "calibrate", K::Calibrate }, { "k-calibrate", K::KCalibrate }, { "dac", K::Dac },
        { "screen", K::Screen }, { "shutdown", K::Shutdown } };
    return names;
}

std::optional<KeypadKey> keyNamed(const QString& name)
{
    for (const auto& [n, key] : keyNames())
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return key;
    return std::nullopt;
}

} // namespace

QStringList KeyNames()
{
    QStringList names;
    for (const auto& entry : keyNames())
        names << QString::fromLatin1(entry.first);
    return names;
}

int runKey(const QStringList& args)
{
    QString error;
    const std::optional<ParsedArguments> parsed = parseArguments(args, { QStringLiteral("--port") }, &error);
    if (!parsed)
        return Refuse(error);
    const QString port = parsed->options.value(QStringLiteral("--port"));
    if (port.isEmpty() || parsed->positional.isEmpty())
        return Refuse(QStringLiteral("usage: tavrine-tool key --port PATH KEY..."));
    for (const QString& k : parsed->positional) {
        bool number = false;
        const int code = k.toInt(&number);
        if (number ? (code < 0 || code > 255) : !keyNamed(k))
            return Refuse(QStringLiteral("unknown key %1").arg(k));
    }

    ToolLink tool(port);
    if (!tool.connect())
        return ExitFailed;
    const KeypadLayout layout = keypadLayoutOf(tool.link().session().connectedModel);
    QList<int> codes;
    for (const QString& k : parsed->positional) {
        bool number = false;
        int code = k.toInt(&number);
        if (!number)
            code = keyCode(layout, *keyNamed(k));
        if (code < 0) {
            tool.disconnect();
            return Refuse(QStringLiteral("the instrument %1 has no key %2 on its panel")
                              .arg(tool.link().session().instrumentId, k));
        }
        codes << code;
    }
    RemoteKeypad& keypad = tool.link().keypad();
    bool failed = false;
    int done = 0;
    QObject::connect(&keypad, &RemoteKeypad::keyFinished, [&](int code, bool acknowledged) {
        ++done;
        failed = failed || !acknowledged;
        std::fprintf(
            stderr, "key %d: %s\n", code, acknowledged ? "acknowledged" : "not confirmed, it may not have arrived");
    });
    for (int code : codes)
        keypad.pressKey(code);
    tool.waitUntil([&] { return done == codes.size() || failed; }, KeyWaitMs * int(codes.size()));
    // An instrument switched off answers no disconnect; leave it all the same.
    tool.disconnect();
    if (failed || done != codes.size())
        return Fail(QStringLiteral("a key was not confirmed and may not have arrived; look at the instrument (keys are "
                                   "never sent twice)"));
    return ExitSuccess;
}
