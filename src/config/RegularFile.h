#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

// Reading files that others put on disk. Every file the program and its
// tools read is opened here: only a regular file (or a link to one) is read,
// since a pipe or a device named like an instrument file would block the
// read or never end; the read is bounded; and a name is taken from the
// system as the bytes it is, so a file named on another system in another
// code page opens as well.

// File names travel as text. Linux names are bytes, usually UTF-8 but not
// always (a stick written by an older system, an archive unpacked as is):
// a name is decoded as UTF-8 and each byte that is not part of a valid
// UTF-8 sequence is kept as the lone surrogate U+DC80 + (byte - 0x80), which
// systemPath turns back into that byte. Valid UTF-8 names decode as usual.
QString pathFromSystem(QByteArrayView bytes);
QByteArray systemPath(const QString& path);

enum class FileReadStatus {
    Read,
    CannotOpen,     // missing, not permitted, ...: the system's reason goes with it
    NotRegularFile, // a folder, a pipe, a device
    TooLarge,       // more bytes than the reader takes
};

struct FileRead {
    FileReadStatus status = FileReadStatus::CannotOpen;
    QByteArray bytes;     // Read: the file's bytes (or its first bytes, see readFileStart)
    QString systemReason; // CannotOpen: the system's words
    bool ok() const { return status == FileReadStatus::Read; }
};

// Opens `path` for reading, refusing anything but a regular file. The
// check is made on the opened file, so a name swapped for a pipe in between
// is refused too.
FileReadStatus openRegularFile(QFile& file, const QString& path, QString* systemReason);

// The whole file when it has at most `limit` bytes, else TooLarge.
FileRead readRegularFile(const QString& path, qint64 limit);
// The first `count` bytes (fewer when the file is shorter); a longer file is
// not refused.
FileRead readFileStart(const QString& path, qint64 count);

// Whether `path` names a regular file (or a link to one), and whether a folder.
bool isRegularFile(const QString& path);
bool isFolder(const QString& path);

// The names in a folder (no "." and ".."), as the system gives them, in no
// particular order; empty when the folder cannot be read.
QStringList namesInFolder(const QString& folder);
