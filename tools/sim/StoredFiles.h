#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

// What the simulated instrument has stored: files in numbered slots, and the
// directory it serves for them, laid out as link/Directory.h reads it; in the
// 20 bytes of an entry the program does not read, the file's size (32 bits)
// and zeros.
//
// Entries run from slot 0 to the highest slot used; slots between hold
// empty entries with the flags clear.
struct StoredFile {
    QByteArray name;      // up to 8 bytes, as the instrument stores them
    QByteArray extension; // 3 bytes: SET, WAV, THK, ATH, REC, ...
    bool present = true;  // flag bit 0
    QByteArray bytes;
};

class StoredFiles {
public:
    void put(int slot, const StoredFile& file) { m_slots.insert(slot, file); }
    const StoredFile* at(int slot) const;
    int nextFreeSlot() const;
    int count() const { return static_cast<int>(m_slots.size()); }
    const QMap<int, StoredFile>& slots() const { return m_slots; }

    // Files of a folder. A name such as "0600_WELD1.WAV" goes to slot 600 as
    // WELD1.WAV; other names take the next free slots in name order. A name
    // ending in ".deleted" makes an entry whose flag says the slot is empty.
    // In the name, "%XX" stands for the byte XX, for the names an instrument
    // may hold that no file on disk can ("%2E%2E%2Fx" is "../x", "%00" NUL).
    bool loadFolder(const QString& folder, QString* error);
    QByteArray directory() const;

private:
    QMap<int, StoredFile> m_slots;
};
