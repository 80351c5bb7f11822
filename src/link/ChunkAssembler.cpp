#include "link/ChunkAssembler.h"

#include "link/Frame.h"

ChunkAssembler::ChunkAssembler(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_silence(clock.createTimer())
{
    connect(m_silence.get(), &ClockTimer::timeout, this, &ChunkAssembler::silenceElapsed);
}

ChunkAssembler::~ChunkAssembler() = default;

void ChunkAssembler::append(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    m_received += static_cast<quint64>(bytes.size());
    m_pending.append(bytes);
    // The receiver may close the port (and reset us) from inside a hand-over,
    // so every round looks at m_pending afresh.
    for (;;) {
        const int frame = m_fastPath ? leadingFrameLength(m_pending) : 0;
        if (frame > 0 && frame <= MaxChunk)
            handOver(frame);
        else if (m_pending.size() >= MaxChunk)
            handOver(MaxChunk);
        else
            break;
    }
    if (m_pending.isEmpty())
        m_silence->stop();
    else
        m_silence->start(SilenceMs);
}

void ChunkAssembler::reset()
{
    m_pending.clear();
    m_silence->stop();
}

void ChunkAssembler::silenceElapsed()
{
    if (m_drain) {
        const quint64 seen = m_received;
        m_drain();
        if (m_received != seen)
            return; // bytes were waiting: the line was not quiet after all
    }
    if (!m_pending.isEmpty())
        handOver(m_pending.size());
}

void ChunkAssembler::handOver(qsizetype count)
{
    const QByteArray chunk = m_pending.left(count);
    m_pending.remove(0, count);
    Q_EMIT chunkReady(chunk);
}
