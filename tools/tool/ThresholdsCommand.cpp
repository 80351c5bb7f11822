// tavrine-tool thresholds --port PATH (--file FILE | --single DB --multiple DB --count N)
//
// Sets the alarm thresholds of an online-inspection instrument, from a
// threshold file (10 bytes) or from the three values, checked as the dialog
// checks them before the port is touched.
#include "Subcommand.h"
#include "ToolLink.h"
#include "ToolSupport.h"

#include "config/RegularFile.h"
#include "link/OnlineThresholds.h"

#include <cstdio>
#include <optional>

namespace {
// A write with no finished signal within 30000 ms leaves result empty, which is reported as an
// instrument that does not answer.
constexpr int WriteWaitMs = 30000;
constexpr const char* Usage
    = "usage: tavrine-tool thresholds --port PATH (--file FILE | --single DB --multiple DB --count N)";

// The text Refuse prints for each validation problem. None, or any value not listed, gives an
// empty string; runThresholds never asks for that, because it refuses only on a problem other than
// None.
QString problemReason(OnlineThresholds::Problem problem)
{
    using P = OnlineThresholds::Problem;
    switch (problem) {
    case P::SingleNotNumber:
        return QStringLiteral("--single is not a number");
    case P::MultipleNotNumber:
        return QStringLiteral("--multiple is not a number");
    case P::CountNotNumber:
        return QStringLiteral("--count is not a whole number");
    case P::SingleOutOfRange:
        return QStringLiteral("--single must be -50 to 50 dB");
    case P::MultipleOutOfRange:
        return QStringLiteral("--multiple must be -50 to 50 dB");
    case P::CountOutOfRange:
        return QStringLiteral("--count must be 1 to 10");
    case P::None:
        break;
    }
    return QString();
}
} // namespace

// Every argument and the file are checked before the port is opened, so a bad input ends with
// ExitUsage and nothing is sent.
int runThresholds(const QStringList& args)
{
    QString error;
    const std::optional<ParsedArguments> parsed = parseArguments(args,
        { QStringLiteral("--port"), QStringLiteral("--file"), QStringLiteral("--single"), QStringLiteral("--multiple"),
            QStringLiteral("--count") },
        &error);
    if (!parsed)
        return Refuse(error);
    const auto& o = parsed->options;
    const QString port = o.value(QStringLiteral("--port"));
    const bool fromFile = o.contains(QStringLiteral("--file"));
    const bool fromValues = o.contains(QStringLiteral("--single")) || o.contains(QStringLiteral("--multiple"))
        || o.contains(QStringLiteral("--count"));
    // fromFile == fromValues refuses both sources given together as well as neither given. For
    // example, "--port X --file f --count 3" sets both flags and gets the usage line. Positional
    // arguments are refused too.
    if (port.isEmpty() || fromFile == fromValues || !parsed->positional.isEmpty())
        return Refuse(QString::fromLatin1(Usage));

    OnlineThresholds values;
    if (fromFile) {
        const QString path = o.value(QStringLiteral("--file"));
        // One byte more than a threshold file holds tells a longer file apart.
        const FileRead read = readFileStart(path, OnlineThresholds::FileSize + 1);
        if (!read.ok())
            return Refuse(fileReadProblem(path, read, OnlineThresholds::FileSize));
        // A read that succeeded but whose bytes fromFile does not accept is refused here with
        // ExitUsage.
        const std::optional<OnlineThresholds> loaded = OnlineThresholds::fromFile(read.bytes);
        if (!loaded)
            return Refuse(QStringLiteral("%1 is not a threshold file (10 bytes)").arg(path));
        values = *loaded;
    }
    // The file's values are checked as typed ones are.
    const OnlineThresholds::Problem problem = fromFile
        ? OnlineThresholds::fromTexts(OnlineThresholds::text(values.single), OnlineThresholds::text(values.multiple),
            QString::number(values.multipleCount), &values)
        : OnlineThresholds::fromTexts(o.value(QStringLiteral("--single")), o.value(QStringLiteral("--multiple")),
            o.value(QStringLiteral("--count")), &values);
    // The file's values are turned to text and parsed back through fromTexts, which overwrites
    // values. A file holding, say, a count of 12 is therefore refused with the same --count
    // message as a typed 12.
    if (problem != OnlineThresholds::Problem::None)
        return Refuse(problemReason(problem));

    ToolLink tool(port);
    if (!tool.connect())
        return ExitFailed;
    // The connected model decides whether it accepts thresholds. The link is disconnected before
    // refusing, so the instrument is not left connected when the tool exits.
    if (!tool.link().session().connectedModel.onlineThresholds) {
        tool.disconnect();
        return Refuse(QStringLiteral("the instrument %1 takes no thresholds from the PC")
                          .arg(tool.link().session().instrumentId));
    }
    std::optional<ThresholdOutcome> result;
    // The handler only stores the outcome; waitUntil then polls result while the event loop
    // delivers the signal.
    QObject::connect(&tool.link().thresholdWrite(), &ThresholdWrite::finished,
        [&result](ThresholdOutcome outcome) { result = outcome; });
    tool.link().thresholdWrite().send(values);
    tool.waitUntil([&] { return result.has_value(); }, WriteWaitMs);
    tool.disconnect();
    // Compares the optional itself. An empty result (a timeout or a lost port) and any outcome
    // other than Set both end with ExitFailed and the same message.
    if (result != ThresholdOutcome::Set)
        return Fail(QStringLiteral("the instrument does not answer"));
    std::fprintf(stderr, "thresholds set: single %s dB, multiple %s dB, %d echoes\n",
        qPrintable(OnlineThresholds::text(values.single)), qPrintable(OnlineThresholds::text(values.multiple)),
        values.multipleCount);
    return ExitSuccess;
}
