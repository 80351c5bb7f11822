#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The side file that goes beside a file exported from the instrument, so
// that the file can later be read with the right model: same path, the
// kind's three letters replaced by "LOG". 21 bytes: the byte 1, the
// instrument's 8-byte name and the 12-character instrument identifier.
inline constexpr qsizetype SideFileSize = 21;

// The side file's path for a data file's path ("P.WAV" -> "P.LOG"); empty for
// a path too short to end in a kind.
QString sideFilePath(const QString& dataFilePath);

// The instrument's 8-byte name field: the end of `name` in the instrument's
// code page (GBK), as many whole characters as fit in 8 bytes, blank-padded.
QByteArray instrumentNameField(const QString& name);

// The bytes of a side file. The name is the end of `name` in the
// instrument's code page (GBK), as many whole characters as fit in 8 bytes,
// blank-padded.
QByteArray sideFileBytes(const QString& name, const QString& instrumentId);

// A side file that went through a file transfer or an editor often comes
// back longer (a line end added): its first 21 bytes are read, and only a
// shorter file is not a side file.

// The instrument's 8-character name a side file holds (bytes 1..8, GBK,
// blanks kept), or empty when the bytes are not a side file.
QString sideFileNameIn(QByteArrayView bytes);

// The identifier a side file holds, or empty when the bytes are not a side
// file (too short, or no identifier where it belongs).
QString sideFileIdentifierIn(QByteArrayView bytes);
