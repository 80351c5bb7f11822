/*
 * Lists a folder's instrument files of one kind and reads one chosen file with its companion.
 * listLocalFolder filters and sorts the names, then describeLocalFile builds each entry. It finds
 * the companion through siblingOfKind and takes the instrument name and identifier from the
 * companion's start. The folder's names, read once, are passed down so siblingOfKind does not
 * reread the folder per file. readLocalFile describes the file, picks the model, and reads the
 * bytes only for a name with an instrument kind.
 */
#include "playback/LocalFolderListing.h"

#include "data/FileLayout.h"
#include "data/SideFile.h"

#include <algorithm>

namespace {
constexpr int ShortPathLimit = 44;
constexpr int ShortPathTail = 42;
constexpr qsizetype KindLength = 3;

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "a.SET" gives ".", "/a.SET" gives "/", and "/m/a.SET" gives "/m".
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString fileNameOf(const QString& path)
{
    // With no slash, lastIndexOf gives -1, so the whole path is the name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace

QString LocalFile::listText() const
{
    return fileName + QStringLiteral("---") + instrumentName;
}

QString instrumentKindName(const QString& fileName)
{
    if (fileName.size() < KindLength)
        return fileName;
    // Only the last three characters are raised, so "x.set" becomes "x.SET". A name shorter than
    // three characters is returned as is.
    return fileName.left(fileName.size() - KindLength) + fileName.right(KindLength).toUpper();
}

QString siblingOfKind(const QString& path, const QString& kind, const QStringList* folderNames)
{
    if (path.size() < KindLength)
        return {};
    // The last three characters are replaced, so "/m/a60.wav" with "LOG" tries "/m/a60.LOG" first.
    const QString upper = path.left(path.size() - KindLength) + kind.toUpper();
    if (isRegularFile(upper))
        return upper;
    const QString folder = folderOf(path);
    QStringList read;
    if (!folderNames) {
        read = namesInFolder(folder);
        folderNames = &read;
    }
    // The stem as it stands, any case of the ending; the first in name order
    // when a folder holds several ("a.log" and "a.Log").
    const QString name = fileNameOf(path);
    const QString stem = name.left(name.size() - KindLength);
    QString found;
    // A match has the same length, the stem in its own case, and the kind in any case, so
    // "a60.log" and "a60.Log" both match. QString's < then picks "a60.Log", whose code points are
    // smaller.
    for (const QString& candidate : *folderNames) {
        if (candidate.size() == name.size() && candidate.startsWith(stem)
            && candidate.right(KindLength).compare(kind, Qt::CaseInsensitive) == 0
            && (found.isEmpty() || candidate < found))
            found = candidate;
    }
    if (found.isEmpty())
        return upper;
    return path.left(path.size() - name.size()) + found;
}

LocalFile describeLocalFile(const QString& dataPath, const QStringList* folderNames)
{
    LocalFile f;
    f.path = dataPath;
    f.companionPath = siblingOfKind(dataPath, QStringLiteral("LOG"), folderNames);
    f.fileName = fileNameOf(dataPath);
    f.identifier = QString::fromLatin1(DefaultLocalIdentifier);
    const FileRead side = readFileStart(f.companionPath, SideFileSize);
    // A missing, unreadable or short companion leaves the instrument name empty and the default
    // identifier in place.
    if (!side.ok() || side.bytes.size() < SideFileSize) {
        f.companionMissing = true;
        return f;
    }
    f.instrumentName = sideFileNameIn(side.bytes);
    const QString id = sideFileIdentifierIn(side.bytes);
    if (!id.isEmpty())
        f.identifier = id;
    return f;
}

LocalListing listLocalFolder(const QString& folder, const QString& kind, int limit)
{
    LocalListing listing;
    const QStringList names = namesInFolder(folder);
    const QString ending = QLatin1Char('.') + kind;
    QStringList matching;
    for (const QString& name : names)
        if (name.endsWith(ending, Qt::CaseInsensitive) && isRegularFile(folder + QLatin1Char('/') + name))
            matching << name;
    // Names sort case-insensitively with a case-sensitive tie-break, so "A.SET" and "a.SET" always
    // come in the same order.
    std::sort(matching.begin(), matching.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& name : matching) {
        // truncated is set only when a further file remains after limit entries.
        if (listing.files.size() >= limit) {
            listing.truncated = true;
            break;
        }
        listing.files.append(describeLocalFile(prefix + name, &names));
    }
    return listing;
}

LocalReadStatus localReadStatusOf(FileReadStatus status)
{
    switch (status) {
    case FileReadStatus::Read:
        return LocalReadStatus::Read;
    case FileReadStatus::CannotOpen:
        return LocalReadStatus::CannotOpen;
    case FileReadStatus::NotRegularFile:
        return LocalReadStatus::NotRegularFile;
    case FileReadStatus::TooLarge:
        return LocalReadStatus::TooLarge;
    }
    // This is reached only for a value outside the listed enumerators.
    return LocalReadStatus::CannotOpen;
}

LocalRead readLocalFile(const QString& path, const QString& identifier)
{
    LocalRead r;
    r.file = describeLocalFile(path);
    r.name = instrumentKindName(r.file.fileName);
    // The model is chosen before the kind check, so even a refused file comes back with its
    // description and model.
    selectModelForIdentifier(r.model, identifier.isEmpty() ? r.file.identifier : identifier);
    if (fileKindOfName(r.name) == FileKind::None) {
        r.status = LocalReadStatus::NotInstrumentFile;
        return r;
    }
    // Size and regular-file checks are left to readRegularFile, and its status is mapped one to
    // one.
    FileRead read = readRegularFile(path, LocalFileSizeLimit);
    r.status = localReadStatusOf(read.status);
    r.systemReason = read.systemReason;
    r.bytes = std::move(read.bytes);
    return r;
}

QString ShortenedPath(const QString& path)
{
    if (path.size() <= ShortPathLimit)
        return path;
    // A 50-character path becomes "..." plus its last 42 characters, 45 in all.
    return QStringLiteral("...") + path.right(ShortPathTail);
}
