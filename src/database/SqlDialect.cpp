#include "database/SqlDialect.h"

#include <QSqlDatabase>

QString SqlDialect::connectOptions(int busyTimeoutMs) const
{
    return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
}

QString SqlDialect::columnType(ColumnKind kind) const
{
    // The engine is told the limits the records rely on: texts are refused
    // beyond their length, small integers beyond 16 bits (the analysis tables
    // keep the file number in 16 bits, so an analysis of a file numbered
    // above 32767 cannot be stored).
    switch (kind) {
    case ColumnKind::Integer:
        return QStringLiteral("INTEGER CHECK (%1 BETWEEN -2147483648 AND 2147483647)");
    case ColumnKind::SmallInteger:
        return QStringLiteral("SMALLINT CHECK (%1 BETWEEN -32768 AND 32767)");
    case ColumnKind::Text50:
        return QStringLiteral("VARCHAR(50) CHECK (%1 <= 50)").arg(textLength(QStringLiteral("%1")));
    case ColumnKind::Text55:
        return QStringLiteral("VARCHAR(55) CHECK (%1 <= 55)").arg(textLength(QStringLiteral("%1")));
    case ColumnKind::Memo:
        return QStringLiteral("TEXT");
    case ColumnKind::Number:
        return QStringLiteral("DOUBLE");
    case ColumnKind::DateTime:
        return QStringLiteral("DATETIME");
    case ColumnKind::YesNo:
        return QStringLiteral("BOOLEAN");
    case ColumnKind::AutoNumber:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnKind::Blob:
        return QStringLiteral("BLOB");
    }
    return QString();
}

const SqlDialect& SqlDialect::sqlite()
{
    static const SqlDialect dialect{
        QStringLiteral("QSQLITE"),
        QStringLiteral("rowid"),
        // Taking the write lock at the start, not at the first write, keeps two
        // programs from both reading the same largest number and writing it twice.
        QStringLiteral("BEGIN IMMEDIATE"),
        QStringLiteral("SELECT count(*) FROM sqlite_master"),
        // Write-ahead logging lets another program read the file while this
        // one writes, and makes each save cost one append to the log instead
        // of rewriting pages; "NORMAL" syncs at checkpoints, which keeps the
        // file consistent across a crash of the program.
        { QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL") },
        QStringLiteral("IS"),
        QStringLiteral("length(%1)"),
        QStringLiteral("length(%1)"),
        // LIKE itself sets letter case aside, without lowering every row.
        QStringLiteral(R"(%1 LIKE ? ESCAPE '\')"),
    };
    return dialect;
}

const SqlDialect& SqlDialect::of(const QSqlDatabase& db)
{
    (void)db; // one engine so far
    return sqlite();
}
