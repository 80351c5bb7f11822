/*
 * Turns the directory bytes read from the instrument into entries, then into labelled
 * download-list items. parseDirectory cuts 32-byte entries after the 4-byte header, fileLabel
 * formats one entry, and buildFileList keeps entries that hold a file of a downloadable kind.
 */
#include "link/Directory.h"

#include "config/TextCodec.h"

using namespace DirectoryLayout;

namespace {

bool downloadable(const QByteArray& extension)
{
    // Compares the 3 stored bytes exactly, so a lower-case or differently padded extension is not
    // offered.
    return extension == "SET" || extension == "WAV" || extension == "THK" || extension == "ATH";
}

// 1-based slot number within its group: 0..511 -> 1..512, 512..1023 -> 1..512,
// and from 1024 on counting on from 1.
int groupedNumber(int position)
{
    if (position < GroupSize)
        return position + 1;
    // Position 512 gives 512 - 511 = 1; position 1023 gives 512.
    if (position < 2 * GroupSize)
        return position - (GroupSize - 1);
    // Position 1024 gives 1024 - 1023 = 1.
    return position - (2 * GroupSize - 1);
}

} // namespace

QList<DirectoryEntry> parseDirectory(const QByteArray& bytes)
{
    QList<DirectoryEntry> entries;
    // Without two bytes there is no count to read.
    if (bytes.size() < 2)
        return entries;
    const int count = static_cast<quint8>(bytes[CountOffset]) | (static_cast<quint8>(bytes[CountOffset + 1]) << 8);
    // A count of 10 with 100 bytes received gives (100 - 4) / 32 = 3 whole entries, so only 3 are
    // returned.
    const qsizetype complete = bytes.size() < HeaderSize ? 0 : (bytes.size() - HeaderSize) / EntrySize;
    const int usable = static_cast<int>(qMin<qsizetype>(count, complete));
    entries.reserve(usable);
    for (int i = 0; i < usable; ++i) {
        const qsizetype at = HeaderSize + qsizetype(i) * EntrySize;
        DirectoryEntry e;
        e.position = i;
        e.name = bytes.mid(at, NameSize);
        e.extension = bytes.mid(at + ExtensionOffset, ExtensionSize);
        e.holdsFile = (static_cast<quint8>(bytes[at + FlagsOffset]) & HoldsFileFlag) != 0;
        entries << e;
    }
    return entries;
}

QString fileLabel(const DirectoryEntry& entry, bool groupedNumbers)
{
    const QString name = decodeLegacy(entry.name, CodePage::Gbk);
    const QString extension = QString::fromLatin1(entry.extension);
    if (groupedNumbers)
        return QString::number(groupedNumber(entry.position)) + QStringLiteral("---") + name + QLatin1Char('.')
            + extension;
    return name.trimmed() + QLatin1Char('.') + extension;
}

QList<FileListItem> buildFileList(const QByteArray& directory, bool groupedNumbers)
{
    QList<FileListItem> items;
    for (const DirectoryEntry& e : parseDirectory(directory))
        if (e.holdsFile && downloadable(e.extension))
            items << FileListItem{ e.position, fileLabel(e, groupedNumbers) };
    return items;
}
