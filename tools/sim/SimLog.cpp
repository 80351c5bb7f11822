/*
 * Writes one line per call to the file given to open, prefixed by a monotonic timestamp in
 * microseconds. Calls are ignored until open succeeds, and each line is flushed at once.
 */
#include "SimLog.h"

#include <ctime>

SimLog::~SimLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool SimLog::open(const QString& path)
{
    m_file = std::fopen(path.toLocal8Bit().constData(), "w");
    return m_file != nullptr;
}

void SimLog::line(const QString& text)
{
    if (!m_file)
        return;
    std::fprintf(m_file, "%lld %s\n", static_cast<long long>(nowUs()), text.toUtf8().constData());
    std::fflush(m_file);
}

qint64 SimLog::nowUs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}
