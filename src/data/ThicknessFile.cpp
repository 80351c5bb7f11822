/*
 * Reads and writes thickness files on top of the parameter-set codec: the parameter set, then the
 * model's note lines, then the thickness section with its 38-byte head and 5-byte readings. Every
 * position comes from thicknessNotesOffset and thicknessSectionOffset, so decoding, size checking
 * and encoding agree on the layout only while all three go through them. pointName turns a
 * reading's index into a point label from the decoded numbering words.
 */
#include "data/ThicknessFile.h"

#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/TextCodec.h"
#include "data/ByteCursor.h"
#include "data/FileLayout.h"
#include "data/ParameterSet.h"

namespace {

constexpr int TextFieldSize = 4; // row prefix and column suffix

int noteLines(const InstrumentModel& model)
{
    // The clamped count sets both the offsets and how many notes slots are filled, so a model that
    // states more lines than ThicknessNoteSlots cannot index past the array; a negative count
    // becomes 0.
    return qBound(0, model.noteLines, ThicknessNoteSlots);
}

int noteLineLength(const InstrumentModel& model)
{
    return qMax(0, model.noteLineLength);
}

// Instrument text: GBK, ending at its first NUL byte.
QString instrumentText(QByteArray bytes)
{
    const auto nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return decodeLegacy(bytes, CodePage::Gbk);
}

QByteArray fixedText(const QString& text, int size)
{
    // Encoded, cut to `size` bytes, then padded with blanks, so the result is always exactly
    // `size` bytes: "AB" with size 4 becomes "AB" and two blanks.
    QByteArray bytes = encodeLegacy(text, CodePage::Gbk).left(size);
    bytes.append(QByteArray(size - bytes.size(), ' '));
    return bytes;
}

QString sizeRefusal(const char* which, qsizetype size, qsizetype expected, const InstrumentModel& model)
{
    return programText(which).arg(size).arg(programText("ThicknessFileNoun"), model.designation).arg(expected);
}

} // namespace

int thicknessNotesOffset(const InstrumentModel& model)
{
    return setFileSize(model);
}

int thicknessSectionOffset(const InstrumentModel& model)
{
    return thicknessNotesOffset(model) + noteLines(model) * noteLineLength(model);
}

qsizetype thicknessFileSize(const InstrumentModel& model, int valueCount)
{
    // The fixed part is the section offset plus the 38-byte head: a section starting at 1200 with
    // 10 readings gives 1200 + 38 + 50 = 1288 bytes. A negative count counts as none.
    return qsizetype(thicknessSectionOffset(model)) + ThicknessSectionHead
        + qsizetype(ThicknessReadingSize) * qMax(0, valueCount);
}

qsizetype expectedThicknessFileSize(QByteArrayView file, const InstrumentModel& model)
{
    const qsizetype fixedPart = thicknessFileSize(model, 0);
    // A file too short to hold the count word at +36 cannot state its count, so the fixed size is
    // returned and the caller's exact-size check fails on it.
    if (file.size() < fixedPart)
        return fixedPart;
    return thicknessFileSize(model, ReadU16(file, thicknessSectionOffset(model) + 36));
}

bool decodeThicknessFile(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason)
{
    if (!hasFileGeometry(model)) {
        if (reason)
            *reason = programText("NoModelSelected");
        return false;
    }
    const qsizetype expected = expectedThicknessFileSize(file, model);
    // The exact-size check covers every later read: the notes, the section head and all valueCount
    // readings lie inside a file of this size.
    if (file.size() != expected) {
        if (reason)
            *reason
                = sizeRefusal(file.size() < expected ? "FileTooShort" : "FileTooLong", file.size(), expected, model);
        return false;
    }
    // The parameter set goes into `records` first; `records.thickness` is only replaced at the
    // end, so a refusal here leaves it as it was.
    if (!decodeParameterSet(file, model, records, reason))
        return false;

    ThicknessRecord t;
    const ByteCursor notes = ByteCursor(file).at(thicknessNotesOffset(model));
    t.noteCount = noteLines(model);
    for (int j = 0; j < t.noteCount; ++j)
        t.notes[j] = instrumentText(notes.readBytes(qsizetype(j) * noteLineLength(model), noteLineLength(model)));

    const ByteCursor section = ByteCursor(file).at(thicknessSectionOffset(model));
    for (int k = 0; k < ThicknessWordCount; ++k)
        t.words[k] = section.readU16(2 * k);
    t.rowPrefix = instrumentText(section.readBytes(20, TextFieldSize));
    t.rowStart = section.readU16(24);
    t.rowStep = section.readU16(26);
    t.columnSuffix = instrumentText(section.readBytes(28, TextFieldSize));
    t.rowLength = section.readU16(32);
    t.layoutFlag = section.readU16(34);
    t.valueCount = section.readU16(36);
    t.readings.reserve(t.valueCount);
    for (int i = 0; i < t.valueCount; ++i) {
        // Reading i starts at 38 + 5i of the section, with the 16.16 value in its first four bytes
        // and the note flags in the fifth; reading 2 is at 48.
        const qsizetype at = ThicknessSectionHead + qsizetype(ThicknessReadingSize) * i;
        const QByteArray flags = section.readBytes(at + 4, 1);
        t.readings << ThicknessReading{ section.readFixed(at), flags.isEmpty() ? quint8(0) : quint8(flags[0]) };
    }
    records.thickness = t;
    return true;
}

QString pointLetters(int n)
{
    // Letter codes count from '@' (64): 1 is "A" and 25 is "Y". For 28 the codes are 64 + 1 and 64
    // + 2, giving "AB".
    if (n <= 25)
        return QString(QChar(char16_t(64 + n)));
    return QString(QChar(char16_t(64 + n / 26))) + QChar(char16_t(64 + n % 26));
}

QString pointName(const ThicknessRecord& t, int index)
{
    switch (t.numbering()) {
    case int(PointNumbering::Sequential):
        // Hexadecimal from W1, upper case, padded to four digits: W1 = 0x1A and index 3 give
        // "001D".
        return QString::number(qint64(t.words[1]) + index, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    case int(PointNumbering::RowColumn): {
        // No points per row: the instrument never wraps, every point is in the first row.
        const int perRow = t.words[7];
        // With W7 = 10, W4 = 1, W6 = 1 and index 23, the row is 1 + 2 = 3 and the column is 3 + 1
        // = 4. That gives "3,4", or "C,D" when W3 is set.
        const int row = t.words[4] + (perRow > 0 ? index / perRow : 0);
        const int column = (perRow > 0 ? index % perRow : index) + t.words[6];
        if (t.words[3] != 0)
            return pointLetters(row) + QLatin1Char(',') + pointLetters(column);
        return QString::number(row) + QLatin1Char(',') + QString::number(column);
    }
    case int(PointNumbering::Custom): {
        const int rowLength = t.rowLength;
        // Row start 10, step 2, row length 5 and index 7 give row 1 * 2 + 10 = 12 and column 3,
        // with the product taken in 64 bits. Prefix and suffix lose their blank padding.
        const qint64 row = qint64(rowLength > 0 ? index / rowLength : 0) * t.rowStep + t.rowStart;
        const int column = (rowLength > 0 ? index % rowLength : index) + 1;
        return t.rowPrefix.trimmed() + QString::number(row) + QLatin1Char(',') + QString::number(column)
            + t.columnSuffix.trimmed();
    }
    default:
        return {};
    }
}

QByteArray encodeThicknessFile(const std::array<QString, HeaderTextSlots>& header, const InstrumentSettings& stored,
    const ThicknessRecord& t, const InstrumentModel& model)
{
    QByteArray file = encodeSetFile(header, stored, model);
    for (int j = 0; j < noteLines(model); ++j)
        file += fixedText(t.notes[j], noteLineLength(model));
    // The count word is 16 bits, so at most 65535 readings are written and the rest are dropped;
    // t.valueCount is not consulted.
    const int count = int(qMin<qsizetype>(t.readings.size(), 0xFFFF));
    QByteArray section(ThicknessSectionHead + ThicknessReadingSize * count, '\0');
    for (int k = 0; k < ThicknessWordCount; ++k)
        writeU16(section, 2 * k, quint32(t.words[k]));
    section.replace(20, TextFieldSize, fixedText(t.rowPrefix, TextFieldSize));
    writeU16(section, 24, quint32(t.rowStart));
    writeU16(section, 26, quint32(t.rowStep));
    section.replace(28, TextFieldSize, fixedText(t.columnSuffix, TextFieldSize));
    writeU16(section, 32, quint32(t.rowLength));
    writeU16(section, 34, quint32(t.layoutFlag));
    writeU16(section, 36, quint32(count));
    for (int i = 0; i < count; ++i) {
        const qsizetype at = ThicknessSectionHead + qsizetype(ThicknessReadingSize) * i;
        writeFixed(section, at, t.readings[i].value);
        section[at + 4] = char(t.readings[i].noteFlags);
    }
    return file + section;
}
