#pragma once
#include "data/Records.h"
#include "data/ThicknessRecord.h"

#include <QByteArray>
#include <QByteArrayView>

struct InstrumentModel;

// A thickness file: header text, parameter block, NoteLines note lines of
// NoteLineLength bytes, then the thickness section:
//   +0  ten 16-bit words W0..W9
//   +20 row prefix, 4 bytes     +24 row start    +26 row step
//   +28 column suffix, 4 bytes  +32 row length   +34 layout flag
//   +36 value count n           +38 n readings of 5 bytes: a 16.16 thickness and a byte of note flags
inline constexpr int ThicknessSectionHead = 38;
inline constexpr int ThicknessReadingSize = 5;

// Offset of the notes and of the thickness section in the model's layout.
int thicknessNotesOffset(const InstrumentModel& model);
int thicknessSectionOffset(const InstrumentModel& model);
// The size a thickness file of the model has with `valueCount` readings
// (1238 + 5n bytes on small-screen instruments, 1724 + 5n on large ones).
qsizetype thicknessFileSize(const InstrumentModel& model, int valueCount);
// The size `file` should have: with the count it states when the fixed part
// is there to read it, else the size of the fixed part alone.
qsizetype expectedThicknessFileSize(QByteArrayView file, const InstrumentModel& model);

// Header text, parameter block and thickness section into `records`.
// Refuses (false, with a reason) when no model is selected or the file does
// not have the size its count of readings gives it: a cut file would lose
// readings without a word, and a file of another geometry would be read from
// the wrong places. Nothing is read beyond `file`.
bool decodeThicknessFile(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason);

// The name of the measuring point of reading `index` (from 0), by the
// file's numbering; empty for a numbering the program does not know.
QString pointName(const ThicknessRecord& thickness, int index);
// A row or column number written in letters: 1 is "A"; above 25 two
// characters, of codes 64 + n / 26 and 64 + n % 26 (so 27 is "AA" and 26 is "A@").
QString pointLetters(int n);

// The file as the instrument writes it. `thickness.valueCount` is taken from
// the readings; notes are cut or blank-padded to NoteLineLength bytes of GBK.
QByteArray encodeThicknessFile(const std::array<QString, HeaderTextSlots>& header, const InstrumentSettings& stored,
    const ThicknessRecord& thickness, const InstrumentModel& model);
