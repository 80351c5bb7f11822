#pragma once
#include "SimInstrument.h"

#include <QList>

class SimLog;

// Puts replies on the line at the pace of a real serial line: at 38400 baud
// with a start and a stop bit, one byte every 260 µs, so a page of 1035
// bytes takes 270 ms, and what the program reads arrives in pieces as it
// would from a real port. Without pacing each reply is written whole.
class LineWriter {
public:
    // `baud` 0 writes without pacing.
    LineWriter(int fd, int baud, SimLog& log);

    void queue(const SimReply& reply, qint64 nowUs);
    // Writes whatever is due now; returns the µs until more is due, or -1
    // when nothing waits.
    qint64 pump(qint64 nowUs);
    bool idle() const { return m_segments.isEmpty(); }

private:
    struct Segment {
        QByteArray bytes;
        char letter = 0;
        qint64 notBeforeUs = 0; // absolute
        qint64 gapBeforeUs = 0; // after the previous segment has left
        bool endsReply = true;
        int replyLength = 0;
        qint64 startUs = -1; // when its first byte went out
        int sent = 0;
    };

    int m_fd;
    double m_byteUs;
    SimLog& m_log;
    QList<Segment> m_segments;
    qint64 m_lineFreeUs = 0;
};
