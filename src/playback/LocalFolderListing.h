#pragma once
#include <QList>
#include <QString>

// Instrument files that reach the PC as ordinary files: a parameter set,
// waveform or thickness file, each with its 21-byte companion file
// (same path, "LOG" in place of the kind) that names the file on the
// instrument and the instrument that made it. A folder of them (a USB
// stick, an archive) is listed by kind, and a chosen file is read exactly as
// if it had been downloaded.

// The identifier taken for a file whose companion file is missing or holds
// none: the family's default model.
inline constexpr const char* DefaultLocalIdentifier = "U10400000000";
// At most this many files of one kind are listed from one folder.
inline constexpr int LocalListingLimit = 30000;
// A file larger than the received-file buffer cannot be read into it.
inline constexpr qint64 LocalFileSizeLimit = 153604;

struct LocalFile {
    QString path;           // the data file
    QString companionPath;  // its companion file
    QString fileName;       // name and extension, as found
    QString instrumentName; // the 8 characters from the companion file, as stored
    QString identifier;     // from the companion file, else DefaultLocalIdentifier
    // No companion file, or one that could not be read or is not 21 bytes:
    // the file is listed with the default identifier and marked, since it
    // may then be decoded with the wrong model.
    bool companionMissing = false;

    // The list item: file name, "---", instrument name.
    QString listText() const;
};

struct LocalListing {
    QList<LocalFile> files;
    bool truncated = false; // the folder held more than LocalListingLimit files of the kind
};

// Every file named "*.KIND" in `folder`, in name order, up to `limit`.
LocalListing ListLocalFolder(const QString& folder, const QString& kind, int limit = LocalListingLimit);

// The companion's fields for one data file.
LocalFile DescribeLocalFile(const QString& dataPath);

// The path as the window's label shows it: whole up to 44 characters, else
// "..." and its last 42 characters.
QString ShortenedPath(const QString& path);
