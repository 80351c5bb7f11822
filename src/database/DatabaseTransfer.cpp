/*
 * Copies the seven tables between two connections and checks them. Every row is read in row-number
 * order and each value is hashed by its column kind, so the same data yields the same checksum on
 * SQLite and PostgreSQL. copyDatabase first makes sure every target table is empty, then copies
 * each table in its own transaction. It normalises values through portableValue, moves PostgreSQL
 * counters past the copied numbers, and finally compares row counts and checksums table by table.
 * checkDatabase reuses the summaries and adds SQLite's integrity check and a count of half-written
 * stored files.
 */
#include "database/DatabaseTransfer.h"

#include "database/DatabaseSchema.h"
#include "database/SqlDialect.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Columns in schema order, which is also the order of the bound values and of q.value(i) in the
// readers.
QString columnList(const QList<DatabaseColumn>& columns)
{
    QStringList names;
    for (const DatabaseColumn& c : columns)
        names << quoted(c.name);
    return names.join(QStringLiteral(", "));
}

// Ordering by the dialect's row number gives the rows in the order they were written, so both
// engines read a table in the same order for the checksum and the copy.
QString selectAll(const QSqlDatabase& db, const QString& table)
{
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(columnList(databaseColumns(table)), quoted(table), SqlDialect::of(db).rowId);
}

// A stored value as its column means it: a yes/no is a bool whether the
// engine gave 1 or true, a number a double, the blob bytes.
QVariant portableValue(ColumnKind kind, const QVariant& v)
{
    // Integer kinds become a 64-bit integer. A null of each kind stays a null typed like its
    // column, so the target driver binds NULL with that type.
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::SmallInteger:
    case ColumnKind::AutoNumber:
        return v.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(v.toLongLong());
    case ColumnKind::Number:
        return v.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v.toDouble());
    case ColumnKind::YesNo:
        return v.isNull() ? QVariant(QMetaType(QMetaType::Bool)) : QVariant(v.toBool());
    // An empty text or blob stays empty and never becomes a null: the
    // drivers bind an empty array that Qt counts as null as NULL.
    case ColumnKind::Blob:
        if (v.isNull())
            return QVariant(QMetaType(QMetaType::QByteArray));
        return v.toByteArray().isEmpty() ? QVariant(QByteArray("")) : QVariant(v.toByteArray());
    case ColumnKind::Text50:
    case ColumnKind::Text55:
    case ColumnKind::Memo:
    case ColumnKind::DateTime:
        if (v.isNull())
            return QVariant(QMetaType(QMetaType::QString));
        return v.toString().isEmpty() ? QVariant(QStringLiteral("")) : QVariant(v.toString());
    }
    return v;
}

// Each value is hashed as its 8-byte length followed by its bytes, so neighbouring values cannot
// run together: "ab","c" and "a","bc" hash differently. A null adds a fixed two-byte marker
// instead, which keeps it apart from an empty text of length 0.
void addToChecksum(QCryptographicHash& hash, ColumnKind kind, const QVariant& v)
{
    if (v.isNull()) {
        hash.addData(QByteArrayView("\x01N", 2));
        return;
    }
    QByteArray bytes;
    switch (kind) {
    case ColumnKind::Number: {
        const double d = v.toDouble();
        // 17 significant digits give the same text for the same double on both engines, and every
        // NaN hashes alike.
        bytes = std::isnan(d) ? QByteArray("nan") : QByteArray::number(d, 'g', 17);
        break;
    }
    case ColumnKind::Blob:
        bytes = v.toByteArray();
        break;
    default:
        // Through portableValue, a yes/no stored as 1 or as true hashes as "true", and an integer
        // read as the text "7" or as the number 7 hashes as "7".
        bytes = portableValue(kind, v).toString().toUtf8();
        break;
    }
    const qint64 size = bytes.size();
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    hash.addData(bytes);
}

bool summarise(const QSqlDatabase& db, const QString& table, TableSummary* out, QString* error)
{
    const QList<DatabaseColumn> columns = databaseColumns(table);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 rows = 0;
    const bool read = forEachRow(db, selectAll(db, table), {}, [&](const QSqlQuery& q) {
        for (int i = 0; i < columns.size(); ++i)
            addToChecksum(hash, columns[i].kind, q.value(i));
        ++rows;
    }, error);
    // The summary is filled even when reading failed, with the rows hashed so far; the return
    // value tells which case it is.
    out->table = table;
    out->rows = rows;
    out->checksum = hash.result().toHex();
    return read;
}

qint64 rowCount(const QSqlDatabase& db, const QString& table)
{
    const SqlOutcome r = runStatement(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)));
    // -1 when the count cannot be read.
    return r.ok && !r.rows.isEmpty() ? r.rows.first().value(0).toLongLong() : -1;
}

// After rows were copied with their own numbers into a column that numbers
// itself, the engine's counter is moved past them, so the next row written
// by the program does not collide with a copied one. SQLite does this itself.
void moveCountersPastCopiedRows(SqlTransaction& tx, const QSqlDatabase& db, const QString& table)
{
    if (SqlDialect::of(db).engine != SqlDialect::Engine::PostgreSql)
        return;
    for (const DatabaseColumn& c : databaseColumns(table)) {
        if (c.kind != ColumnKind::AutoNumber)
            continue;
        // Sets the column's sequence so that the next generated value is the current maximum plus
        // one. With copied numbers up to 40 the next row gets 41; an empty table starts at 1. MAX
        // makes the query return one row.
        const SqlOutcome r = runStatement(db,
            QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(%1), 0) + 1, false) FROM %2")
                .arg(quoted(c.name), quoted(table)),
            { quoted(table), c.name });
        if (!r.ok)
            tx.fail(r);
    }
}

} // namespace

bool summariseTables(const QSqlDatabase& db, QList<TableSummary>* out, QString* error)
{
    // Returns false at the first unreadable table, with out holding only the tables read before
    // it.
    out->clear();
    for (const QString& table : databaseTableNames()) {
        TableSummary s;
        if (!summarise(db, table, &s, error))
            return false;
        *out << s;
    }
    return true;
}

CopyResult copyDatabase(const QSqlDatabase& source, const QSqlDatabase& target,
    const std::function<void(const QString&, qint64, qint64)>& progress)
{
    CopyResult result;
    // Every target table is checked before any row is written. A count of -1, from a table that
    // cannot be read, also stops the copy here.
    for (const QString& table : databaseTableNames()) {
        if (rowCount(target, table) != 0) {
            result.outcome = CopyOutcome::TargetNotEmpty;
            result.table = table;
            return result;
        }
    }
    for (const QString& table : databaseTableNames()) {
        const QList<DatabaseColumn> columns = databaseColumns(table);
        const qint64 total = rowCount(source, table);
        QStringList places;
        for (qsizetype i = 0; i < columns.size(); ++i)
            places << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(quoted(table), columnList(columns), places.join(QStringLiteral(", ")));
        QString failure;
        const bool copied = runInTransaction(
            target,
            [&](SqlTransaction& tx) {
                QSqlQuery write(target);
                if (!write.prepare(insert)) {
                    tx.fail(write.lastError().text());
                    return;
                }
                qint64 done = 0;
                QString readError;
                // Once a write failed or the transaction was marked failed, the remaining rows are
                // passed over. readError also receives forEachRow's own read failure.
                const bool read = forEachRow(source, selectAll(source, table), {}, [&](const QSqlQuery& q) {
                    if (!tx.isActive() || !readError.isEmpty())
                        return;
                    for (int i = 0; i < columns.size(); ++i)
                        write.bindValue(i, portableValue(columns[i].kind, q.value(i)));
                    if (!write.exec()) {
                        readError = write.lastError().text();
                        return;
                    }
                    if (progress && ++done % 500 == 0)
                        progress(table, done, total);
                }, &readError);
                if (!read || !readError.isEmpty()) {
                    tx.fail(readError);
                    return;
                }
                // Runs inside the table's transaction; a failed counter update marks that
                // transaction failed.
                moveCountersPastCopiedRows(tx, target, table);
                // The final report for the table, with the full count, even when it holds fewer
                // than 500 rows.
                if (progress)
                    progress(table, done, total);
            },
            &failure);
        if (!copied) {
            result.outcome = CopyOutcome::Failed;
            result.table = table;
            result.reason = failure;
            return result;
        }
    }
    QString error;
    // Both sides are read again after the copy, so the comparison covers what each engine actually
    // stores.
    if (!summariseTables(source, &result.source, &error) || !summariseTables(target, &result.target, &error)) {
        result.outcome = CopyOutcome::Failed;
        result.reason = error;
        return result;
    }
    // Pairs summaries by position, which works because both lists follow databaseTableNames order
    // and are complete when summariseTables succeeds.
    for (qsizetype i = 0; i < result.source.size(); ++i) {
        const TableSummary& s = result.source[i];
        const TableSummary& t = result.target[i];
        if (s.rows != t.rows || s.checksum != t.checksum) {
            result.outcome = CopyOutcome::Mismatch;
            result.table = s.table;
            return result;
        }
    }
    result.outcome = CopyOutcome::Copied;
    return result;
}

DatabaseCheck checkDatabase(const QSqlDatabase& db)
{
    DatabaseCheck check;
    check.layoutVersion = schemaVersion(db);
    QString error;
    if (!summariseTables(db, &check.tables, &error))
        check.problems << QStringLiteral("a table cannot be read: %1").arg(error);
    // SQLite's integrity check returns a single row "ok", or one row per problem it finds.
    if (SqlDialect::of(db).engine == SqlDialect::Engine::Sqlite) {
        const SqlOutcome r = runStatement(db, QStringLiteral("PRAGMA integrity_check"));
        if (!r.ok)
            check.problems << QStringLiteral("the integrity check did not run: %1").arg(r.error);
        for (const QSqlRecord& row : r.rows) {
            if (row.value(0).toString() != QLatin1String("ok"))
                check.problems << QStringLiteral("integrity: %1").arg(row.value(0).toString());
        }
    }
    // A save writes a whole row in one statement inside its transaction; a row
    // without its number, kind or bytes was never written by the program.
    const SqlOutcome half = runStatement(db,
        QStringLiteral(R"(SELECT count(*) FROM "tabGroup" WHERE "FileID" IS NULL OR "FileID" < 1)"
                       R"( OR "ReceivedPack" IS NULL OR "FileExt" IS NULL OR %1 IS NULL)")
            .arg(SqlDialect::of(db).byteLength(QStringLiteral(R"("ReceivedPack")"))));
    // A count that succeeds always returns exactly one row.
    if (!half.ok)
        check.problems << QStringLiteral("the stored files cannot be read: %1").arg(half.error);
    else if (const qint64 n = half.rows.first().value(0).toLongLong(); n > 0)
        check.problems << QStringLiteral("%1 stored files without their number, kind or bytes").arg(n);
    return check;
}
