#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// Moving an archive between two databases (the embedded file and a shared
// PostgreSQL database, either way) and checking one.

// One table's state in a database: its rows and a checksum over every value
// of every row in the order they were written (the engine's row number), each
// value taken by what its column holds, so that the same data reads alike on
// both engines.
struct TableSummary {
    QString table;
    qint64 rows = 0;
    QByteArray checksum; // SHA-256, hex

    bool operator==(const TableSummary&) const = default;
};

// Summaries of the seven tables; false with the reason when one cannot be read.
bool summariseTables(const QSqlDatabase& db, QList<TableSummary>* out, QString* error);

enum class CopyOutcome {
    Copied,
    TargetNotEmpty, // the target already holds rows (in `table`): nothing is copied
    Failed,         // a table could not be read or written; tables before it stay copied
    Mismatch,       // written, but the target's rows or checksums differ from the source's
};

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Failed;
    QString table;  // the table the copy stopped at, for every outcome but Copied
    QString reason; // the engine's text for Failed
    QList<TableSummary> source;
    QList<TableSummary> target;
};

// Copies every row of the seven tables from `source` into the empty tables of
// `target`, one transaction per table. `progress` is told the table, the rows
// written and the rows it has every few hundred rows and at each table's end.
// At the end the row counts and checksums of both sides are compared.
CopyResult copyDatabase(const QSqlDatabase& source, const QSqlDatabase& target,
    const std::function<void(const QString& table, qint64 done, qint64 total)>& progress = {});

// What `db check` finds in a database.
struct DatabaseCheck {
    int layoutVersion = 0;
    QList<TableSummary> tables;
    QStringList problems; // empty when the database is whole
};

// The engine's own integrity check (SQLite), and for both engines the rows a
// save could have left half-written: a stored file without a number above 0,
// without its bytes, or without a kind.
DatabaseCheck checkDatabase(const QSqlDatabase& db);
