/*
 * Shared helpers of the tool's subcommands: setting up the environment, the two exit paths that
 * print a reason on standard error, option parsing, and reading instrument files into decoded
 * form. The read helpers turn each read status into one message with the path first, which
 * commands then hand to Refuse or Fail. decodeInstrumentFile and decodeRecordingFrame both end in
 * dispatchFile. The recording path first loads the parameter set that lies beside the recording
 * and places the chosen frame into it.
 */
#include "ToolSupport.h"

#include "Subcommand.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/RegularFile.h"
#include "data/CurrentFile.h"
#include "data/Dispatch.h"
#include "data/RecordingFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstdio>

void prepareToolEnvironment()
{
    useFoldersOfExecutable();
    useLanguage(QStringLiteral("eng"));
    // A write past a file-size limit (ulimit -f) then fails with its reason
    // and the file is not kept, instead of the signal ending the tool midway.
    std::signal(SIGXFSZ, SIG_IGN);
}

// Refuse and Fail print the same line and differ only in their exit status: ExitUsage for input
// that cannot be used, ExitFailed for a run that failed.
int Refuse(const QString& reason)
{
    std::fprintf(stderr, "tavrine-tool: %s\n", systemPath(reason).constData());
    return ExitUsage;
}

int Fail(const QString& reason)
{
    std::fprintf(stderr, "tavrine-tool: %s\n", systemPath(reason).constData());
    return ExitFailed;
}

QString identifierProblem(const QString& identifier)
{
    // Only code points 0x20 to 0x7E count as printable. Twelve spaces pass this test but fail
    // trimmed().isEmpty(). For example, "U10400000000" has 12 printable characters and gets an
    // empty result.
    const bool printable = std::all_of(
        identifier.cbegin(), identifier.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (identifier.size() != InstrumentIdentifierLength || !printable || identifier.trimmed().isEmpty())
        return QStringLiteral("the identifier \"%1\" is not an instrument identifier (%2 printable characters)")
            .arg(identifier, QString::number(InstrumentIdentifierLength));
    return {};
}

std::optional<ParsedArguments> parseArguments(const QStringList& args, const QStringList& valueOptions, QString* error)
{
    ParsedArguments parsed;
    // An option is matched exactly and takes the next argument whatever it is, so "--port --file"
    // gives --port the value "--file". A repeated option keeps its last value, because insert
    // replaces the earlier one. A single-dash argument not listed in valueOptions, and a bare "--"
    // (size 2), are kept as positional arguments.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (valueOptions.contains(a)) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("option %1 needs a value").arg(a);
                return std::nullopt;
            }
            parsed.options.insert(a, args[++i]);
        } else if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            *error = QStringLiteral("unknown option %1").arg(a);
            return std::nullopt;
        } else {
            parsed.positional << a;
        }
    }
    return parsed;
}

InstrumentModel modelForFile(const QString& path, const QString& identifierOption)
{
    InstrumentModel model;
    // A given identifier wins. Only when it is empty is the file's own description consulted for
    // one.
    selectModelForIdentifier(model, identifierOption.isEmpty() ? describeLocalFile(path).identifier : identifierOption);
    return model;
}

// Read, or any value not listed, yields an empty string.
QString readProblem(const QString& path, LocalReadStatus status, const QString& systemReason)
{
    switch (status) {
    case LocalReadStatus::Read:
        break;
    case LocalReadStatus::NotInstrumentFile:
        return QStringLiteral("%1 is not an instrument file: its name does not end in SET, WAV, THK, REC or ATH")
            .arg(path);
    case LocalReadStatus::CannotOpen:
        return QStringLiteral("cannot read %1: %2").arg(path, systemReason);
    case LocalReadStatus::NotRegularFile:
        return QStringLiteral("%1 is not a regular file").arg(path);
    case LocalReadStatus::TooLarge:
        // The limit quoted is CurrentFile::Capacity, the same limit loadInstrumentFile reads with.
        return QStringLiteral("%1 is larger than any instrument file (%2 bytes at most)")
            .arg(path)
            .arg(CurrentFile::Capacity);
    }
    return {};
}

QString fileReadProblem(const QString& path, const FileRead& read, qint64 limit)
{
    switch (read.status) {
    case FileReadStatus::Read:
        break;
    case FileReadStatus::CannotOpen:
        return QStringLiteral("cannot read %1: %2").arg(path, read.systemReason);
    case FileReadStatus::NotRegularFile:
        return QStringLiteral("%1 is not a regular file").arg(path);
    case FileReadStatus::TooLarge:
        return QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(limit);
    }
    return {};
}

bool readToolFile(const QString& path, qint64 limit, QByteArray* bytes, QString* reason)
{
    // On failure *bytes is left untouched. On success the read buffer is moved out rather than
    // copied.
    FileRead read = readRegularFile(path, limit);
    if (!read.ok()) {
        *reason = fileReadProblem(path, read, limit);
        return false;
    }
    *bytes = std::move(read.bytes);
    return true;
}

bool loadInstrumentFile(const QString& path, CurrentFile& file, QString* reason)
{
    // Reads at most Capacity bytes. The FileReadStatus is mapped to a LocalReadStatus, so a file
    // that is too large is reported with the instrument-file limit.
    const FileRead read = readRegularFile(path, CurrentFile::Capacity);
    if (!read.ok()) {
        *reason = readProblem(path, localReadStatusOf(read.status), read.systemReason);
        return false;
    }
    file.assign(read.bytes);
    // Only the part after the last '/' goes to instrumentKindName. A path with no '/' gives
    // lastIndexOf -1, and mid(0) keeps the whole name.
    file.fileName = instrumentKindName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    // A CurrentFile reused across loads does not keep an earlier file's description.
    file.description.clear();
    return true;
}

bool decodeInstrumentFile(const QString& path, const QString& identifierOption, InstrumentModel& model,
    DecodedFile& decoded, QString* reason, LocalRead* readOut)
{
    LocalRead read = readLocalFile(path, identifierOption);
    if (!read.ok()) {
        *reason = readProblem(path, read.status, read.systemReason);
        return false;
    }
    CurrentFile file;
    file.assign(read.bytes);
    file.fileName = read.name;
    model = read.model;
    decoded = dispatchFile(file.fileName, file, model);
    if (!decoded.ok) {
        *reason = QStringLiteral("%1: %2").arg(path, decoded.refusal);
        return false;
    }
    // *readOut is filled only after decoding succeeds, and the read is moved into it. On any
    // failure it is untouched.
    if (readOut)
        *readOut = std::move(read);
    return true;
}

bool decodeRecordingFrame(const QString& path, const QString& identifierOption, qint64 frameIndex,
    InstrumentModel& model, RecordingInfo& info, DecodedFile& decoded, QString* reason)
{
    // The model is chosen before opening, since frames.open takes it.
    model = modelForFile(path, identifierOption);
    RecordingFrames frames;
    QString systemReason;
    switch (frames.open(path, model, &systemReason)) {
    case RecordingOpen::Opened:
        break;
    case RecordingOpen::CannotOpen:
        *reason = readProblem(path, LocalReadStatus::CannotOpen, systemReason);
        return false;
    case RecordingOpen::NotRegularFile:
        *reason = readProblem(path, LocalReadStatus::NotRegularFile, systemReason);
        return false;
    // The least size quoted is recordingFrameOffset(1, frameSize) + 1, the size the message gives
    // for one frame with its leading and closing bytes.
    case RecordingOpen::NoWholeFrame:
        *reason = QStringLiteral("%1 has %2 bytes, fewer than one frame needs with its leading and closing byte (%3 "
                                 "bytes for the model %4): there is nothing to play")
                      .arg(path)
                      .arg(frames.fileSize())
                      .arg(recordingFrameOffset(1, frames.frameSize()) + 1)
                      .arg(model.designation);
        return false;
    }
    info.frames = frames.count();
    info.frameSize = frames.frameSize();
    info.fileSize = frames.fileSize();
    // A negative index asks only for the counts: info is filled, and neither the parameter set nor
    // a frame is read.
    if (frameIndex < 0)
        return true;
    // The parameter set in force lies beside the frames, its ending in any case.
    CurrentFile file;
    if (!loadInstrumentFile(siblingOfKind(path, QStringLiteral("SET")), file, reason))
        return false;
    const QByteArray frame = frames.frame(frameIndex);
    // An empty frame is treated as an index beyond the file. For example, with 5 frames and index
    // 7 the message reads "has 5 frames (0 to 4): there is no frame 7".
    if (frame.isEmpty()) {
        *reason = QStringLiteral("%1 has %2 frames (0 to %3): there is no frame %4")
                      .arg(path)
                      .arg(info.frames)
                      .arg(info.frames - 1)
                      .arg(frameIndex);
        return false;
    }
    // The frame goes into the loaded parameter set. The buffer then takes the recording's kind
    // name, so dispatchFile decodes it as that kind.
    placeRecordingFrame(file, frame, model);
    file.fileName = instrumentKindName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    decoded = dispatchFile(file.fileName, file, model);
    if (!decoded.ok) {
        *reason = QStringLiteral("%1, frame %2: %3").arg(path).arg(frameIndex).arg(decoded.refusal);
        return false;
    }
    return true;
}

bool useLanguage(const QString& name, QString* reason)
{
    // The name must be non-empty and made only of letters, digits and '_'. A name holding '/' or
    // '.' is refused before LanguageFilePath builds a path from it.
    const bool plainName = !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_');
    });
    const QString path = LanguageFilePath(name);
    if (!plainName || !QFileInfo(path).isFile()) {
        if (reason)
            *reason = QStringLiteral("there is no language \"%1\": %2 does not exist").arg(name, path);
        return false;
    }
    // The language is switched only after its file was found, so a refused name leaves the current
    // language in place.
    setLanguage(name);
    loadMessages(name);
    return true;
}
