#pragma once
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The seven tables of the measurement database file. Column order matters:
// the analysis values and the workpiece records are inserted by position.
// Every name is quoted in statements because several ("Date", "Index",
// "Position", "Width", "Code") are reserved words of SQL dialects.
namespace Table {
inline constexpr const char* Group = "tabGroup";
inline constexpr const char* AnalysisData = "tabZDHDData";
inline constexpr const char* AnalysisValue = "tabZDHDValue";
inline constexpr const char* PartInfo = "tabPartInfo";
inline constexpr const char* PartFilter = "tabPartFilter";
inline constexpr const char* FileThk = "tabFileTHK";
inline constexpr const char* FileThkNotes = "tabFileTHKNotes";
} // namespace Table

// Names of the seven tables in the order they are created.
QStringList databaseTableNames();
// Column names of one table in their physical order (empty for an unknown table).
QStringList databaseColumnNames(const QString& table);

enum class ColumnKind;

// A column of a table: its name and what it holds.
struct DatabaseColumn {
    QString name;
    ColumnKind kind;
};
// The columns of one table in their physical order (empty for an unknown
// table). On PostgreSQL each table has one more column, the row number
// (SqlDialect::rowId), which is not among them.
QList<DatabaseColumn> databaseColumns(const QString& table);

// The version of the tables' layout this program writes. The table
// "tabSchemaVersion" holds the version a database was last brought to; a
// database without it is a file of the first layout. A later layout adds a
// step to the migrations in DatabaseSchema.cpp, which brings older stored
// data forward when the database is opened.
inline constexpr int CurrentSchemaVersion = 1;
inline constexpr const char* SchemaVersionTable = "tabSchemaVersion";

// Creates every table (and the indexes that keep look-ups by file and by
// workpiece fast) that the database does not have yet, records the layout's
// version, and migrates a database of an older layout, all in one
// transaction; existing tables and their rows are left as they are. A
// database of a newer layout than this program knows is refused, so that
// it is never written in a way its own program does not expect. False with
// the reason in `error`.
bool createMissingTables(const QSqlDatabase& db, QString* error);
// The layout version a database records; 0 when it records none (or cannot be read).
int schemaVersion(const QSqlDatabase& db);

// Dates are stored as text "yyyy-MM-dd HH:mm:ss", which sorts in time order.
QString sqlDateTimeText(const QDateTime& dt);
QDateTime dateTimeFromSql(const QVariant& v);

// The limit of the short text columns (names, numbers, notes), in characters.
inline constexpr int ShortTextLimit = 50;
// The largest file number the analysis group table holds (a 16-bit column).
inline constexpr int AnalysisFileIdLimit = 32767;
// The length of a text as the column limits mean it: in characters (code
// points), every one counted, also those after a NUL, where the engine's own
// length() stops counting and would let a longer text in.
qsizetype storedTextLength(const QString& text);
// A text as typed into a field, without the control characters a paste can
// bring (NUL, escape, ...). `keepLineBreaks` keeps the line breaks and tabs
// of a memo.
QString typedText(const QString& text, bool keepLineBreaks = false);
