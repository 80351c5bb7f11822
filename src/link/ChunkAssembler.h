#pragma once
#include "link/Clock.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

// Cuts the bytes coming off the line into the chunks that the link protocol
// takes, one chunk for one reply:
//
// - Silence rule: a chunk ends when the line has been quiet for 100 ms, and
//   never holds more than 2048 bytes. The instruments send a reply without a
//   pause, so a reply arrives whole; it works even with an instrument whose
//   length field cannot be trusted.
// - Fast path: as soon as the bytes gathered so far begin with one intact
//   reply frame (start bytes, length, checksum, end bytes), that frame is a
//   chunk at once. This saves the 100 ms of silence on every page of a
//   download. Bytes behind the frame stay for the next chunk, so two frames
//   that arrive close together become two chunks, whichever way the port
//   happened to group the bytes.
class ChunkAssembler : public QObject {
    Q_OBJECT
public:
    static constexpr int SilenceMs = 100;
    static constexpr int MaxChunk = 2048;

    explicit ChunkAssembler(Clock& clock, QObject* parent = nullptr);
    ~ChunkAssembler() override;

    // Bytes as the port read them.
    void append(const QByteArray& bytes);
    // Forgets bytes not yet handed over (the port was closed or cleared).
    void reset();

    void setFastPath(bool on) { m_fastPath = on; }
    // How to fetch bytes that already wait in the driver but have not been
    // read yet. Asked when the silence timer runs out, so that a program
    // that was held up for 100 ms does not take its own delay for a pause
    // on the line.
    void setDrain(std::function<void()> drain) { m_drain = std::move(drain); }
    bool fastPath() const { return m_fastPath; }
    qsizetype pendingSize() const { return m_pending.size(); }

Q_SIGNALS:
    void chunkReady(const QByteArray& chunk);

private:
    void silenceElapsed();
    void handOver(qsizetype count);

    std::unique_ptr<ClockTimer> m_silence;
    std::function<void()> m_drain;
    QByteArray m_pending;
    quint64 m_received = 0; // bytes appended so far
    bool m_fastPath = true;
};
