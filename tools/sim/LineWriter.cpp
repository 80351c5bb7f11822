/*
 * Turns replies into queued segments and writes them to the descriptor no faster than one byte per
 * m_byteUs. The caller queues replies, then calls pump with the current time and waits the
 * returned time between calls; m_lineFreeUs carries when the line goes idle from one segment to
 * the next.
 */
#include "LineWriter.h"

#include "SimLog.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace {
constexpr int BitsPerByte = 10; // start bit, 8 data bits, stop bit
constexpr qint64 RetryWriteUs = 1000;
} // namespace

LineWriter::LineWriter(int fd, int baud, SimLog& log)
    : m_fd(fd)
    , m_byteUs(baud > 0 ? 1e6 * BitsPerByte / baud : 0.0)
    , m_log(log)
{
}

void LineWriter::queue(const SimReply& reply, qint64 nowUs)
{
    Segment first;
    first.letter = reply.letter;
    first.notBeforeUs = nowUs + qint64(reply.delayMs) * 1000;
    first.replyLength = static_cast<int>(reply.bytes.size());
    // A split point of 0, or at or past the end, keeps the reply whole. The second part's start
    // counts only from when the first part's last byte has left, and only it ends the reply, so
    // the log line comes once.
    if (reply.splitAt > 0 && reply.splitAt < reply.bytes.size()) {
        Segment second = first;
        first.bytes = reply.bytes.left(reply.splitAt);
        first.endsReply = false;
        second.bytes = reply.bytes.mid(reply.splitAt);
        second.notBeforeUs = 0;
        second.gapBeforeUs = qint64(reply.splitPauseMs) * 1000;
        m_segments << first << second;
        return;
    }
    first.bytes = reply.bytes;
    m_segments << first;
}

qint64 LineWriter::pump(qint64 nowUs)
{
    while (!m_segments.isEmpty()) {
        Segment& s = m_segments.first();
        if (s.startUs < 0)
            s.startUs = std::max({ nowUs, s.notBeforeUs, m_lineFreeUs + s.gapBeforeUs });
        if (s.startUs > nowUs)
            return s.startUs - nowUs;
        const int size = static_cast<int>(s.bytes.size());
        // Bytes whose start time has passed: 600 µs after the start, at about 260.4 µs a byte,
        // floor(2.3) + 1 gives 3.
        const int due = m_byteUs > 0 ? std::min(size, int(std::floor(double(nowUs - s.startUs) / m_byteUs)) + 1) : size;
        if (due > s.sent) {
            const ssize_t n = ::write(m_fd, s.bytes.constData() + s.sent, size_t(due - s.sent));
            if (n < 0)
                return errno == EAGAIN || errno == EINTR ? RetryWriteUs : -1;
            s.sent += int(n);
        }
        if (s.sent < size) {
            const qint64 next = s.startUs + qint64(std::ceil(s.sent * m_byteUs));
            return std::max<qint64>(next - nowUs, m_byteUs > 0 ? 1 : RetryWriteUs);
        }
        m_lineFreeUs = s.startUs + qint64(std::ceil(size * m_byteUs));
        if (m_byteUs <= 0)
            m_lineFreeUs = nowUs;
        if (s.endsReply)
            m_log.line(QStringLiteral("tx %1 %2").arg(QLatin1Char(s.letter)).arg(s.replyLength));
        m_segments.removeFirst();
    }
    return -1;
}
