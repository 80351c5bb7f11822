// tavrine-tool decode [--id IDENTIFIER] [--lang NAME] FILE
// tavrine-tool decode [--id ...] RECORDING.REC (--frame N | --frames)
#include "RecordsJson.h"
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/ModelRegistry.h"
#include "data/CurrentFile.h"
#include "data/Dispatch.h"
#include "data/FileLayout.h"
#include "data/RecordingFile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

// Decodes one instrument file, or one frame of a recording, and prints it as indented JSON on
// stdout. For a recording, --frames prints its frame counts instead. The identifier and language
// are checked first. The file's name then decides whether it is a recording, and that must match
// the use of exactly one of --frame and --frames. A crawler-run file also gets its groups, read
// from the file loaded again as a CurrentFile. Every refusal after the usage check goes through
// Refuse.
int runDecode(const QStringList& args)
{
    QString error;
    QStringList rest = args;
    // --frames takes no value, so it is removed before parseArguments, which expects every option
    // to have one.
    const bool countFrames = rest.removeAll(QStringLiteral("--frames")) > 0;
    const auto parsed
        = parseArguments(rest, { QStringLiteral("--id"), QStringLiteral("--lang"), QStringLiteral("--frame") }, &error);
    if (!parsed || parsed->positional.size() != 1) {
        std::fprintf(stderr,
            "tavrine-tool: %s\nusage: tavrine-tool decode [--id IDENTIFIER] [--lang NAME] FILE\n"
            "       tavrine-tool decode [--id IDENTIFIER] [--lang NAME] RECORDING.REC (--frame N | --frames)\n",
            qPrintable(parsed ? QStringLiteral("one file is needed") : error));
        return ExitUsage;
    }
    const QString path = parsed->positional.first();
    const QString identifier = parsed->options.value(QStringLiteral("--id"));
    // The identifier is checked only when --id is given.
    if (parsed->options.contains(QStringLiteral("--id")))
        error = identifierProblem(identifier);
    if (!error.isEmpty())
        return Refuse(error);
    if (!useLanguage(parsed->options.value(QStringLiteral("--lang"), QStringLiteral("eng")), &error))
        return Refuse(error);

    InstrumentModel model;
    DecodedFile decoded;
    const bool recording = fileKindOfName(instrumentKindName(path)) == FileKind::Rec;
    const bool frameOption = parsed->options.contains(QStringLiteral("--frame"));
    // A recording needs exactly one of --frame and --frames, and any other file needs neither. For
    // example, a .REC with both, or an .ATH with --frame, is refused.
    if (recording != (frameOption || countFrames) || (frameOption && countFrames))
        return Refuse(recording ? QStringLiteral("%1 is a recording: say which frame (--frame N) or ask for the "
                                                 "frame count (--frames)")
                                      .arg(path)
                                : QStringLiteral("--frame and --frames apply to recordings (.REC) only"));
    if (recording) {
        bool isNumber = false;
        // With only --frames the frame stays -1. --frame must be a whole number from 0.
        const qint64 frame = frameOption ? parsed->options.value(QStringLiteral("--frame")).toLongLong(&isNumber) : -1;
        if (frameOption && (!isNumber || frame < 0))
            return Refuse(QStringLiteral("--frame takes a frame number from 0"));
        RecordingInfo info;
        if (!decodeRecordingFrame(path, identifier, frame, model, info, decoded, &error))
            return Refuse(error);
        if (countFrames) {
            QJsonObject o;
            o.insert(QStringLiteral("Frames"), info.frames);
            o.insert(QStringLiteral("FrameSize"), info.frameSize);
            o.insert(QStringLiteral("FileSize"), info.fileSize);
            // Any size a recording that opens can have is one its format
            // allows (the bytes after the last frame are not read); the key
            // stays for the scripts that read it.
            o.insert(QStringLiteral("SizeFits"), true);
            o.insert(QStringLiteral("Length"), recordingTimeText(info.frames));
            o.insert(QStringLiteral("ModelName"), model.designation);
            const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Indented);
            std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
            return ExitSuccess;
        }
    } else if (!decodeInstrumentFile(path, identifier, model, decoded, &error))
        return Refuse(error);

    QJsonObject object = decodedFileToJson(decoded, model);
    if (decoded.kind == FileKind::Ath) {
        // The groups are read only here and by the analysis, with the same bounds.
        CurrentFile file;
        // The groups are read from the file's valid bytes, within the bounds the decoded crawler
        // run gives.
        if (!loadInstrumentFile(path, file, &error))
            return Refuse(error);
        object.insert(QStringLiteral("Ath"),
            crawlerRunToJson(
                decoded.records.crawlerRun, readAthGroups(file.validBytes(), decoded.records.crawlerRun.groups)));
    }
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return ExitSuccess;
}
