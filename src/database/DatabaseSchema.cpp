/*
 * Describes the measurement database's seven tables as static column lists and turns them, through
 * the engine's SqlDialect, into CREATE TABLE and index statements. createMissingTables runs those
 * statements and then the layout-version step in one transaction. Tables come first, optional
 * indexes next and the recorded version last, so a migration step finds its tables present. The
 * same column lists answer the name and column look-ups that other code uses to build statements
 * by position. The rest converts values on the way in and out: dates as sortable text read back by
 * a fast parser, and text lengths and pasted control characters as the column limits count them.
 */
#include "database/DatabaseSchema.h"

#include "database/SqlDialect.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include <optional>
#include <vector>

namespace {

// One column: its name as written in statements and the kind the dialect turns into a type.
struct Column {
    const char* name;
    ColumnKind kind;
};

struct TableDef {
    const char* name;
    std::vector<Column> columns;
};

// Built once on the first call and kept for the program's life. The list order is the order in
// which tables are created and named, and each column list's order is the physical column order
// that positional inserts rely on.
const std::vector<TableDef>& tables()
{
    static const std::vector<TableDef> defs = {
        { Table::Group,
            { { "FileID", ColumnKind::Integer }, { "Date_SaveToDB", ColumnKind::DateTime },
                { "InsID", ColumnKind::Text50 }, { "FileName", ColumnKind::Text50 }, { "FileExt", ColumnKind::Text50 },
                { "Explain", ColumnKind::Text50 }, { "ReceivedPack", ColumnKind::Blob } } },
        { Table::AnalysisData,
            { { "PartID", ColumnKind::Text50 }, { "Date", ColumnKind::DateTime },
                { "FileID", ColumnKind::SmallInteger }, { "GroupNo", ColumnKind::SmallInteger },
                { "Operator", ColumnKind::Text50 }, { "DataCount", ColumnKind::SmallInteger },
                { "Direction", ColumnKind::Text50 }, { "Span", ColumnKind::Integer }, { "Period", ColumnKind::Number },
                { "XVelocity", ColumnKind::Integer }, { "YVelocity", ColumnKind::Integer },
                { "Mtlvel", ColumnKind::Integer }, { "ReceivedPack", ColumnKind::Blob },
                { "Explain", ColumnKind::Memo }, { "XStart", ColumnKind::Integer }, { "YStart", ColumnKind::Integer },
                { "Enabled", ColumnKind::YesNo } } },
        { Table::AnalysisValue,
            { { "PartID", ColumnKind::Text50 }, { "Date", ColumnKind::DateTime }, { "FileID", ColumnKind::Integer },
                { "ID", ColumnKind::Integer }, { "X", ColumnKind::Number }, { "Y", ColumnKind::Number },
                { "Thickness", ColumnKind::Number } } },
        { Table::PartInfo,
            { { "PartID", ColumnKind::Text50 }, { "PartName", ColumnKind::Text50 }, { "Material", ColumnKind::Text50 },
                { "Heat", ColumnKind::Text50 }, { "Face", ColumnKind::Text50 }, { "FUnit", ColumnKind::Text50 },
                { "WUnit", ColumnKind::Text50 }, { "SUnit", ColumnKind::Text50 }, { "Diameter", ColumnKind::Text50 },
                { "Height", ColumnKind::Text50 }, { "Thickness", ColumnKind::Text50 }, { "Rongji", ColumnKind::Text50 },
                { "TCTime", ColumnKind::Text50 }, { "DXTime", ColumnKind::Text50 }, { "FFCuoshi", ColumnKind::Text50 },
                { "JCBuwei", ColumnKind::Text50 }, { "JCFangfa", ColumnKind::Text50 },
                { "LSQingkuang", ColumnKind::Memo } } },
        { Table::PartFilter,
            { { "PartID", ColumnKind::Text50 }, { "Index", ColumnKind::Integer }, { "Code", ColumnKind::Text50 },
                { "Thickness", ColumnKind::Number }, { "Width", ColumnKind::Number },
                { "HighLimite", ColumnKind::Number }, { "LowLimite", ColumnKind::Number } } },
        { Table::FileThk,
            { { "THKDataID", ColumnKind::Integer }, { "Position", ColumnKind::Text50 },
                { "Thickness", ColumnKind::Text50 }, { "NotesA", ColumnKind::Text55 }, { "NotesB", ColumnKind::Text55 },
                { "NotesC", ColumnKind::Text55 }, { "NotesD", ColumnKind::Text55 }, { "NotesE", ColumnKind::Text55 },
                { "NotesF", ColumnKind::Text55 }, { "NotesG", ColumnKind::Text55 } } },
        { Table::FileThkNotes,
            { { "ID", ColumnKind::AutoNumber }, { "THKDataID", ColumnKind::Integer }, { "NotesN", ColumnKind::Text50 },
                { "Notes", ColumnKind::Text55 } } },
    };
    return defs;
}

// Indexes for the look-ups that grow with the data: the largest file number
// at every save, the database window's list in the order of each column it
// sorts and filters by (with the file number that breaks ties), the analysis
// rows of one file and of one workpiece.
const char* const IndexStatements[] = {
    R"(CREATE INDEX IF NOT EXISTS "ixGroupFileID" ON "tabGroup" ("FileID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixGroupFileName" ON "tabGroup" ("FileName", "FileID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixGroupFileExt" ON "tabGroup" ("FileExt", "FileID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixGroupInsID" ON "tabGroup" ("InsID", "FileID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixGroupDate" ON "tabGroup" ("Date_SaveToDB", "FileID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixGroupExplain" ON "tabGroup" ("Explain", "FileID"))",
    // Every column a search reads, so that searching the texts of a large
    // archive reads this index and not the stored files' bytes.
    R"(CREATE INDEX IF NOT EXISTS "ixGroupSearch" ON "tabGroup" ("FileID", "FileName", "Explain", "FileExt", "Date_SaveToDB"))",
    R"(CREATE INDEX IF NOT EXISTS "ixZDHDDataFileID" ON "tabZDHDData" ("FileID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixZDHDValueFileID" ON "tabZDHDValue" ("FileID", "ID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixZDHDValuePartID" ON "tabZDHDValue" ("PartID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixPartFilterPartID" ON "tabPartFilter" ("PartID", "Index"))",
    R"(CREATE INDEX IF NOT EXISTS "ixFileTHKNotesID" ON "tabFileTHKNotes" ("THKDataID", "ID"))",
};

// Wraps a name in double quotes, as every table and column name is written in statements here; the
// name is read as Latin-1.
QString quoted(const char* name)
{
    return QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"');
}

// The dialect's type text is used as it is unless it holds %1, which is replaced by the quoted
// column name: a type text T(%1) for column Span gives "Span" T("Span").
QString columnDefinition(const SqlDialect& dialect, const Column& c)
{
    const QString q = quoted(c.name);
    const QString type = dialect.columnType(c.kind);
    return q + QLatin1Char(' ') + (type.contains(QLatin1String("%1")) ? type.arg(q) : type);
}

// Joins the column definitions in list order and appends the dialect's extra row-number column
// when it gives one. IF NOT EXISTS leaves a present table and its rows untouched, whatever columns
// it has.
QString createStatement(const SqlDialect& dialect, const TableDef& t)
{
    QStringList cols;
    for (const Column& c : t.columns)
        cols << columnDefinition(dialect, c);
    if (!dialect.rowIdColumn.isEmpty())
        cols << dialect.rowIdColumn;
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(t.name), cols.join(QStringLiteral(", ")));
}

// The steps that bring a database of an older layout to the current one:
// the statements of step n take a database of version n to version n + 1,
// keeping its rows. The first layout is the current one, so there is none yet.
struct Migration {
    // The version the step starts from. Steps must be listed in ascending order, since one pass
    // over the list applies each step whose start matches the version reached so far.
    int fromVersion;
    std::vector<const char*> statements;
};
// Empty, so the loop in bringSchemaUpToDate applies nothing and only the version is recorded.
const std::vector<Migration>& migrations()
{
    static const std::vector<Migration> steps;
    return steps;
}

// A statement that may fail without failing the transaction around it (an
// index on a table made elsewhere with other columns): a savepoint keeps
// PostgreSQL from abandoning the whole transaction at its failure.
void runOptional(const QSqlDatabase& db, const QString& sql)
{
    // One fixed savepoint name serves every call, since each call releases it or rolls back to it
    // before returning.
    runStatement(db, QStringLiteral("SAVEPOINT optional_step"));
    if (runStatement(db, sql).ok)
        runStatement(db, QStringLiteral("RELEASE SAVEPOINT optional_step"));
    else
        runStatement(db, QStringLiteral("ROLLBACK TO SAVEPOINT optional_step"));
}

// Runs inside the transaction of createMissingTables. On any failure it marks that transaction
// failed and returns at once.
void bringSchemaUpToDate(SqlTransaction& tx, const QSqlDatabase& db)
{
    const QString versionTable = quoted(SchemaVersionTable);
    SqlOutcome r = runStatement(db,
        QStringLiteral(R"(CREATE TABLE IF NOT EXISTS %1 ("Version" INTEGER NOT NULL))").arg(versionTable));
    if (r.ok)
        r = runStatement(db, QStringLiteral(R"(SELECT MAX("Version") FROM %1)").arg(versionTable));
    if (!r.ok) {
        tx.fail(r);
        return;
    }
    // MAX over an empty table yields one row holding null, so stored is null both for a new
    // database and for one that never recorded a version.
    const QVariant stored = r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    // No recorded version counts as the first layout, 1.
    int version = stored.isNull() ? 1 : stored.toInt();
    // Stops before any migration or write, so a newer database keeps its recorded version.
    if (version > CurrentSchemaVersion) {
        tx.fail(QStringLiteral("the database has the layout of a newer program (version %1, this program knows %2)")
                    .arg(version)
                    .arg(CurrentSchemaVersion));
        return;
    }
    // Example with steps from 1 and from 2, listed in that order: a database at 1 runs the first
    // step and reaches 2, then runs the second step in the same pass and ends at 3.
    for (const Migration& step : migrations()) {
        if (step.fromVersion != version)
            continue;
        for (const char* statement : step.statements) {
            const SqlOutcome m = runStatement(db, QString::fromLatin1(statement));
            if (!m.ok) {
                tx.fail(m);
                return;
            }
        }
        version = step.fromVersion + 1;
    }
    // Writes only when the version changed or was never stored. A database already at the current
    // version gets no write, while a new database gets its first row, 1.
    if (!stored.isNull() && stored.toInt() == version)
        return;
    // The table is kept at one row by clearing it before the insert; both run in the surrounding
    // transaction.
    runStatement(db, QStringLiteral("DELETE FROM %1").arg(versionTable));
    r = runStatement(db, QStringLiteral(R"(INSERT INTO %1 ("Version") VALUES (?))").arg(versionTable), { version });
    if (!r.ok)
        tx.fail(r);
}

} // namespace

// Same order as tables(); the transfer code pairs the tables of two databases by this order.
QStringList databaseTableNames()
{
    QStringList names;
    for (const TableDef& t : tables())
        names << QString::fromLatin1(t.name);
    return names;
}

// Linear search by exact, case-sensitive name; an unknown name leaves the list empty.
QList<DatabaseColumn> databaseColumns(const QString& table)
{
    QList<DatabaseColumn> out;
    for (const TableDef& t : tables()) {
        if (table == QLatin1String(t.name)) {
            for (const Column& c : t.columns)
                out << DatabaseColumn{ QString::fromLatin1(c.name), c.kind };
        }
    }
    return out;
}

// Reads the version without creating the table. A missing table makes the statement fail and gives
// 0, and an empty table gives a null maximum, which toInt also turns into 0.
int schemaVersion(const QSqlDatabase& db)
{
    const SqlOutcome r
        = runStatement(db, QStringLiteral(R"(SELECT MAX("Version") FROM %1)").arg(quoted(SchemaVersionTable)));
    return r.ok && !r.rows.isEmpty() ? r.rows.first().value(0).toInt() : 0;
}

QStringList databaseColumnNames(const QString& table)
{
    for (const TableDef& t : tables()) {
        if (table == QLatin1String(t.name)) {
            QStringList names;
            for (const Column& c : t.columns)
                names << QString::fromLatin1(c.name);
            return names;
        }
    }
    return {};
}

// Everything runs in one transaction, so a failed CREATE TABLE or version step fails the whole
// step, while a failed index only rolls back to its own savepoint.
bool createMissingTables(const QSqlDatabase& db, QString* error)
{
    return runInTransaction(
        db,
        [&db](SqlTransaction& tx) {
            for (const TableDef& t : tables()) {
                // The dialect is looked up from the connection for each table.
                const SqlOutcome r = runStatement(db, createStatement(SqlDialect::of(db), t));
                if (!r.ok) {
                    tx.fail(r);
                    return;
                }
            }
            // An index is only an aid: a file whose tables were made elsewhere with
            // other columns still opens, and the statements that need them fail alone.
            for (const char* statement : IndexStatements)
                runOptional(db, QString::fromLatin1(statement));
            bringSchemaUpToDate(tx, db);
        },
        error);
}

// An invalid date gives a null string. The fixed-width format, most significant field first, makes
// text order equal time order.
QString sqlDateTimeText(const QDateTime& dt)
{
    if (!dt.isValid())
        return QString();
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// Reads "yyyy-MM-dd HH:mm:ss" (or with a "T") digit by digit: listing the
// stored files parses one date per row, and the general format parser is
// slow enough to show in the database window.
std::optional<QDateTime> parseStoredDateTime(QStringView t)
{
    // Only the two shapes written here are taken: 19 characters with a time, or 10 with the date
    // alone. Anything else, such as a text with milliseconds, is left to the caller's ISO parser.
    if (t.size() != 19 && t.size() != 10)
        return std::nullopt;
    // Gives -1 on any non-digit, so QDate or QTime rejects the text instead of a partial number
    // slipping through.
    auto number = [t](int from, int len) {
        int n = 0;
        for (int i = from; i < from + len; ++i) {
            const QChar c = t[i];
            if (!c.isDigit())
                return -1;
            n = n * 10 + c.digitValue();
        }
        return n;
    };
    if (t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-'))
        return std::nullopt;
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    if (!date.isValid())
        return std::nullopt;
    // A date without a time reads as midnight.
    if (t.size() == 10)
        return QDateTime(date, QTime(0, 0));
    const bool separators = (t[10] == QLatin1Char(' ') || t[10] == QLatin1Char('T')) && t[13] == QLatin1Char(':')
        && t[16] == QLatin1Char(':');
    if (!separators)
        return std::nullopt;
    // QTime rejects an hour above 23 or minutes and seconds above 59, so a text of the right shape
    // with wrong values also returns nothing.
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace

// A driver that returns a native date is taken as it is. Otherwise the text goes through the fast
// parser and then Qt's ISO parser, which yields an invalid date when neither can read it.
QDateTime dateTimeFromSql(const QVariant& v)
{
    if (v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString text = v.toString();
    if (const std::optional<QDateTime> dt = parseStoredDateTime(text))
        return *dt;
    return QDateTime::fromString(text, Qt::ISODate);
}

// Counts a surrogate pair as one character and a lone surrogate as one: "a" followed by one
// character outside the basic plane has size 3 and length 2.
qsizetype storedTextLength(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

// Drops every character of the control category, NUL and escape among them, and also newline,
// carriage return and tab unless keepLineBreaks keeps those three: "A\tB" gives "AB" without it
// and stays "A\tB" with it.
QString typedText(const QString& text, bool keepLineBreaks)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const bool lineBreak = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
        if (c.category() == QChar::Other_Control && !(keepLineBreaks && lineBreak))
            continue;
        out += c;
    }
    return out;
}
