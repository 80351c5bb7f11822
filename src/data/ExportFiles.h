#pragma once
#include "config/WholeFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

struct InstrumentModel;

// Exporting the current file to disk, so that it can be archived, mailed and
// later read back with the right instrument model: the file exactly as the
// instrument sent it, and beside it the 21-byte side file with the
// instrument's name for it and the instrument's identifier.

// Only the instrument's own stored kinds are exported: a crawler run lives
// in the database and a recording frame is part of its recording.
bool isExportableKind(const QString& kind);

// The name the save dialog proposes for a cached file: its name without the
// last eleven characters. A downloaded file's name is its slot number, "---"
// and the instrument's 8-character name, so this is the slot number; a plain
// name of eight characters or fewer proposes nothing.
QString proposedExportName(const QString& cachedName);

// The two files for the chosen path P (no extension is stripped from it, so
// "A.WAV" gives "A.WAV.WAV" and "A.WAV.LOG"): P.kind with the file's bytes,
// then P.LOG with the end of `instrumentName` (a downloaded file's cached
// name, which ends in the instrument's name, or the name a file read from
// disk carried in its own side file). Written with writeWholeFiles in this order, a side file never
// lies on disk without its data file.
QList<WholeFileContent> exportedFiles(const QString& chosenPath, const QString& kind, QByteArrayView bytes,
    const QString& instrumentName, const QString& instrumentId);

// The administrator's parameter image: 8 bytes of name, "SET" and the
// 768-byte parameter block that follows the file's header text, 779 bytes,
// written to the chosen path + ".BIN" (appended even to a path ending in
// ".bin"). The name is the shown file name without its last four characters
// (".WAV"), its last eight characters blank-padded. A file too short to hold
// the whole block gives zeros for the bytes it lacks: the image never carries
// bytes of an earlier file.
inline constexpr qsizetype ParameterImageSize = 779;
QByteArray ParameterImage(QByteArrayView file, const QString& shownFileName, const InstrumentModel& model);
QString parameterImagePath(const QString& chosenPath);
