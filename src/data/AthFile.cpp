/*
 * Decodes and encodes crawler-run files. decodeAthHeader reads the fixed 14-byte header, and
 * readAthGroups walks the groups after it, checking every length against the file. Each AthGroup
 * keeps its values as raw bytes, which decodeAthValues turns into numbers only when asked.
 * encodeAthFile and encodeAthValues write the same layout back.
 */
#include "data/AthFile.h"

#include "data/ByteCursor.h"

#include <algorithm>

bool decodeAthHeader(QByteArrayView bytes, AthHeader& header)
{
    const ByteCursor c(bytes);
    // A file shorter than the header leaves `header` untouched.
    if (!c.contains(0, AthHeaderSize))
        return false;
    header.total = c.readU16(0);
    header.groups = c.readU16(2);
    header.word3 = c.readU16(4);
    header.lowLimit = c.readFixed(6);
    header.highLimit = c.readFixed(10);
    return true;
}

AthGroupList readAthGroups(QByteArrayView bytes, int announcedGroups)
{
    AthGroupList list;
    const ByteCursor c(bytes);
    // The first group starts right after the 14-byte header.
    qsizetype at = AthHeaderSize;
    // cutGroup counts from 1, and cutPresent is the bytes left from the group's start, never
    // negative: a 40-byte file with a group at 30 needing 28 bytes gives 10.
    const auto markCut = [&list, &bytes](int k, qsizetype offset, qsizetype needed) {
        list.cut = true;
        list.cutGroup = k + 1;
        list.cutOffset = offset;
        list.cutNeeded = needed;
        list.cutPresent = std::max<qsizetype>(0, bytes.size() - offset);
    };
    for (int k = 0; k < announcedGroups; ++k) {
        // A file that announces more groups than it holds ends the list
        // where its bytes end, and says so; a count of 0 ends it cleanly.
        if (!c.contains(at, 2)) {
            markCut(k, at, AthGroupHeaderSize);
            break;
        }
        const int count = c.readU16(at);
        // A count of 0 stops the list without marking a cut, even when fewer groups than announced
        // were read.
        if (count == 0)
            break;
        // Header plus values, computed in qsizetype: a count of 5 needs 16 + 20 = 36 bytes.
        const qsizetype size = AthGroupHeaderSize + qsizetype(AthValueSize) * count;
        if (!c.contains(at, size)) {
            markCut(k, at, size);
            break;
        }
        AthGroup g;
        g.count = count;
        g.direction = c.readU16(at + 2);
        g.span = c.readU16(at + 4);
        g.periodTenths = c.readU16(at + 6);
        g.xVelocity = c.readU16(at + 8);
        g.yVelocity = c.readU16(at + 10);
        g.soundVelocity = c.readU16(at + 12);
        // The values are kept as raw bytes and decoded later by values().
        g.valueBytes = c.readBytes(at + AthGroupHeaderSize, qsizetype(AthValueSize) * count);
        list.groups << g;
        at += size;
    }
    return list;
}

QList<double> decodeAthValues(QByteArrayView valueBytes, int count)
{
    // At most `count` values (a negative count is treated as 0) and only whole 4-byte values: 10
    // bytes with count 3 give 2 values.
    const qsizetype n = std::min<qsizetype>(std::max(count, 0), valueBytes.size() / AthValueSize);
    QList<double> out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out << ReadFixed(valueBytes, i * AthValueSize);
    return out;
}

QList<double> AthGroup::values() const
{
    return decodeAthValues(valueBytes, count);
}

QByteArray encodeAthValues(const QList<double>& values)
{
    // Each value takes 4 bytes, whole part first, through writeFixed.
    QByteArray out(values.size() * AthValueSize, '\0');
    for (qsizetype i = 0; i < values.size(); ++i)
        writeFixed(out, i * AthValueSize, values[i]);
    return out;
}

QByteArray encodeAthFile(const AthHeader& header, const QList<AthGroup>& groups)
{
    QByteArray out(AthHeaderSize, '\0');
    // total and groups are written as given and are not checked against the `groups` list.
    writeU16(out, 0, quint32(header.total));
    writeU16(out, 2, quint32(header.groups));
    writeU16(out, 4, quint32(header.word3));
    writeFixed(out, 6, header.lowLimit);
    writeFixed(out, 10, header.highLimit);
    for (const AthGroup& g : groups) {
        QByteArray head(AthGroupHeaderSize, '\0');
        // count is written from the field, not from valueBytes; a reader finds the next group 16 +
        // 4 × count bytes on, so the two must agree for the file to read back as written.
        writeU16(head, 0, quint32(g.count));
        writeU16(head, 2, quint32(g.direction));
        writeU16(head, 4, quint32(g.span));
        writeU16(head, 6, quint32(g.periodTenths));
        writeU16(head, 8, quint32(g.xVelocity));
        writeU16(head, 10, quint32(g.yVelocity));
        // Bytes 14 and 15 of the group head stay zero.
        writeU16(head, 12, quint32(g.soundVelocity));
        out += head;
        out += g.valueBytes;
    }
    return out;
}
