#pragma once
#include "database/CacheList.h"
#include "database/SqlStatement.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class Interaction;

// How runSql treats its statement: Open keeps the result rows, Execute runs
// a statement that has none.
enum class RunMode { Open = 1, Execute = 2 };

// The buttons of the main window's record navigator.
enum class NavigatorButton { First, Prior, Next, Last };

enum class SaveResult {
    NothingToSave, // the cache has no current record
    Cancelled,     // the user did not confirm storing a new file
    Saved,         // row written and the record's FileID set (message 40)
    Failed,        // nothing written, the record unchanged (message 42)
    AlreadyStored, // the database holds this record already: nothing written, the user told so
};

// The measurement database file, opened once at start and
// kept for the whole run, and the data cache of the files loaded during the
// run. Every other part of the program reaches the database through it.
//
// The database is an SQLite file named "KX.mdb" beside the program. When it
// is missing it is created with its seven empty tables. Another program may
// use the same file at the same time: each waits up to BusyTimeoutMs for the
// other's write instead of failing at once.
class MeasurementDatabase {
public:
    static constexpr int BusyTimeoutMs = 5000;

    explicit MeasurementDatabase(Interaction& ui);
    ~MeasurementDatabase();
    MeasurementDatabase(const MeasurementDatabase&) = delete;
    MeasurementDatabase& operator=(const MeasurementDatabase&) = delete;

    // ProgramDir() + "KX.mdb".
    static QString defaultPath();

    // Opens (and when missing creates) the database file and empties the
    // cache. A file that cannot be opened or is damaged shows the engine's
    // error through Interaction::showError and returns false; the program
    // goes on without a database (storing then fails with message 42), and
    // the cache still works, so downloaded files can be seen.
    bool open(const QString& path = defaultPath());
    void close();
    bool isConnected() const { return m_connected; }
    QString databasePath() const { return m_path; }
    QSqlDatabase connection() const { return m_db; }
    Interaction& interaction() { return m_ui; }

    // The scratch statement: runs one statement with its values bound in
    // order to the "?" places. Errors are swallowed: a failing statement
    // changes nothing and yields no rows. lastSqlError() keeps the engine's
    // text of the last call for diagnostics; nothing is shown to the user.
    QList<QSqlRecord> runSql(const QString& statement, RunMode mode, const QVariantList& values = {});
    QString lastSqlError() const { return m_lastError; }

    // ---- The data cache ----------------------------------------------------
    CacheList& cacheList() { return m_cache; }
    const CacheList& cacheList() const { return m_cache; }
    // Empties the cache and leaves it open.
    void resetCache();

    // Adds a file received from the instrument or read from disk: today's
    // date, FileID 0, name and kind split from `fileName` ("FILE1.WAV"), and
    // selects the model of `instrumentId`. The new record becomes current;
    // both counters and unsavedFileCount() follow. The caller then has the
    // file decoded (DispatchFile) from its own buffer. Always true.
    bool appendReceivedFile(
        const QByteArray& bytes, const QString& fileName, const QString& explain, const QString& instrumentId);
    // Adds a file recalled from the database (it keeps its FileID and date).
    void appendRecalledFile(const CachedFile& stored);

    // The current record, ready to be shown: its model is selected; the
    // caller copies the bytes into the received-file buffer, sets the current
    // file's name and note and calls DispatchFile with fileName. A record
    // larger than the buffer is not shown: message 71, and nothing returned.
    std::optional<ShownFile> currentRecordToShow();
    // Moves the current record as the navigator's button says, then as currentRecordToShow.
    std::optional<ShownFile> moveInCache(NavigatorButton button);

    // "存入": stores the current record. A record already stored or recalled
    // whose row is still in the database is not stored a second time (the
    // user is told so); one whose row has gone is written again under its
    // FileID without asking. A new record asks `confirmNewFile` (the save
    // dialog) and gets the largest FileID plus 1.
    // The row and the record's FileID are written together or not at all.
    // An empty `confirmNewFile` stores without asking (scripted use).
    SaveResult saveCurrentRecord(const std::function<bool()>& confirmNewFile);

    // "清除": asks (message 37) and on Yes empties the cache; true when emptied.
    bool askAndEmptyCache();
    // Empties the cache without asking (before a download) and closes it, so
    // the navigator is inactive until the next file arrives.
    void emptyCache();

    // The main window's counters and the count of files not yet stored.
    int cachePosition() const { return m_cache.position(); }
    int cacheCount() const { return m_cache.count(); }
    int unsavedFileCount() const { return m_cache.unsavedCount(); }

    // ---- Stored files (tabGroup) -------------------------------------------
    // Writes `file` as a new row in one transaction: under `fileId`, or when
    // it is 0 under the largest FileID plus 1 (1 in an empty table). Returns
    // the number used, 0 on failure (with the engine's text in `error`); a
    // text longer than its column, counted in characters, stores nothing.
    int storeFile(const CachedFile& file, int fileId = 0, QString* error = nullptr);

    // True when a row under `file`'s FileID holds the same file: the same
    // name, kind, instrument, description and bytes.
    bool isStored(const CachedFile& file);

    // Today's date for files as they arrive; tests give a fixed day.
    void setTodaySource(std::function<QDate()> today) { m_today = std::move(today); }

private:
    Interaction& m_ui;
    QSqlDatabase m_db;
    QString m_connectionName;
    QString m_path;
    bool m_connected = false;
    QString m_lastError;
    CacheList m_cache;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};
