#pragma once
#include <QByteArray>
#include <QByteArrayView>

// Reads the little-endian numbers of instrument files. Every read is checked
// against the bytes the cursor was given: a read that would leave them yields
// 0 (or empty bytes) and marks the cursor as overrun, so a decoder can never
// touch memory beyond a file, whatever its offsets say.
class ByteCursor {
public:
    explicit ByteCursor(QByteArrayView bytes, qsizetype base = 0)
        : m_bytes(bytes)
        , m_base(base)
    {
    }

    // A cursor over the same bytes whose offsets count from `base` (a block inside a file).
    ByteCursor at(qsizetype base) const { return ByteCursor(m_bytes, m_base + base); }

    // Unsigned 16-bit: byte at offset + 256 x byte at offset + 1.
    quint16 readU16(qsizetype offset) const;
    // Signed 32-bit, low 16-bit word first.
    qint32 readI32(qsizetype offset) const;
    // Signed 16.16 fixed point stored as two 16-bit words, the whole part
    // first, rounded to hundredths (halfway cases to the even hundredth).
    double readFixed(qsizetype offset) const;
    // `count` raw bytes.
    QByteArray readBytes(qsizetype offset, qsizetype count) const;

    bool contains(qsizetype offset, qsizetype count) const;
    bool overrun() const { return m_overrun; }

private:
    bool claim(qsizetype offset, qsizetype count) const;

    QByteArrayView m_bytes;
    qsizetype m_base = 0;
    mutable bool m_overrun = false;
};

// Free forms for one-off reads.
quint16 ReadU16(QByteArrayView bytes, qsizetype offset);
qint32 ReadI32(QByteArrayView bytes, qsizetype offset);
double ReadFixed(QByteArrayView bytes, qsizetype offset);

// The fixed-point rule on a raw 32-bit value: raw / 65536 rounded to hundredths, halves to even.
double fixedToDouble(qint32 raw);
// The inverse for writers: the nearest 16.16 value, saturated to the 32-bit range.
qint32 doubleToFixed(double value);

// Little-endian writers used by the file encoders.
void writeU16(QByteArray& bytes, qsizetype offset, quint32 value);
void writeI32(QByteArray& bytes, qsizetype offset, qint32 value);
void writeFixed(QByteArray& bytes, qsizetype offset, double value);
