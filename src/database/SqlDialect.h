#pragma once
#include <QString>
#include <QStringList>

class QSqlDatabase;

// The kinds of column the stored records use, by what they hold.
enum class ColumnKind { Integer, SmallInteger, Text50, Text55, Memo, Number, DateTime, YesNo, AutoNumber, Blob };

// Everything in the measurement database's SQL that depends on the engine,
// in one place. The statements elsewhere are standard SQL with every name
// quoted and every value bound; what the engines spell differently (the
// engine's own row number, the write lock, column types, lengths, a
// comparison that treats two nulls as equal, the settings of a session) is
// taken from here. Two engines: the embedded SQLite file and a shared
// PostgreSQL database.
struct SqlDialect {
    enum class Engine { Sqlite, PostgreSql };

    Engine engine;
    QString driverName; // the Qt driver that reaches the engine
    // The engine's number of a row, for rows without a key of their own.
    // SQLite has one in every table; on PostgreSQL every table gets a column
    // of this name (rowIdColumn), the last, so that rows inserted by position
    // fill it from its sequence.
    QString rowId;
    QString rowIdColumn;      // the definition of that column; empty where the engine has its own
    QString returningRowId;   // added to an insert to have it return the new row's number
    QStringList beginWrite;   // begin a transaction holding the write lock at once
    QString probe;            // a statement that fails at once on a file that is no database
    QStringList sessionSetup; // run once after the connection is opened
    QString nullSafeEquals;   // "a <op> ?" true also when both are null
    QString textLengthFormat; // characters of the text column %1
    QString byteLengthFormat; // bytes of the blob column %1
    // True when the text column %1 matches the bound LIKE pattern, letter
    // case aside, "\" escaping the pattern's own characters.
    QString caseFreeLikeFormat = QStringLiteral(R"(lower(%1) LIKE lower(?) ESCAPE '\')");

    // The connect options of the driver: how long to wait for another
    // program's write lock (SQLite) or for the server to answer (PostgreSQL).
    QString connectOptions(int busyTimeoutMs) const;
    // The declared type of a column of the given kind, with the checks that
    // hold its values to the limits the records rely on (%1: the quoted name).
    QString columnType(ColumnKind kind) const;
    // True when a failure of a transaction with this native error code is a
    // conflict with another writer that goes away when it is tried again.
    bool isRetryableConflict(const QString& nativeErrorCode) const;

    QString textLength(const QString& column) const { return textLengthFormat.arg(column); }
    QString byteLength(const QString& column) const { return byteLengthFormat.arg(column); }
    QString caseFreeLike(const QString& column) const { return caseFreeLikeFormat.arg(column); }

    // The dialect of the engine behind a connection.
    static const SqlDialect& of(const QSqlDatabase& db);
    static const SqlDialect& sqlite();
    static const SqlDialect& postgresql();
};
