#pragma once
#include "config/ModelRegistry.h"
#include "config/RegularFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Instrument files that reach the PC as ordinary files: a parameter set,
// waveform, thickness file or crawler run, each with its 21-byte companion
// file (same path, "LOG" in place of the kind) that names the file on the
// instrument and the instrument that made it; and recordings, whose frames
// file lies beside its parameter set and companion file. A folder of them
// (a USB stick, an archive) is listed by kind, and a chosen file is read
// exactly as if it had been downloaded.
//
// Files arrive as other systems leave them: kinds in lower case (a stick
// formatted elsewhere, a mail attachment), companion files with a line end
// added, names in another code page. The instrument writes upper-case kinds;
// its companion and parameter files are found whatever the case of their
// ending, and a name is read as the system's bytes.

// The identifier taken for a file whose companion file is missing or holds
// none: the family's default model.
inline constexpr const char* DefaultLocalIdentifier = "U10400000000";
// At most this many files of one kind are listed from one folder.
inline constexpr int LocalListingLimit = 30000;
// A file larger than the received-file buffer cannot be read into it.
inline constexpr qint64 LocalFileSizeLimit = 153604;

struct LocalFile {
    QString path;           // the data file
    QString companionPath;  // its companion file (where it would be, when there is none)
    QString fileName;       // name and extension, as found
    QString instrumentName; // the 8 characters from the companion file, as stored
    QString identifier;     // from the companion file, else DefaultLocalIdentifier
    // No companion file, or one that could not be read or is shorter than
    // 21 bytes: the file is listed with the default identifier and marked,
    // since it may then be decoded with the wrong model.
    bool companionMissing = false;

    // The list item: file name, "---", instrument name.
    QString listText() const;
};

struct LocalListing {
    QList<LocalFile> files;
    bool truncated = false; // the folder held more than LocalListingLimit files of the kind
};

// Every regular file named "*.KIND" in `folder`, the kind in any case, in
// name order, up to `limit`.
LocalListing listLocalFolder(const QString& folder, const QString& kind, int limit = LocalListingLimit);

// The companion's fields for one data file. `folderNames`, the names in the
// file's folder, spares reading the folder again for every file of a listing.
LocalFile describeLocalFile(const QString& dataPath, const QStringList* folderNames = nullptr);

// The file beside `path` with the same stem and another kind ("LOG",
// "SET"): the upper-case ending the instrument writes, else the same ending
// in any case; when there is none, the upper-case path it would have.
QString siblingOfKind(const QString& path, const QString& kind, const QStringList* folderNames = nullptr);

// A file name with its kind in upper case ("a60lmm01.wav" -> "a60lmm01.WAV"),
// as the decoders go by it.
QString instrumentKindName(const QString& fileName);

// An instrument file read from disk, for the windows and the tool alike.
enum class LocalReadStatus {
    Read,
    NotInstrumentFile, // the name does not end in SET, WAV, THK, REC or ATH (in any case)
    CannotOpen,        // with the system's reason
    NotRegularFile,
    TooLarge, // larger than LocalFileSizeLimit
};

// The same outcome for a plain regular-file read.
LocalReadStatus localReadStatusOf(FileReadStatus status);

struct LocalRead {
    LocalReadStatus status = LocalReadStatus::CannotOpen;
    QString systemReason;
    LocalFile file;   // the file and what its companion file says
    QString name;     // the name the decoders are dispatched by (instrumentKindName)
    QByteArray bytes; // the whole file
    // The model to decode with: the identifier given, else the companion's,
    // else the family default.
    InstrumentModel model;
    bool ok() const { return status == LocalReadStatus::Read; }
};

// Reads an instrument file named by the user (a whole file: a recording is
// played from its open frames file instead): a regular file only, at most
// LocalFileSizeLimit bytes, with its companion file and the model it names.
// `identifier`, when given, overrides the companion's.
LocalRead readLocalFile(const QString& path, const QString& identifier = {});

// The path as the window's label shows it: whole up to 44 characters, else
// "..." and its last 42 characters.
QString ShortenedPath(const QString& path);
