/*
 * Holds the loaded files as a list, the index of the current one and the next arrival number. The
 * navigation steps and current() act only while valid() holds, so a closed cache, or one whose
 * index is -1, returns null and keeps its index.
 */
#include "database/CacheList.h"

void CacheList::reset()
{
    m_records.clear();
    m_current = -1;
    m_nextId = 1;
    m_open = true;
}

int CacheList::unsavedCount() const
{
    int n = 0;
    for (const CachedFile& f : m_records) {
        if (f.fileId == 0)
            ++n;
    }
    return n;
}

int CacheList::append(CachedFile file)
{
    // Numbers only grow until reset restarts them, so after reset the first append gets id 1 at
    // index 0.
    file.id = m_nextId++;
    m_records.append(std::move(file));
    m_current = static_cast<int>(m_records.size()) - 1;
    m_open = true;
    return m_records.last().id;
}

const CachedFile* CacheList::current() const
{
    return valid() ? &m_records[m_current] : nullptr;
}

CachedFile* CacheList::current()
{
    return valid() ? &m_records[m_current] : nullptr;
}

void CacheList::first()
{
    if (valid())
        m_current = 0;
}

void CacheList::prior()
{
    if (valid() && m_current > 0)
        --m_current;
}

void CacheList::next()
{
    if (valid() && m_current + 1 < m_records.size())
        ++m_current;
}

void CacheList::last()
{
    if (valid())
        m_current = static_cast<int>(m_records.size()) - 1;
}
