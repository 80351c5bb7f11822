#pragma once
#include <QByteArray>

// Frames of the instrument link. Both directions use the same envelope:
//
//   80 88  letter  N(high) N(low)  payload (N bytes)  sum  DD AA
//
// `sum` is frameSum over everything before it (5 + N bytes). Multi-byte
// numbers in payloads are big-endian. The program sends "A" identify, "B"
// disconnect, "Q" read one page of a stored file and "R" write; the
// instrument answers each request with one frame carrying the same letter,
// with bit 7 of the letter set when it refuses the request.
namespace Frame {
inline constexpr quint8 Start1 = 0x80;
inline constexpr quint8 Start2 = 0x88;
inline constexpr quint8 End1 = 0xDD;
inline constexpr quint8 End2 = 0xAA;
inline constexpr int LetterOffset = 2;
inline constexpr int LengthOffset = 3; // two bytes, high first
inline constexpr int PayloadOffset = 5;
inline constexpr int Overhead = 8; // envelope bytes around the payload
inline constexpr int MaxPayload = 0xFFFF;
inline constexpr quint8 ErrorBit = 0x80;
} // namespace Frame

namespace Command {
inline constexpr char Identify = 'A';
inline constexpr char Disconnect = 'B';
inline constexpr char ReadPage = 'Q';
inline constexpr char Write = 'R';
} // namespace Command

// The 8-bit additive checksum: bytes[0] plus bytes[1..n-1], modulo 256.
// For n of 0 or 1 it is bytes[0], so `bytes` must hold at least one byte.
quint8 frameSum(const quint8* bytes, int n);
quint8 frameSum(const QByteArray& bytes, int n);

// A complete command frame for `letter` with `payload` (at most 65535 bytes).
QByteArray buildCommandFrame(char letter, const QByteArray& payload);

// The length of the intact frame that `bytes` begins with (start bytes,
// length, checksum and end bytes all right), or 0 when they do not begin
// with one, or not yet with all of it.
int leadingFrameLength(const QByteArray& bytes);

// Two-byte big-endian form of a non-negative number below 65536.
QByteArray bigEndian16(int value);
