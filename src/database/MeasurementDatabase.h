#pragma once
#include "database/AnalysisRows.h"
#include "database/CachedFile.h"
#include "database/DatabaseOutcome.h"
#include "database/DatabaseLocation.h"
#include "database/FilterZone.h"
#include "database/SqlStatement.h"
#include "database/StoredFileQuery.h"
#include "database/StoredFileRow.h"
#include "database/WorkpieceRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

struct SqlDialect;

// How runSql treats its statement: Open keeps the result rows, Execute runs
// a statement that has none.
enum class RunMode { Open = 1, Execute = 2 };

// The measurement database file, opened once at start and kept for the
// whole run. Every other part of the program reaches the stored data through
// the operations of this class: stored files, workpieces, their filter
// zones and the rows of analysed automatic-thickness runs. The SQL lives here (and the tables in DatabaseSchema); what
// depends on the engine comes from its SqlDialect.
//
// The database is an SQLite file named "KX.mdb" beside the program, or a
// PostgreSQL database that several PCs share (DatabaseLocation). Its seven
// tables are created when missing. Other programs may use the same database
// at the same time: a write transaction holds the database's write lock
// (the file's, or an advisory lock of the server), so each program waits up
// to BusyTimeoutMs for the others' writes instead of failing at once, and a
// transaction that meets a conflict is tried again a few times.
//
// Operations that write return false (or 0) with the engine's text in
// `error` and leave the data as it was; the callers decide what the user is
// told. Reads on a closed or damaged database yield nothing.
class MeasurementDatabase {
public:
    static constexpr int BusyTimeoutMs = 5000;

    MeasurementDatabase() = default;
    ~MeasurementDatabase();
    MeasurementDatabase(const MeasurementDatabase&) = delete;
    MeasurementDatabase& operator=(const MeasurementDatabase&) = delete;

    // userDataDir() + "KX.mdb".
    static QString defaultPath();

    // Opens (and when missing creates) the database file. A file that cannot
    // be opened or is damaged is reported with the engine's words and the
    // path (the start-up shows them); the program goes on without a
    // database (storing then fails with message 42).
    // `path` is a file path or a PostgreSQL connection URL (DatabaseLocation).
    DatabaseOpenOutcome open(const QString& path = defaultPath());
    // Opens the database at `where`: the file, or the shared PostgreSQL
    // database, whose tables are created there when missing.
    DatabaseOpenOutcome open(const DatabaseLocation& where);
    void close();
    bool isConnected() const { return m_connected; }
    // The file path, or the URL of the shared database (without its password).
    QString databasePath() const { return m_path; }
    const DatabaseLocation& location() const { return m_location; }
    QSqlDatabase connection() const { return m_db; }
    const SqlDialect& dialect() const;

    // The scratch statement: runs one statement with its values bound in
    // order to the "?" places. Errors are swallowed: a failing statement
    // changes nothing and yields no rows. lastSqlError() keeps the engine's
    // text of the last call for diagnostics; nothing is shown to the user.
    QList<QSqlRecord> runSql(const QString& statement, RunMode mode, const QVariantList& values = {});
    QString lastSqlError() const { return m_lastError; }

    // ---- Stored files (tabGroup) -------------------------------------------
    // Writes `file` as a new row in one transaction: under `fileId`, or when
    // it is 0 under the largest file number plus 1 (1 in an empty table).
    // Returns the number used, 0 on failure; a text longer than its column,
    // counted in characters, stores nothing.
    // With `carryUnstoredAnalysis` the analysis rows kept under number 0 (a
    // crawler run analysed before it was stored) move to the number used, in
    // the same transaction, replacing any rows a deleted file left under it.
    int storeFile(const CachedFile& file, int fileId = 0, QString* error = nullptr, bool carryUnstoredAnalysis = false);
    // True when a row under `file`'s number holds the same file: the same
    // name, kind, instrument, description and bytes.
    bool isStored(const CachedFile& file);
    // The number of a stored row that holds the same file as `file` (name,
    // kind, instrument and bytes; the description may differ), 0 when none.
    int storedCopyOf(const CachedFile& file) const;
    // The workpiece a crawler run belongs to, chosen after it arrived: in one
    // transaction the note of its stored row (when `run` is stored and its row
    // still holds the same file) becomes `workpiece`, and so does the
    // workpiece of its analysis rows under `analysisFileId` (none when
    // negative), so its filter zones apply at once and the corrections made
    // to its groups stay.
    bool assignRunWorkpiece(
        const CachedFile& run, const QString& workpiece, int analysisFileId, QString* error = nullptr);
    // The stored files of one kind ("SET", "WAV", ...; empty for all) in
    // file-number order, without their bytes.
    QList<StoredFileRow> storedFiles(const QString& extension = QString()) const;
    // The stored files a query lists, without their bytes: how many, and
    // `limit` of them from place `offset` (from 0) in the query's order. The
    // database window reads its list page by page this way, so that a large
    // archive opens at once. Every typed value is bound; the sort is one of
    // the fixed column expressions.
    int countStoredFiles(const StoredFileQuery& query) const;
    QList<StoredFileRow> storedFilesPage(const StoredFileQuery& query, int offset, int limit) const;
    // The whole file of one listed row; nothing when the row has gone.
    std::optional<CachedFile> recallFile(qint64 rowId) const;
    // Deletes one row. An automatic-thickness file takes its analysis with
    // it, in the same transaction, unless another row still carries its number.
    bool deleteStoredFile(const StoredFileRow& row, QString* error = nullptr);
    // Deletes every file of one kind (empty: all); with `withAnalysis` every
    // analysis row goes too, also of runs analysed but never stored.
    bool deleteStoredFiles(const QString& extension, bool withAnalysis, QString* error = nullptr);

    // ---- Workpieces (tabPartInfo) ------------------------------------------
    QList<WorkpieceRecord> workpieces() const; // in number order
    QStringList workpieceNumbers() const;
    std::optional<WorkpieceRecord> workpiece(const QString& number) const;
    // Writes a record; `replace` first removes the record under its number,
    // in the same transaction.
    bool writeWorkpiece(const WorkpieceRecord& record, bool replace, QString* error = nullptr);
    // Replaces the workpiece the user read as `original` with `changed`,
    // under the original's number. Several PCs may edit the same workpiece:
    // under the write lock the record stored under that number is read again,
    // and when it is no longer `original` nothing is written
    // (ChangedByAnother), nor when it is gone (RemovedByAnother), so the
    // last one to press OK never silently undoes another's change.
    // EngineFailed with the engine's words; Done when stored.
    StoreOutcome changeWorkpiece(const WorkpieceRecord& original, const WorkpieceRecord& changed);
    // Removes the workpiece's analysed values, analysis groups, filter zones
    // and record, in that order, in one transaction.
    bool removeWorkpiece(const QString& number, QString* error = nullptr);

    // ---- Filter zones (tabPartFilter) --------------------------------------
    // In index order; a number that is not finite is read as missing.
    QList<FilterZone> filterZones(const QString& partId) const;
    // The largest index of the workpiece's zones plus 1; 1 without zones.
    int nextZoneIndex(const QString& partId) const;
    // Stores a new zone under the next index, taken under the write lock so
    // two programs never give two zones one number; sets its index and rowId.
    bool insertZone(FilterZone& zone, QString* error = nullptr);
    // Writes the name and the four numbers of a stored zone.
    bool updateZone(const FilterZone& zone, QString* error = nullptr);
    bool removeZone(const FilterZone& zone, QString* error = nullptr);

    // ---- Analysed automatic-thickness runs (tabZDHDData, tabZDHDValue) -----
    QList<AnalysisGroupRow> analysisGroups(int fileId, bool byGroupNumber = true) const;
    QList<AnalysisValueRow> analysisValues(int fileId) const; // in running-number order
    // Replaces the analysis of one file in one transaction; a failure keeps the
    // old one. `rowsWritten`, when given, is told the number of value rows
    // written so far every few hundred rows (a progress bar).
    bool replaceAnalysis(int fileId, const QList<AnalysisGroupRow>& groups, const QList<AnalysisValueRow>& values,
        QString* error = nullptr, const std::function<void(qsizetype)>& rowsWritten = {});
    bool removeAnalysis(int fileId);
    // The fields of a group that the user may correct (direction, span,
    // period, the three velocities, the start offsets), by file and group number.
    bool updateAnalysisGroup(const AnalysisGroupRow& group);
    bool setAnalysedThickness(int fileId, int id, double thickness);
    QString analysisNote(int fileId) const; // the note or conclusion of the file's first group
    bool setAnalysisNote(int fileId, const QString& text);

private:
    QSqlDatabase m_db;
    QString m_connectionName;
    QString m_path;
    DatabaseLocation m_location;
    bool m_connected = false;
    QString m_lastError;
};
