/*
 * Builds and checks frames of the envelope in Frame.h, sharing one additive checksum between
 * sending and receiving.
 */
#include "link/Frame.h"

quint8 frameSum(const quint8* bytes, int n)
{
    quint8 sum = bytes[0];
    for (int i = 1; i < n; ++i)
        sum = static_cast<quint8>(sum + bytes[i]);
    return sum;
}

quint8 frameSum(const QByteArray& bytes, int n)
{
    return frameSum(reinterpret_cast<const quint8*>(bytes.constData()), n);
}

QByteArray bigEndian16(int value)
{
    QByteArray out(2, '\0');
    out[0] = static_cast<char>((value >> 8) & 0xFF);
    out[1] = static_cast<char>(value & 0xFF);
    return out;
}

QByteArray buildCommandFrame(char letter, const QByteArray& payload)
{
    // A longer payload is cut to MaxPayload, and the length field gives the cut length.
    const int n = static_cast<int>(qMin<qsizetype>(payload.size(), Frame::MaxPayload));
    QByteArray frame;
    frame.reserve(n + Frame::Overhead);
    frame.append(static_cast<char>(Frame::Start1));
    frame.append(static_cast<char>(Frame::Start2));
    frame.append(letter);
    frame.append(bigEndian16(n));
    frame.append(payload.constData(), n);
    // A 3-byte payload gives an 11-byte frame whose sum covers its first 8 bytes.
    frame.append(static_cast<char>(frameSum(frame, Frame::PayloadOffset + n)));
    frame.append(static_cast<char>(Frame::End1));
    frame.append(static_cast<char>(Frame::End2));
    return frame;
}

int leadingFrameLength(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const quint8*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < Frame::Overhead || b[0] != Frame::Start1 || b[1] != Frame::Start2)
        return 0;
    const int n = (b[Frame::LengthOffset] << 8) | b[Frame::LengthOffset + 1];
    const int total = n + Frame::Overhead;
    // A frame not yet all received gives 0, the same as a damaged one.
    if (size < total)
        return 0;
    // With n of 2 the frame is 10 bytes, the sum is at index 7 and the end bytes are at 8 and 9.
    const int sumAt = Frame::PayloadOffset + n;
    if (b[sumAt] != frameSum(b, sumAt) || b[sumAt + 1] != Frame::End1 || b[sumAt + 2] != Frame::End2)
        return 0;
    return total;
}
