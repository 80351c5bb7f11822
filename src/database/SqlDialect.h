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
// taken from here. Today the file is SQLite; a shared database on another
// engine adds its own dialect beside it.
struct SqlDialect {
    QString driverName;       // the Qt driver that reaches the engine
    QString rowId;            // the engine's number of a row, for rows without a key of their own
    QString beginWrite;       // begins a transaction holding the write lock at once
    QString probe;            // a statement that fails at once on a file that is no database
    QStringList sessionSetup; // run once after the connection is opened
    QString nullSafeEquals;   // "a <op> ?" true also when both are null
    QString textLengthFormat; // characters of the text column %1
    QString byteLengthFormat; // bytes of the blob column %1
    // True when the text column %1 matches the bound LIKE pattern, letter
    // case aside, "\" escaping the pattern's own characters.
    QString caseFreeLikeFormat = QStringLiteral(R"(lower(%1) LIKE lower(?) ESCAPE '\')");

    // The connect options of the driver: how long to wait for another
    // program's write lock before failing.
    QString connectOptions(int busyTimeoutMs) const;
    // The declared type of a column of the given kind, with the checks that
    // hold its values to the limits the records rely on (%1: the quoted name).
    QString columnType(ColumnKind kind) const;

    QString textLength(const QString& column) const { return textLengthFormat.arg(column); }
    QString byteLength(const QString& column) const { return byteLengthFormat.arg(column); }
    QString caseFreeLike(const QString& column) const { return caseFreeLikeFormat.arg(column); }

    // The dialect of the engine behind a connection.
    static const SqlDialect& of(const QSqlDatabase& db);
    static const SqlDialect& sqlite();
};
