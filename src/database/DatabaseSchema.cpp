#include "database/DatabaseSchema.h"

#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include <optional>
#include <vector>

namespace {

// The kinds of column the stored records use. The engine is told the limits
// the records rely on: texts are refused beyond their length, small integers
// beyond 16 bits (the analysis tables keep the file number in 16 bits, so an
// analysis of a file numbered above 32767 cannot be stored).
enum class Kind { Integer, SmallInteger, Text50, Text55, Memo, Number, DateTime, YesNo, AutoNumber, Blob };

struct Column {
    const char* name;
    Kind kind;
};

struct TableDef {
    const char* name;
    std::vector<Column> columns;
};

const std::vector<TableDef>& tables()
{
    static const std::vector<TableDef> defs = {
        { Table::Group,
            { { "FileID", Kind::Integer }, { "Date_SaveToDB", Kind::DateTime }, { "InsID", Kind::Text50 },
                { "FileName", Kind::Text50 }, { "FileExt", Kind::Text50 }, { "Explain", Kind::Text50 },
                { "ReceivedPack", Kind::Blob } } },
        { Table::AnalysisData,
            { { "PartID", Kind::Text50 }, { "Date", Kind::DateTime }, { "FileID", Kind::SmallInteger },
                { "GroupNo", Kind::SmallInteger }, { "Operator", Kind::Text50 }, { "DataCount", Kind::SmallInteger },
                { "Direction", Kind::Text50 }, { "Span", Kind::Integer }, { "Period", Kind::Number },
                { "XVelocity", Kind::Integer }, { "YVelocity", Kind::Integer }, { "Mtlvel", Kind::Integer },
                { "ReceivedPack", Kind::Blob }, { "Explain", Kind::Memo }, { "XStart", Kind::Integer },
                { "YStart", Kind::Integer }, { "Enabled", Kind::YesNo } } },
        { Table::AnalysisValue,
            { { "PartID", Kind::Text50 }, { "Date", Kind::DateTime }, { "FileID", Kind::Integer },
                { "ID", Kind::Integer }, { "X", Kind::Number }, { "Y", Kind::Number },
                { "Thickness", Kind::Number } } },
        { Table::PartInfo,
            { { "PartID", Kind::Text50 }, { "PartName", Kind::Text50 }, { "Material", Kind::Text50 },
                { "Heat", Kind::Text50 }, { "Face", Kind::Text50 }, { "FUnit", Kind::Text50 },
                { "WUnit", Kind::Text50 }, { "SUnit", Kind::Text50 }, { "Diameter", Kind::Text50 },
                { "Height", Kind::Text50 }, { "Thickness", Kind::Text50 }, { "Rongji", Kind::Text50 },
                { "TCTime", Kind::Text50 }, { "DXTime", Kind::Text50 }, { "FFCuoshi", Kind::Text50 },
                { "JCBuwei", Kind::Text50 }, { "JCFangfa", Kind::Text50 }, { "LSQingkuang", Kind::Memo } } },
        { Table::PartFilter,
            { { "PartID", Kind::Text50 }, { "Index", Kind::Integer }, { "Code", Kind::Text50 },
                { "Thickness", Kind::Number }, { "Width", Kind::Number }, { "HighLimite", Kind::Number },
                { "LowLimite", Kind::Number } } },
        { Table::FileThk,
            { { "THKDataID", Kind::Integer }, { "Position", Kind::Text50 }, { "Thickness", Kind::Text50 },
                { "NotesA", Kind::Text55 }, { "NotesB", Kind::Text55 }, { "NotesC", Kind::Text55 },
                { "NotesD", Kind::Text55 }, { "NotesE", Kind::Text55 }, { "NotesF", Kind::Text55 },
                { "NotesG", Kind::Text55 } } },
        { Table::FileThkNotes,
            { { "ID", Kind::AutoNumber }, { "THKDataID", Kind::Integer }, { "NotesN", Kind::Text50 },
                { "Notes", Kind::Text55 } } },
    };
    return defs;
}

// Indexes for the look-ups that grow with the data: the largest file number
// at every save, the analysis rows of one file and of one workpiece.
const char* const IndexStatements[] = {
    R"(CREATE INDEX IF NOT EXISTS "ixGroupFileID" ON "tabGroup" ("FileID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixZDHDDataFileID" ON "tabZDHDData" ("FileID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixZDHDValueFileID" ON "tabZDHDValue" ("FileID", "ID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixZDHDValuePartID" ON "tabZDHDValue" ("PartID"))",
    R"(CREATE INDEX IF NOT EXISTS "ixPartFilterPartID" ON "tabPartFilter" ("PartID", "Index"))",
    R"(CREATE INDEX IF NOT EXISTS "ixFileTHKNotesID" ON "tabFileTHKNotes" ("THKDataID", "ID"))",
};

QString quoted(const char* name)
{
    return QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"');
}

QString columnDefinition(const Column& c)
{
    const QString q = quoted(c.name);
    switch (c.kind) {
    case Kind::Integer:
        return q + QStringLiteral(" INTEGER CHECK (%1 BETWEEN -2147483648 AND 2147483647)").arg(q);
    case Kind::SmallInteger:
        return q + QStringLiteral(" SMALLINT CHECK (%1 BETWEEN -32768 AND 32767)").arg(q);
    case Kind::Text50:
        return q + QStringLiteral(" VARCHAR(50) CHECK (length(%1) <= 50)").arg(q);
    case Kind::Text55:
        return q + QStringLiteral(" VARCHAR(55) CHECK (length(%1) <= 55)").arg(q);
    case Kind::Memo:
        return q + QStringLiteral(" TEXT");
    case Kind::Number:
        return q + QStringLiteral(" DOUBLE");
    case Kind::DateTime:
        return q + QStringLiteral(" DATETIME");
    case Kind::YesNo:
        return q + QStringLiteral(" BOOLEAN");
    case Kind::AutoNumber:
        return q + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case Kind::Blob:
        return q + QStringLiteral(" BLOB");
    }
    return q;
}

QString createStatement(const TableDef& t)
{
    QStringList cols;
    for (const Column& c : t.columns)
        cols << columnDefinition(c);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(t.name), cols.join(QStringLiteral(", ")));
}

} // namespace

QStringList databaseTableNames()
{
    QStringList names;
    for (const TableDef& t : tables())
        names << QString::fromLatin1(t.name);
    return names;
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

bool createMissingTables(const QSqlDatabase& db, QString* error)
{
    return runInTransaction(
        db,
        [&db](SqlTransaction& tx) {
            for (const TableDef& t : tables()) {
                const SqlOutcome r = runStatement(db, createStatement(t));
                if (!r.ok) {
                    tx.fail(r.error);
                    return;
                }
            }
            // An index is only an aid: a file whose tables were made elsewhere with
            // other columns still opens, and the statements that need them fail alone.
            for (const char* statement : IndexStatements)
                runStatement(db, QString::fromLatin1(statement));
        },
        error);
}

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
    if (t.size() != 19 && t.size() != 10)
        return std::nullopt;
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
    if (t.size() == 10)
        return QDateTime(date, QTime(0, 0));
    const bool separators = (t[10] == QLatin1Char(' ') || t[10] == QLatin1Char('T')) && t[13] == QLatin1Char(':')
        && t[16] == QLatin1Char(':');
    if (!separators)
        return std::nullopt;
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace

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
