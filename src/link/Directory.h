#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The instrument's directory of stored files, read like a file under the
// number FileSlotCount. Little-endian:
//
//   offset 0     entry count E, 16 bits
//   offset 2     two bytes not used here
//   offset 4+32i entry i: name (8 bytes, blank-padded), extension (3 bytes),
//                flags (bit 0: the slot holds a file), 20 bytes not used here
//
// The position i of an entry is the file number its "Q" requests use.
struct DirectoryEntry {
    int position = 0;
    QByteArray name;      // the 8 bytes as stored, blanks kept
    QByteArray extension; // 3 bytes
    bool holdsFile = false;
};

// One line of the download file list and the file number it stands for.
struct FileListItem {
    int position = 0;
    QString label;
};

namespace DirectoryLayout {
inline constexpr int CountOffset = 0;
inline constexpr int HeaderSize = 4;
inline constexpr int EntrySize = 32;
inline constexpr int NameSize = 8;
inline constexpr int ExtensionOffset = 8;
inline constexpr int ExtensionSize = 3;
inline constexpr int FlagsOffset = 11;
inline constexpr quint8 HoldsFileFlag = 0x01;
// Instruments of these model classes number their slots in groups of 512.
inline constexpr int GroupSize = 512;
} // namespace DirectoryLayout

// The entries of a directory. A count that points past the bytes received
// gives only the entries that are there in full.
QList<DirectoryEntry> parseDirectory(const QByteArray& bytes);

// The list label of an entry: for a model with grouped file numbers the slot
// number within its group of 512 (from 1), "---", the 8 name characters as
// stored, ".", the extension; for the others the name without surrounding
// blanks, ".", the extension.
QString fileLabel(const DirectoryEntry& entry, bool groupedNumbers);

// The downloadable files of a directory, in directory order: entries that
// hold a file of kind SET, WAV, THK or ATH.
QList<FileListItem> buildFileList(const QByteArray& directory, bool groupedNumbers);
