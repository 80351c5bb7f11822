/*
 * Keeps a receive buffer fixed at Capacity bytes with a separate count of valid bytes; writes that
 * would leave the buffer are refused, and reads are clamped to it.
 */
#include "data/CurrentFile.h"

#include <algorithm>
#include <cstring>

// The buffer is sized once, zero-filled, and never resized.
CurrentFile::CurrentFile()
    : ReceiveBuffer(Capacity, '\0')
{
}

bool CurrentFile::assign(QByteArrayView bytes)
{
    if (bytes.size() > Capacity)
        return false;
    if (!bytes.isEmpty())
        std::memcpy(ReceiveBuffer.data(), bytes.data(), static_cast<size_t>(bytes.size()));
    ReceiveLength = static_cast<qint32>(bytes.size());
    return true;
}

bool CurrentFile::place(qsizetype offset, QByteArrayView bytes)
{
    // Comparing against Capacity - offset avoids overflowing offset + size; at offset 153600 at
    // most 4 bytes fit.
    if (offset < 0 || bytes.size() > Capacity - offset)
        return false;
    if (!bytes.isEmpty())
        std::memcpy(ReceiveBuffer.data() + offset, bytes.data(), static_cast<size_t>(bytes.size()));
    return true;
}

void CurrentFile::setLength(qint32 length)
{
    // Negative lengths become 0 and larger ones become Capacity.
    ReceiveLength = static_cast<qint32>(std::clamp<qsizetype>(length, 0, Capacity));
}

QByteArrayView CurrentFile::validBytes() const
{
    // ReceiveLength is a plain field that any source may set; never trust it beyond the buffer.
    return QByteArrayView(ReceiveBuffer).first(std::clamp<qsizetype>(ReceiveLength, 0, ReceiveBuffer.size()));
}
