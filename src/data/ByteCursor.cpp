/*
 * Bounded little-endian reading and writing for instrument files. Every ByteCursor read goes
 * through claim, which checks contains; on failure it sets the mutable overrun flag and the read
 * returns 0 or empty bytes. The free Read functions wrap a fresh cursor each time, so their
 * overrun flag is not kept. Fixed-point values go through fixedToDouble when read and
 * doubleToFixed when written. Writers skip writes that fall outside the array.
 */
#include "data/ByteCursor.h"

#include <cmath>
#include <limits>

bool ByteCursor::contains(qsizetype offset, qsizetype count) const
{
    // Offsets count from m_base. The size check subtracts instead of adding start + count: with
    // size 10, base 4 and offset 4, start is 8, a count of 2 fits and a count of 3 does not.
    const qsizetype start = m_base + offset;
    return offset >= 0 && count >= 0 && start >= 0 && start <= m_bytes.size() && count <= m_bytes.size() - start;
}

bool ByteCursor::claim(qsizetype offset, qsizetype count) const
{
    if (contains(offset, count))
        return true;
    m_overrun = true;
    return false;
}

quint16 ByteCursor::readU16(qsizetype offset) const
{
    if (!claim(offset, 2))
        return 0;
    // Bytes are read as uchar so high bytes are not sign-extended: 0x34, 0x12 give 0x1234.
    const auto* p = reinterpret_cast<const uchar*>(m_bytes.data() + m_base + offset);
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

qint32 ByteCursor::readI32(qsizetype offset) const
{
    if (!claim(offset, 4))
        return 0;
    // All 4 bytes are claimed first, so a read cannot return half a value.
    const quint32 low = readU16(offset);
    const quint32 high = readU16(offset + 2);
    return static_cast<qint32>(low | (high << 16));
}

double ByteCursor::readFixed(qsizetype offset) const
{
    if (!claim(offset, 4))
        return 0;
    const quint32 whole = readU16(offset);
    const quint32 fraction = readU16(offset + 2);
    // The first word is the high half: words 1 and 0x8000 give raw 0x18000, which is 1.5.
    return fixedToDouble(static_cast<qint32>((whole << 16) | fraction));
}

QByteArray ByteCursor::readBytes(qsizetype offset, qsizetype count) const
{
    // A count of 0 within bounds gives empty bytes without overrun.
    if (!claim(offset, count))
        return {};
    return m_bytes.sliced(m_base + offset, count).toByteArray();
}

quint16 ReadU16(QByteArrayView bytes, qsizetype offset)
{
    return ByteCursor(bytes).readU16(offset);
}
qint32 ReadI32(QByteArrayView bytes, qsizetype offset)
{
    return ByteCursor(bytes).readI32(offset);
}
double ReadFixed(QByteArrayView bytes, qsizetype offset)
{
    return ByteCursor(bytes).readFixed(offset);
}

double fixedToDouble(qint32 raw)
{
    // Exact integer rounding: hundredths = raw * 100 / 65536, halves to even.
    constexpr qint64 one = 65536;
    // The product is taken in 64 bits so raw × 100 cannot overflow. C++ division truncates toward
    // zero, so a negative remainder is moved up by one step: raw -1 gives quotient -1 and
    // remainder 65436, then rounds to 0.
    const qint64 scaled = static_cast<qint64>(raw) * 100;
    qint64 quotient = scaled / one;
    qint64 remainder = scaled % one;
    if (remainder < 0) { // floor division
        remainder += one;
        --quotient;
    }
    // Halfway cases go to the even hundredth: raw 8192 gives 12 and 0.12, while raw 24576 gives
    // 37, which rounds up to 0.38.
    if (2 * remainder > one || (2 * remainder == one && (quotient & 1) != 0))
        ++quotient;
    return static_cast<double>(quotient) / 100.0;
}

qint32 doubleToFixed(double value)
{
    // NaN writes as 0.
    if (std::isnan(value))
        return 0;
    // With the default rounding mode, 1.5 gives 98304.
    const double raw = std::nearbyint(value * 65536.0);
    // Values at or past about ±32768 saturate instead of wrapping.
    if (raw >= static_cast<double>(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (raw <= static_cast<double>(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(raw);
}

void writeU16(QByteArray& bytes, qsizetype offset, quint32 value)
{
    // The array is never grown, so callers size it first; a write outside it is skipped silently.
    if (offset < 0 || offset + 2 > bytes.size())
        return;
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void writeI32(QByteArray& bytes, qsizetype offset, qint32 value)
{
    const auto u = static_cast<quint32>(value);
    // Low word first, matching readI32.
    writeU16(bytes, offset, u & 0xFFFF);
    writeU16(bytes, offset + 2, u >> 16);
}

void writeFixed(QByteArray& bytes, qsizetype offset, double value)
{
    // Whole part first, then the fraction.
    const auto u = static_cast<quint32>(doubleToFixed(value));
    // 1.5 writes words 1 and 0x8000; -1.0 writes 0xFFFF and 0.
    writeU16(bytes, offset, u >> 16);
    writeU16(bytes, offset + 2, u & 0xFFFF);
}
