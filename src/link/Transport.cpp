#include "link/Transport.h"

Transport::Transport(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_chunks(clock)
{
    connect(&m_chunks, &ChunkAssembler::chunkReady, this, &Transport::OnReceiveData);
}

void Transport::clearFailure()
{
    m_failure = OpenFailure::None;
    m_errorText.clear();
    m_deviceGroup.clear();
}

bool Transport::fail(OpenFailure why, const QString& text, const QString& group)
{
    m_failure = why;
    m_errorText = text;
    m_deviceGroup = group;
    return false;
}
