// tavrine-tool screenshot --port PATH -o OUT.png|OUT.bmp
//
// The program's screen copy without its windows: connects to the instrument
// on PATH, reads its screen, writes the framed picture (PNG or BMP by the
// name's ending) and disconnects.
#include "Subcommand.h"
#include "ToolLink.h"
#include "ToolSupport.h"

#include "config/WholeFile.h"
#include "display/ScreenCopyImage.h"

#include <QBuffer>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {
// 150 pages, each allowed three tries of 3 seconds.
constexpr int ReadWaitMs = 30 * 60 * 1000;
} // namespace

// Checks all arguments before opening the port, so a bad command line never reaches the
// instrument. --port and -o are both required, no positional argument is allowed, and the ending
// must be png or bmp in any case.
int runScreenshot(const QStringList& args)
{
    QString error;
    const std::optional<ParsedArguments> parsed
        = parseArguments(args, { QStringLiteral("--port"), QStringLiteral("-o") }, &error);
    if (!parsed)
        return Refuse(error);
    const QString port = parsed->options.value(QStringLiteral("--port"));
    const QString out = parsed->options.value(QStringLiteral("-o"));
    if (port.isEmpty() || out.isEmpty() || !parsed->positional.isEmpty())
        return Refuse(QStringLiteral("usage: tavrine-tool screenshot --port PATH -o OUT.png|OUT.bmp"));
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp"))
        return Refuse(QStringLiteral("the picture's name must end in .png or .bmp"));

    ToolLink tool(port);
    if (!tool.connect())
        return ExitFailed;
    std::optional<ScreenCopyResult> result;
    ScreenCopy& copy = tool.link().screenCopy();
    // The finished handler stores the result; waitUntil returns once it is set or after
    // ReadWaitMs.
    QObject::connect(&copy, &ScreenCopy::finished, [&result](const ScreenCopyResult& r) { result = r; });
    copy.start();
    tool.waitUntil([&] { return result.has_value(); }, ReadWaitMs);
    // Disconnects before judging the result, so the link is closed on every path after a
    // successful connect, the timeout included.
    tool.disconnect();
    if (!result)
        return Fail(QStringLiteral("the screen copy did not end"));
    switch (result->outcome) {
    case ScreenCopyOutcome::Complete:
        break;
    case ScreenCopyOutcome::Empty:
        return Fail(QStringLiteral("the instrument sent no screen"));
    case ScreenCopyOutcome::TooLarge:
        return Fail(QStringLiteral("the screen the instrument announced is too large"));
    // Any outcome other than Complete, Empty or TooLarge is reported as the instrument not
    // answering.
    default:
        return Fail(QStringLiteral("the instrument does not answer"));
    }
    // The pixels are framed using the model the session recorded while connected.
    const QImage picture = screenCopyImage(result->pixels, tool.link().session().connectedModel);
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QString reason;
    if (!picture.save(&encoded, suffix == QLatin1String("png") ? "PNG" : "BMP"))
        return Fail(QStringLiteral("cannot encode the picture"));
    if (!writeWholeFile(out, encoded.data(), &reason))
        return Fail(QStringLiteral("cannot write %1: %2").arg(out, reason));
    // The picture's size goes to standard error, not standard output.
    std::fprintf(stderr, "%s: %d x %d\n", qPrintable(out), picture.width(), picture.height());
    return ExitSuccess;
}
