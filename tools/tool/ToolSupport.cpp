#include "ToolSupport.h"

#include "Subcommand.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "data/CurrentFile.h"
#include "data/Dispatch.h"
#include "data/RecordingFile.h"
#include "data/SideFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstdio>

void PrepareToolEnvironment()
{
    UseFoldersOfExecutable();
    UseLanguage(QStringLiteral("eng"));
    // A write past a file-size limit (ulimit -f) then fails with its reason
    // and the file is not kept, instead of the signal ending the tool midway.
    std::signal(SIGXFSZ, SIG_IGN);
}

int Refuse(const QString& reason)
{
    std::fprintf(stderr, "tavrine-tool: %s\n", reason.toUtf8().constData());
    return ExitUsage;
}

int Fail(const QString& reason)
{
    std::fprintf(stderr, "tavrine-tool: %s\n", reason.toUtf8().constData());
    return ExitFailed;
}

QString IdentifierProblem(const QString& identifier)
{
    const bool printable = std::all_of(
        identifier.cbegin(), identifier.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (identifier.size() != InstrumentIdentifierLength || !printable || identifier.trimmed().isEmpty())
        return QStringLiteral("the identifier \"%1\" is not an instrument identifier (%2 printable characters)")
            .arg(identifier, QString::number(InstrumentIdentifierLength));
    return {};
}

std::optional<ParsedArguments> ParseArguments(const QStringList& args, const QStringList& valueOptions, QString* error)
{
    ParsedArguments parsed;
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

QString SideFileIdentifier(const QString& dataFilePath)
{
    const QString sidePath = SideFilePath(dataFilePath);
    if (sidePath.isEmpty() || !QFileInfo(sidePath).isFile())
        return {};
    QFile side(sidePath);
    if (!side.open(QIODevice::ReadOnly))
        return {};
    // One byte more than a side file has tells a longer file from one.
    return SideFileIdentifierIn(side.read(SideFileSize + 1));
}

InstrumentModel ModelForFile(const QString& path, const QString& identifierOption)
{
    InstrumentModel model;
    const QString identifier = identifierOption.isEmpty() ? SideFileIdentifier(path) : identifierOption;
    if (identifier.isEmpty())
        SelectModel(model, QStringLiteral("KX"));
    else
        SelectModelForIdentifier(model, identifier);
    return model;
}

bool LoadInstrumentFile(const QString& path, CurrentFile& file, QString* reason)
{
    // A pipe or a device would block the read or never end: only regular
    // files (or links to them) are read.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        *reason = QStringLiteral("%1 is not a regular file").arg(path);
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.read(CurrentFile::Capacity + 1);
    if (bytes.size() > CurrentFile::Capacity) {
        *reason = QStringLiteral("%1 is larger than any instrument file (%2 bytes at most)")
                      .arg(path)
                      .arg(CurrentFile::Capacity);
        return false;
    }
    file.assign(bytes);
    file.fileName = QFileInfo(path).fileName();
    file.description.clear();
    return true;
}

bool DecodeInstrumentFile(
    const QString& path, const QString& identifierOption, InstrumentModel& model, DecodedFile& decoded, QString* reason)
{
    CurrentFile file;
    if (!LoadInstrumentFile(path, file, reason))
        return false;
    model = ModelForFile(path, identifierOption);
    decoded = DispatchFile(file.fileName, file, model);
    if (!decoded.handled) {
        *reason = QStringLiteral("%1 is not an instrument file: its name does not end in SET, WAV, THK, REC or ATH")
                      .arg(path);
        return false;
    }
    if (!decoded.ok) {
        *reason = QStringLiteral("%1: %2").arg(path, decoded.refusal);
        return false;
    }
    return true;
}

bool DecodeRecordingFrame(const QString& path, const QString& identifierOption, qint64 frameIndex,
    InstrumentModel& model, RecordingInfo& info, DecodedFile& decoded, QString* reason)
{
    model = ModelForFile(path, identifierOption);
    RecordingFrames frames;
    if (!frames.open(path, model, reason))
        return false;
    info.frames = frames.count();
    info.frameSize = frames.frameSize();
    info.fileSize = frames.fileSize();
    info.sizeFits = frames.sizeFits();
    if (frameIndex < 0)
        return true;
    const QString setPath = path.left(path.size() - 3) + QStringLiteral("SET");
    CurrentFile file;
    if (!LoadInstrumentFile(setPath, file, reason))
        return false;
    const QByteArray frame = frames.frame(frameIndex);
    if (frame.isEmpty()) {
        *reason = QStringLiteral("%1 has %2 frames (0 to %3): there is no frame %4")
                      .arg(path)
                      .arg(info.frames)
                      .arg(info.frames - 1)
                      .arg(frameIndex);
        return false;
    }
    PlaceRecordingFrame(file, frame, model);
    file.fileName = QFileInfo(path).fileName();
    decoded = DispatchFile(file.fileName, file, model);
    if (!decoded.ok) {
        *reason = QStringLiteral("%1, frame %2: %3").arg(path).arg(frameIndex).arg(decoded.refusal);
        return false;
    }
    return true;
}

bool UseLanguage(const QString& name, QString* reason)
{
    const bool plainName = !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_');
    });
    const QString path = LanguageFilePath(name);
    if (!plainName || !QFileInfo(path).isFile()) {
        if (reason)
            *reason = QStringLiteral("there is no language \"%1\": %2 does not exist").arg(name, path);
        return false;
    }
    SetLanguage(name);
    LoadMessages(name);
    return true;
}
