// tavrine-tool render [--id IDENTIFIER] FILE -o OUT.png
// Writes the instrument's A-scan screen as the main window shows it and the
// reports print it: 440 x 400 pixels, the trace drawn for waveforms and
// recordings, the background layer alone for parameter sets. The picture is
// PNG, JPEG or BMP as the name of OUT ends.
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/ModelRegistry.h"
#include "config/WholeFile.h"
#include "data/Dispatch.h"
#include "data/FileLayout.h"
#include "display/AScanScreen.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include <cstdio>

namespace {
constexpr const char* RenderUsage
    = "usage: tavrine-tool render [--id IDENTIFIER] FILE [--frame N] -o OUT.png|OUT.jpg|OUT.bmp";

// The picture format a file name asks for, by its ending; empty for none we write.
QByteArray pictureFormat(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "PNG";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "JPEG";
    if (suffix == QLatin1String("bmp"))
        return "BMP";
    return {};
}
} // namespace

int runRender(const QStringList& args)
{
    QString error;
    const QString idOption = QStringLiteral("--id");
    const QString outOption = QStringLiteral("-o");
    const QString frameOption = QStringLiteral("--frame");
    const auto parsed = parseArguments(args, { idOption, outOption, frameOption }, &error);
    if (parsed && parsed->positional.size() != 1)
        error = QStringLiteral("one file is needed");
    else if (parsed && parsed->options.value(outOption).isEmpty())
        error = QStringLiteral("the picture's file name is needed (-o OUT.png)");
    else if (parsed && pictureFormat(parsed->options.value(outOption)).isEmpty())
        error = QStringLiteral("%1: the picture's name must end in .png, .jpg, .jpeg or .bmp")
                    .arg(parsed->options.value(outOption));
    else if (parsed && parsed->options.contains(idOption))
        error = identifierProblem(parsed->options.value(idOption));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tavrine-tool: %s\n%s\n", qPrintable(error), RenderUsage);
        return ExitUsage;
    }
    const QString path = parsed->positional.first();
    const QString out = parsed->options.value(outOption);

    InstrumentModel model;
    DecodedFile decoded;
    // A recording is drawn one frame at a time, as the playback shows it.
    const bool recording = fileKindOfName(instrumentKindName(path)) == FileKind::Rec;
    if (recording != parsed->options.contains(frameOption))
        return Refuse(recording ? QStringLiteral("%1 is a recording: say which frame to draw (--frame N)").arg(path)
                                : QStringLiteral("--frame applies to recordings (.REC) only"));
    if (recording) {
        bool isNumber = false;
        const qint64 frame = parsed->options.value(frameOption).toLongLong(&isNumber);
        if (!isNumber || frame < 0)
            return Refuse(QStringLiteral("--frame takes a frame number from 0"));
        RecordingInfo info;
        if (!decodeRecordingFrame(path, parsed->options.value(idOption), frame, model, info, decoded, &error))
            return Refuse(error);
    } else if (!decodeInstrumentFile(path, parsed->options.value(idOption), model, decoded, &error))
        return Refuse(error);
    if (!decoded.redrawScreen)
        return Refuse(QStringLiteral("%1: this kind of file has no A-scan screen").arg(path));

    const QImage picture = screenPicture(model, decoded.records, decoded.drawTrace);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, pictureFormat(out));
    if (!writer.write(picture))
        return Fail(QStringLiteral("cannot encode %1: %2").arg(out, writer.errorString()));
    if (!writeWholeFile(out, encoded, &error))
        return Fail(QStringLiteral("cannot write %1: %2").arg(out, error));
    return ExitSuccess;
}
