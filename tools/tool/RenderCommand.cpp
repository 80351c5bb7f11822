// tavrine-tool render [--id IDENTIFIER] FILE -o OUT.png
// Writes the instrument's A-scan screen as the main window shows it and the
// reports print it: 440 x 400 pixels, the trace drawn for waveforms and
// recordings, the background layer alone for parameter sets.
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/ModelRegistry.h"
#include "data/Dispatch.h"
#include "display/AScanScreen.h"

#include <cstdio>

namespace {
constexpr const char* RenderUsage = "usage: tavrine-tool render [--id IDENTIFIER] FILE -o OUT.png";
} // namespace

int RunRender(const QStringList& args)
{
    QString error;
    const QString idOption = QStringLiteral("--id");
    const QString outOption = QStringLiteral("-o");
    const auto parsed = ParseArguments(args, {idOption, outOption}, &error);
    if (parsed && parsed->positional.size() != 1)
        error = QStringLiteral("one file is needed");
    else if (parsed && parsed->options.value(outOption).isEmpty())
        error = QStringLiteral("the picture's file name is needed (-o OUT.png)");
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tavrine-tool: %s\n%s\n", qPrintable(error), RenderUsage);
        return ExitUsage;
    }
    const QString path = parsed->positional.first();
    const QString out = parsed->options.value(outOption);

    SOFT_INFO_STR model;
    DecodedFile decoded;
    if (!DecodeInstrumentFile(path, parsed->options.value(idOption), model, decoded, &error))
        return Refuse(error);
    if (!decoded.redrawScreen)
        return Refuse(QStringLiteral("%1: this kind of file has no A-scan screen").arg(path));

    const QImage picture = ScreenPicture(model, decoded.records, decoded.drawTrace);
    if (!picture.save(out, "PNG"))
        return Refuse(QStringLiteral("cannot write %1").arg(out));
    return ExitSuccess;
}
