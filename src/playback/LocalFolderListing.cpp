#include "playback/LocalFolderListing.h"

#include "data/SideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int ShortPathLimit = 44;
constexpr int ShortPathTail = 42;
} // namespace

QString LocalFile::listText() const
{
    return fileName + QStringLiteral("---") + instrumentName;
}

LocalFile DescribeLocalFile(const QString& dataPath)
{
    LocalFile f;
    f.path = dataPath;
    f.companionPath = SideFilePath(dataPath);
    f.fileName = QFileInfo(dataPath).fileName();
    f.identifier = QString::fromLatin1(DefaultLocalIdentifier);
    QFile companion(f.companionPath);
    QByteArray bytes;
    // Read one byte more than a side file holds, to tell a longer file apart.
    if (QFileInfo(f.companionPath).isFile() && companion.open(QIODevice::ReadOnly))
        bytes = companion.read(SideFileSize + 1);
    if (bytes.size() != SideFileSize) {
        f.companionMissing = true;
        return f;
    }
    f.instrumentName = SideFileNameIn(bytes);
    const QString id = SideFileIdentifierIn(bytes);
    if (!id.isEmpty())
        f.identifier = id;
    return f;
}

LocalListing ListLocalFolder(const QString& folder, const QString& kind, int limit)
{
    LocalListing listing;
    // The instrument writes upper-case kinds; a stick formatted elsewhere may
    // show them in lower case, so the ending is matched in either.
    const QDir dir(folder);
    const QStringList names
        = dir.entryList({ QStringLiteral("*.") + kind }, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (listing.files.size() >= limit) {
            listing.truncated = true;
            break;
        }
        listing.files.append(DescribeLocalFile(dir.filePath(name)));
    }
    return listing;
}

QString ShortenedPath(const QString& path)
{
    if (path.size() <= ShortPathLimit)
        return path;
    return QStringLiteral("...") + path.right(ShortPathTail);
}
