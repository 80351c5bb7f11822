#pragma once
#include <QDateTime>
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

// Creates every table (and the indexes that keep look-ups by file and by
// workpiece fast) that the file does not have yet; existing tables and their
// rows are left as they are. False with the engine's text on failure.
bool createMissingTables(const QSqlDatabase& db, QString* error);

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
