#pragma once
#include "database/CachedFile.h"

#include <QList>

// The data cache: the files loaded during this run, in arrival order, with
// one current record (the file on screen). Nothing of it is stored.
//
// The main window's two counters are read from here, so they can never
// disagree with the records: position() is the 1-based place of the current
// record and count() the number of records, both 0 when the cache is empty
// or closed. unsavedCount() is the number of records not yet stored (a file
// gets its FileID only when it is stored or recalled).
class CacheList {
public:
    // Empty and open, as after the measurement database is opened.
    void reset();
    // A closed cache keeps its records but the navigator is inactive and the
    // counters read 0; the clear command leaves it closed until a file arrives.
    void close() { m_open = false; }
    void open() { m_open = true; }
    bool isOpen() const { return m_open; }

    int count() const { return m_open ? static_cast<int>(m_records.size()) : 0; }
    int position() const { return m_open ? m_current + 1 : 0; }
    int unsavedCount() const;

    // Adds a record at the end, numbers it, opens the cache and makes the
    // new record current. Returns its ID.
    int append(CachedFile file);

    const CachedFile* current() const;
    CachedFile* current();
    const QList<CachedFile>& records() const { return m_records; }

    // The navigator's buttons; each does nothing on a closed or empty cache.
    void first();
    void prior();
    void next();
    void last();

private:
    bool valid() const { return m_open && m_current >= 0 && m_current < m_records.size(); }

    QList<CachedFile> m_records;
    int m_current = -1;
    int m_nextId = 1;
    bool m_open = true;
};
