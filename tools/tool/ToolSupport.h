#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "playback/LocalFolderListing.h"

#include <optional>

struct InstrumentModel;
struct DecodedFile;
class CurrentFile;

// Points programDir at the tool's own directory, where the language files
// lie, and loads the English texts.
void prepareToolEnvironment();

// Prints "tavrine-tool: <reason>" on standard error and returns ExitUsage:
// the command cannot be carried out with what it was given.
int Refuse(const QString& reason);
// The same, returning ExitFailed: the run itself failed.
int Fail(const QString& reason);

// An instrument identifier has 12 printable characters; the reason it is
// not one, or empty.
inline constexpr int InstrumentIdentifierLength = 12;
QString identifierProblem(const QString& identifier);

// Options of the form --name VALUE taken out of `args`; what is left are the
// positional arguments. Returns false (with `error` set) for an option
// without its value.
struct ParsedArguments {
    QStringList positional;
    QHash<QString, QString> options;
};
std::optional<ParsedArguments> parseArguments(const QStringList& args, const QStringList& valueOptions, QString* error);

// The model for a file: the identifier given with --id; else the identifier
// in the file's side file (same stem, "LOG" in any case, its first 21 bytes,
// the identifier in bytes 9..20 when byte 9 is "U"); else the family default
// U10400000000, as the program's local-data window reads it.
InstrumentModel modelForFile(const QString& path, const QString& identifierOption);

// Why a file was not read, in the tool's words (the path first).
QString readProblem(const QString& path, LocalReadStatus status, const QString& systemReason);

// Why a regular-file read failed, in the tool's words (the path first).
QString fileReadProblem(const QString& path, const FileRead& read, qint64 limit);
// Reads a regular file of at most `limit` bytes; false and a reason (the
// path first) when it cannot.
bool readToolFile(const QString& path, qint64 limit, QByteArray* bytes, QString* reason);

// Reads a file into the current-file buffer with its name (its kind in
// upper case); false and a reason when it cannot or it is not a regular file.
bool loadInstrumentFile(const QString& path, CurrentFile& file, QString* reason);
// Reads a file as the program's local-data window reads it (readLocalFile),
// finds its model (modelForFile) and decodes it as the main window would.
// False and a reason when the file cannot be read, its name is not of an
// instrument file, or its decoder refuses it. `read`, when given, receives
// the file as read with its side file's fields.
bool decodeInstrumentFile(const QString& path, const QString& identifierOption, InstrumentModel& model,
    DecodedFile& decoded, QString* reason, LocalRead* read = nullptr);

// A recording (NAME.REC beside NAME.SET and NAME.LOG): its model from the
// side file (or --id), its frame count, and, for `frameIndex` >= 0, that
// frame placed behind the parameter set and decoded as the playback window
// shows it. False and a reason when a file is missing or the frame is not
// in the file.
struct RecordingInfo {
    qint64 frames = 0;
    int frameSize = 0;
    qint64 fileSize = 0;
};
bool decodeRecordingFrame(const QString& path, const QString& identifierOption, qint64 frameIndex,
    InstrumentModel& model, RecordingInfo& info, DecodedFile& decoded, QString* reason);

// Loads the message table of language `name` from the tool's directory;
// false with a reason when there is no such language file.
bool useLanguage(const QString& name, QString* reason = nullptr);
