/*
 * Keeps one database connection, either a local SQLite file or a shared PostgreSQL server, and
 * offers the program's reads and writes of stored files, workpieces, filter zones and analysed
 * runs on it. open picks the engine's dialect, registers a uniquely named Qt connection, checks
 * the database, creates missing tables, and only then sets m_connected, which the file writers
 * check first. Each write that must see a consistent state runs inside runInTransaction: a read
 * such as MAX or count(*) and the write that depends on it share one transaction. Single-row
 * updates go straight through runStatement. close, which the destructor also calls, unregisters
 * the connection so a later open starts afresh.
 */
#include "database/MeasurementDatabase.h"

#include "config/ProgramDir.h"
#include "database/DatabaseLocation.h"
#include "database/DatabaseSchema.h"
#include "database/SqlDialect.h"
#include "database/SqlTransaction.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const DatabaseFileName = "KX.mdb";

// Qt keys its connections by name, so every open gets a new name from a process-wide atomic
// counter; two databases open at once, or a reopen before the old name is gone, never share a
// registry entry.
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("tavrine-database-%1").arg(counter.fetchAndAddRelaxed(1));
}

// A missing blob is stored as an empty one, so that comparing bytes finds it.
QByteArray storedBytes(const QByteArray& bytes)
{
    // A null QByteArray would bind as SQL NULL, and NULL = x is never true; storing "" instead
    // keeps the ReceivedPack comparisons in isStored, storedCopyOf and assignRunWorkpiece able to
    // match a file without bytes.
    return bytes.isNull() ? QByteArray("") : bytes;
}

// An empty optional becomes a null QVariant typed as Double, so the column gets a NULL of numeric
// type rather than an untyped one.
QVariant numberValue(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

// A stored zone number; nothing for a null, a text that is no number, and
// for infinity or "nan" (another program, or an older one, may have stored
// them): a zone judges nothing by a limit it does not have.
std::optional<double> numberFrom(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // For example, a stored "abc" gives ok false and "inf" gives a non-finite value, so both come
    // back as nullopt, the same as a NULL column.
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The first column of the first row as a whole number; nothing when the
// statement failed or gave no row (the caller then writes nothing). A null
// (MAX of no rows) counts as 0.
std::optional<qint64> singleNumber(SqlTransaction& tx, const SqlOutcome& r)
{
    // Either way the transaction is failed here, so callers only need to check the optional and
    // return.
    if (!r.ok || r.rows.isEmpty()) {
        if (r.ok)
            tx.fail(QStringLiteral("no result"));
        else
            tx.fail(r);
        return std::nullopt;
    }
    // For MAX("FileID") over an empty tabGroup the value is NULL, toLongLong gives 0, and the
    // caller's +1 then yields 1.
    return r.rows.first().value(0).toLongLong();
}

// Runs one statement and fails the transaction with its error; the caller goes on with its next
// statement and leaves the outcome to runInTransaction.
void runIn(SqlTransaction& tx, const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    const SqlOutcome r = runStatement(db, sql, values);
    if (!r.ok)
        tx.fail(r);
}

// Groups and values of one analysed run share the file number, so both tables are cleared
// together.
void removeAnalysisIn(SqlTransaction& tx, const QSqlDatabase& db, int fileId)
{
    runIn(tx, db, QStringLiteral(R"(DELETE FROM "tabZDHDData" WHERE "FileID" = ?)"), { fileId });
    runIn(tx, db, QStringLiteral(R"(DELETE FROM "tabZDHDValue" WHERE "FileID" = ?)"), { fileId });
}

// ---- Workpiece records: written and read by position, all eighteen columns.

QString workpieceSelect()
{
    // Columns are listed in WorkpieceField order, so workpieceFrom can read value(f) straight into
    // field f.
    QStringList cols;
    for (int f = 0; f < WorkpieceField::Count; ++f)
        cols << QLatin1Char('"') + workpieceColumnName(f) + QLatin1Char('"');
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(R"( FROM "tabPartInfo")");
}

// Every column is read as text, whatever its stored type.
WorkpieceRecord workpieceFrom(const QSqlQuery& q)
{
    WorkpieceRecord r;
    for (int f = 0; f < WorkpieceField::Count; ++f)
        r[f] = q.value(f).toString();
    return r;
}

// The INSERT names no columns, so the record's fields must be in the table's own column order and
// there must be exactly one per column.
void insertWorkpieceIn(SqlTransaction& tx, const QSqlDatabase& db, const WorkpieceRecord& record)
{
    QVariantList values;
    QStringList places;
    for (const QString& v : record.fields) {
        values << v;
        places << QStringLiteral("?");
    }
    runIn(tx, db, QStringLiteral(R"(INSERT INTO "tabPartInfo" VALUES (%1))").arg(places.join(QStringLiteral(", "))),
        values);
}

// ---- Analysis rows: both tables are written by position.

const char* const AnalysisGroupColumns
    = R"("PartID", "Date", "FileID", "GroupNo", "Operator", "DataCount", "Direction",)"
      R"( "Span", "Period", "XVelocity", "YVelocity", "Mtlvel", "ReceivedPack",)"
      R"( "Explain", "XStart", "YStart", "Enabled")";
// Seventeen places, one per entry that bindGroup binds, in the table's column order.
const char* const InsertAnalysisGroup
    = R"(INSERT INTO "tabZDHDData" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))";
// Seven places, matching the seven values bindValue binds.
const char* const InsertAnalysisValue = R"(INSERT INTO "tabZDHDValue" VALUES (?, ?, ?, ?, ?, ?, ?))";

void bindGroup(QSqlQuery& q, const AnalysisGroupRow& g)
{
    // The order here is the table's column order, because the INSERT names no columns; the date
    // goes in as sortable text and the bytes through storedBytes.
    const QVariant values[] = { g.partId, sqlDateTimeText(g.date), g.fileId, g.groupNumber, g.operatorName,
        g.valueCount, g.direction, g.span, g.period, g.xVelocity, g.yVelocity, g.materialVelocity, storedBytes(g.bytes),
        g.note, g.xStart, g.yStart, g.enabled };
    for (int i = 0; i < int(std::size(values)); ++i)
        q.bindValue(i, values[i]);
}

void bindValue(QSqlQuery& q, const AnalysisValueRow& v)
{
    // Same column order as the SELECT in analysisValues: PartID, Date, FileID, ID, X, Y,
    // Thickness.
    const QVariant values[] = { v.partId, sqlDateTimeText(v.date), v.fileId, v.id, v.x, v.y, v.thickness };
    for (int i = 0; i < int(std::size(values)); ++i)
        q.bindValue(i, values[i]);
}

// The two thickness work tables hold the thickness file on this program's
// screen until its report is printed. On a shared database each program gets
// its own pair, made like the stored ones and gone when it disconnects: the
// server looks in a session's temporary tables first, so every statement on
// them stays as it is, and one PC's report never prints another's readings.
bool keepWorkTablesToThisProgram(const QSqlDatabase& db, QString* error)
{
    // Each CREATE TEMPORARY TABLE copies the stored table's defaults, identity and constraints.
    // The first failure stops the loop and writes its text to error, which must not be null here.
    for (const char* table : { Table::FileThk, Table::FileThkNotes }) {
        const SqlOutcome r = runStatement(db,
            QStringLiteral(R"(CREATE TEMPORARY TABLE "%1" (LIKE "%1" INCLUDING DEFAULTS INCLUDING IDENTITY)"
                           R"( INCLUDING CONSTRAINTS))")
                .arg(QLatin1String(table)));
        if (!r.ok) {
            *error = r.error;
            return false;
        }
    }
    return true;
}

// Returns false so callers can write return failed(...); in storeFile, which returns int, that
// false becomes 0, the value meaning that nothing was stored.
bool failed(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// Closing here releases the named Qt connection when the object goes away.
MeasurementDatabase::~MeasurementDatabase()
{
    close();
}

QString MeasurementDatabase::defaultPath()
{
    return userDataDir() + QLatin1String(DatabaseFileName);
}

const SqlDialect& MeasurementDatabase::dialect() const
{
    // The dialect follows the driver of the open connection, so it is only meaningful between open
    // and close.
    return SqlDialect::of(m_db);
}

DatabaseOpenOutcome MeasurementDatabase::open(const QString& path)
{
    QString why;
    const std::optional<DatabaseLocation> where = DatabaseLocation::parse(path, &why);
    // On a parse failure the previous connection is closed too, and the outcome has an empty path,
    // so no part of the typed text is shown.
    if (!where) {
        // The text is not repeated: a URL may hold a password.
        close();
        return { false, QString(), why };
    }
    return open(*where);
}

DatabaseOpenOutcome MeasurementDatabase::open(const DatabaseLocation& where)
{
    // Any earlier connection is dropped first, and m_connected stays false until every check below
    // has passed.
    close();
    const bool shared = where.isPostgreSql();
    const SqlDialect& engine = shared ? SqlDialect::postgresql() : SqlDialect::sqlite();
    m_location = where;
    m_path = where.displayText();
    m_connectionName = nextConnectionName();
    m_db = QSqlDatabase::addDatabase(engine.driverName, m_connectionName);
    // The busy timeout goes into the engine's own connect options; for a server, the options the
    // location carries are appended after them, separated by a space.
    QString options = engine.connectOptions(BusyTimeoutMs);
    if (shared) {
        m_db.setHostName(where.host);
        if (where.port > 0)
            m_db.setPort(where.port);
        m_db.setDatabaseName(where.databaseName);
        m_db.setUserName(where.user);
        m_db.setPassword(where.password);
        if (!where.connectOptions().isEmpty())
            options += QLatin1Char(' ') + where.connectOptions();
    } else {
        m_db.setDatabaseName(where.filePath);
    }
    m_db.setConnectOptions(options);

    QString error;
    // isValid is false when Qt could not load the driver by that name, before any connection is
    // tried.
    if (!m_db.isValid()) {
        error = QStringLiteral("the database driver %1 is not installed").arg(engine.driverName);
    } else if (!m_db.open()) {
        error = m_db.lastError().text();
    } else {
        // The first read of the file shows whether it is a database at all.
        const SqlOutcome probe = runStatement(m_db, engine.probe);
        if (!probe.ok)
            error = probe.error;
        else {
            // Session setup statements run one after another on the fresh connection, before
            // tables are created.
            for (const QString& statement : engine.sessionSetup)
                runStatement(m_db, statement);
            // Work tables are made only for a shared database and only when table creation
            // succeeded; a failure there leaves its text in error, which the check below turns
            // into a failed open.
            if (createMissingTables(m_db, &error) && shared)
                keepWorkTablesToThisProgram(m_db, &error);
        }
    }
    // On any error the connection is closed but stays registered under its name until the next
    // close or open; m_lastError keeps the text for later queries.
    if (!error.isEmpty()) {
        m_lastError = error;
        m_db.close();
        return { false, m_path, error };
    }
    m_connected = true;
    return { true, m_path, {} };
}

void MeasurementDatabase::close()
{
    m_connected = false;
    // An empty name means nothing was ever registered, so there is nothing to remove.
    if (m_connectionName.isEmpty())
        return;
    m_db.close();
    // The member must stop referring to the connection before removeDatabase, because Qt warns and
    // keeps it while a QSqlDatabase still uses it.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

QList<QSqlRecord> MeasurementDatabase::runSql(const QString& statement, RunMode mode, const QVariantList& values)
{
    // Every call sets m_lastError, clearing it on success, so the value always describes the
    // latest statement.
    SqlOutcome r = runStatement(m_db, statement, values);
    m_lastError = r.ok ? QString() : r.error;
    // Rows come back only in RunMode::Open; any other mode, and any failure, gives an empty list.
    if (!r.ok || mode != RunMode::Open)
        return {};
    return std::move(r.rows);
}

// ---- Stored files -----------------------------------------------------------

int MeasurementDatabase::storeFile(const CachedFile& file, int fileId, QString* error, bool carryUnstoredAnalysis)
{
    // Returns the stored file number, or 0 on any failure with the reason in error.
    if (!m_connected)
        return failed(error, QStringLiteral("database not open"));
    // The engine's length() stops at a NUL: count here, so that no text
    // longer than its column is ever stored.
    for (const QString* text : { &file.instrumentId, &file.baseName, &file.extension, &file.note }) {
        if (storedTextLength(*text) > ShortTextLimit)
            return failed(error, QStringLiteral("text longer than %1 characters").arg(ShortTextLimit));
    }
    // A non-zero fileId is written as given; 0 asks for the next free number.
    qint64 id = fileId;
    QString failure;
    const bool stored = runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            // The largest number is read under the write lock the transaction
            // holds, so a program saving at the same moment, on this PC or
            // another, waits and then reads the number written here; a retry
            // after a conflict starts again from the number asked for.
            id = fileId;
            // Example: with MAX("FileID") 41 the new file gets 42; with an empty table MAX is
            // NULL, read as 0, so the first file gets 1.
            if (id == 0) {
                const std::optional<qint64> max
                    = singleNumber(tx, runStatement(m_db, QStringLiteral(R"(SELECT MAX("FileID") FROM "tabGroup")")));
                if (!max)
                    return; // the number is unknown: write nothing
                id = *max + 1;
                // A number above the 32-bit range, or below 1, is refused here, before anything is
                // written.
                if (id > std::numeric_limits<qint32>::max() || id < 1) {
                    tx.fail(QStringLiteral("file number out of range"));
                    return;
                }
            }
            runIn(tx, m_db,
                QStringLiteral(R"(INSERT INTO "tabGroup" ("FileID", "Date_SaveToDB", "InsID", "FileName", "FileExt",)"
                               R"( "Explain", "ReceivedPack") VALUES (?, ?, ?, ?, ?, ?, ?))"),
                { static_cast<int>(id), sqlDateTimeText(file.savedDate), file.instrumentId, file.baseName,
                    file.extension, file.note, storedBytes(file.bytes) });
            // The analysis tables keep the file number in 16 bits: a larger
            // number leaves the analysis where it is rather than fail the save.
            if (carryUnstoredAnalysis && id <= AnalysisFileIdLimit) {
                // Analysis already stored under the new number is cleared first, then the rows
                // kept under file number 0 (analysis not yet tied to a stored file) are moved onto
                // it in both tables.
                removeAnalysisIn(tx, m_db, static_cast<int>(id));
                for (const char* table : { "tabZDHDData", "tabZDHDValue" })
                    runIn(tx, m_db,
                        QStringLiteral(R"(UPDATE "%1" SET "FileID" = ? WHERE "FileID" = 0)").arg(QLatin1String(table)),
                        { static_cast<int>(id) });
            }
        },
        &failure);
    // stored is false when the transaction failed at any step, so the returned id is never one
    // whose row was not written.
    if (!stored)
        return failed(error, failure);
    return static_cast<int>(id);
}

bool MeasurementDatabase::isStored(const CachedFile& file)
{
    // File number 0 means the file was never stored, so there is nothing to compare.
    if (!m_connected || file.fileId == 0)
        return false;
    // InsID and Explain may be NULL, so they are compared with the dialect's null-safe equality;
    // the other columns use plain =.
    const QString same = dialect().nullSafeEquals;
    const SqlOutcome r = runStatement(m_db,
        QStringLiteral(R"(SELECT count(*) FROM "tabGroup" WHERE "FileID" = ? AND "FileName" = ? AND "FileExt" = ?)"
                       R"( AND "InsID" %1 ? AND "Explain" %1 ? AND "ReceivedPack" = ?)")
            .arg(same),
        { file.fileId, file.baseName, file.extension, file.instrumentId, file.note, storedBytes(file.bytes) });
    // True when at least one row matches the number, names, note and bytes exactly.
    return r.ok && !r.rows.isEmpty() && r.rows.first().value(0).toLongLong() > 0;
}

int MeasurementDatabase::storedCopyOf(const CachedFile& file) const
{
    if (!m_connected)
        return 0;
    // The note is left out of the match, so a copy stored with a different note is still found;
    // the lowest matching number wins.
    const SqlOutcome r = runStatement(m_db,
        QStringLiteral(R"(SELECT MIN("FileID") FROM "tabGroup" WHERE "FileName" = ? AND "FileExt" = ?)"
                       R"( AND "InsID" %1 ? AND "ReceivedPack" = ?)")
            .arg(dialect().nullSafeEquals),
        { file.baseName, file.extension, file.instrumentId, storedBytes(file.bytes) });
    // MIN over no rows is NULL, which toInt makes 0, the same value returned on failure and for no
    // copy.
    return r.ok && !r.rows.isEmpty() ? r.rows.first().value(0).toInt() : 0;
}

bool MeasurementDatabase::assignRunWorkpiece(
    const CachedFile& run, const QString& workpiece, int analysisFileId, QString* error)
{
    if (!m_connected)
        return failed(error, QStringLiteral("database not open"));
    if (storedTextLength(workpiece) > ShortTextLimit)
        return failed(error, QStringLiteral("text longer than %1 characters").arg(ShortTextLimit));
    const QString same = dialect().nullSafeEquals;
    return runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            // The run's own row is updated only if it still holds exactly the values the caller
            // read; a changed row is left alone.
            if (run.fileId != 0)
                runIn(tx, m_db,
                    QStringLiteral(R"(UPDATE "tabGroup" SET "Explain" = ? WHERE "FileID" = ? AND "FileName" = ?)"
                                   R"( AND "FileExt" = ? AND "InsID" %1 ? AND "Explain" %1 ? AND "ReceivedPack" = ?)")
                        .arg(same),
                    { workpiece, run.fileId, run.baseName, run.extension, run.instrumentId, run.note,
                        storedBytes(run.bytes) });
            // analysisFileId 0 is allowed and reaches the analysis not yet tied to a stored file;
            // a negative number skips the analysis tables.
            if (analysisFileId >= 0)
                for (const char* table : { "tabZDHDData", "tabZDHDValue" })
                    runIn(tx, m_db,
                        QStringLiteral(R"(UPDATE "%1" SET "PartID" = ? WHERE "FileID" = ?)").arg(QLatin1String(table)),
                        { workpiece, analysisFileId });
        },
        error);
}

namespace {

// The kind of a crawler run, whose note names its workpiece and whose
// analysis rows carry the workpiece and the operator.
const char* const CrawlerRunKind = "ATH";

QString storedFileSelect(const SqlDialect& d)
{
    // The row id comes first and the bytes are read as their length, so a list never loads the
    // file contents.
    return QStringLiteral(R"(SELECT %1, "FileID", "Date_SaveToDB", "InsID", "FileName", "FileExt", "Explain",)"
                          R"( %2 FROM "tabGroup")")
        .arg(d.rowId, d.byteLength(QStringLiteral(R"("ReceivedPack")")));
}

StoredFileRow storedFileFrom(const QSqlQuery& q)
{
    StoredFileRow r;
    r.rowId = q.value(0).toLongLong();
    r.fileId = q.value(1).toInt();
    r.savedDate = dateTimeFromSql(q.value(2));
    r.instrumentId = q.value(3).toString();
    r.baseName = q.value(4).toString();
    r.extension = q.value(5).toString();
    r.note = q.value(6).toString();
    r.byteCount = q.value(7).toLongLong();
    // Only a crawler run's note is read as its workpiece; other kinds keep an empty workpiece.
    if (r.extension == QLatin1String(CrawlerRunKind))
        r.workpiece = r.note;
    return r;
}

// A typed search text as a LIKE pattern that finds it anywhere: the
// pattern's own characters "%", "_" and the escape character stand for
// themselves.
QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        // Example: "5%_a" becomes "%5\%\_a%", which matches the literal text anywhere in the
        // column.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The WHERE clause of a stored-file query (empty for all rows), with its
// values in the order of their places.
QString storedFileCondition(const SqlDialect& d, const StoredFileQuery& query, QVariantList& values)
{
    QStringList where;
    if (!query.kind.isEmpty()) {
        where << QStringLiteral(R"("FileExt" = ?)");
        values << query.kind;
    }
    // The text is looked for in the file name and note of every file, and, for crawler runs, also
    // in the workpiece and operator of their analysis groups; the subquery ties those to the file
    // by FileID.
    if (!query.text.isEmpty()) {
        where << QStringLiteral(R"((%1 OR %2 OR ("FileExt" = ? AND EXISTS (SELECT 1 FROM "tabZDHDData" AS "d")"
                                R"( WHERE "d"."FileID" = "tabGroup"."FileID" AND (%3 OR %4)))))")
                     .arg(d.caseFreeLike(QStringLiteral(R"("FileName")")),
                         d.caseFreeLike(QStringLiteral(R"("Explain")")),
                         d.caseFreeLike(QStringLiteral(R"("d"."PartID")")),
                         d.caseFreeLike(QStringLiteral(R"("d"."Operator")")));
        const QString pattern = containsPattern(query.text);
        // Five values, one for each place in the clause above and in the same order: name, note,
        // kind, workpiece, operator.
        values << pattern << pattern << QString::fromLatin1(CrawlerRunKind) << pattern << pattern;
    }
    // Dates are stored as text that sorts in time order; a day runs up to
    // the start of the next one.
    if (query.from.isValid()) {
        where << QStringLiteral(R"("Date_SaveToDB" >= ?)");
        // Example: from 3 May starts at 3 May 00:00, and to 5 May ends before 6 May 00:00, so the
        // whole last day is included.
        values << sqlDateTimeText(QDateTime(query.from, QTime(0, 0)));
    }
    if (query.to.isValid()) {
        where << QStringLiteral(R"("Date_SaveToDB" < ?)");
        values << sqlDateTimeText(QDateTime(query.to.addDays(1), QTime(0, 0)));
    }
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

// The expression a column sorts by: fixed text for each column of the list.
// The workpiece of a file that is no crawler run sorts as empty.
QString sortExpression(StoredFileColumn column, QVariantList& values)
{
    // Each case returns fixed SQL text; only the workpiece case adds a value, which the caller
    // places after the WHERE values since ORDER BY follows WHERE.
    switch (column) {
    case StoredFileColumn::FileName:
        return QStringLiteral(R"("FileName")");
    case StoredFileColumn::Kind:
        return QStringLiteral(R"("FileExt")");
    case StoredFileColumn::Instrument:
        return QStringLiteral(R"("InsID")");
    case StoredFileColumn::Workpiece:
        values << QString::fromLatin1(CrawlerRunKind);
        return QStringLiteral(R"(CASE WHEN "FileExt" = ? THEN "Explain" ELSE '' END)");
    case StoredFileColumn::Date:
        return QStringLiteral(R"("Date_SaveToDB")");
    case StoredFileColumn::Description:
        return QStringLiteral(R"("Explain")");
    case StoredFileColumn::FileNumber:
        // The file number needs no expression of its own: storedFilesPage always orders by FileID
        // after the chosen key.
        break;
    }
    return QString();
}

} // namespace

QList<StoredFileRow> MeasurementDatabase::storedFiles(const QString& extension) const
{
    StoredFileQuery query;
    query.kind = extension;
    // A limit of -1 means no LIMIT clause, so all matching rows come back.
    return storedFilesPage(query, 0, -1);
}

int MeasurementDatabase::countStoredFiles(const StoredFileQuery& query) const
{
    QVariantList values;
    const QString sql
        = QStringLiteral(R"(SELECT count(*) FROM "tabGroup")") + storedFileCondition(dialect(), query, values);
    const SqlOutcome r = runStatement(m_db, sql, values);
    // A failed count reads as 0.
    return r.ok && !r.rows.isEmpty() ? r.rows.first().value(0).toInt() : 0;
}

QList<StoredFileRow> MeasurementDatabase::storedFilesPage(const StoredFileQuery& query, int offset, int limit) const
{
    const SqlDialect& d = dialect();
    QVariantList values;
    QString sql = storedFileSelect(d) + storedFileCondition(d, query, values);
    const QString direction = query.descending ? QStringLiteral(" DESC") : QString();
    QStringList order;
    // Values are added in the order of their places: the WHERE values, then the sort key's, then
    // LIMIT and OFFSET.
    if (const QString key = sortExpression(query.sortColumn, values); !key.isEmpty())
        order << key + direction;
    // FileID and then the row id break ties, so equal sort keys always come back in one fixed
    // order and pages do not overlap.
    order << QStringLiteral(R"("FileID")") + direction << d.rowId + direction;
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    if (limit >= 0) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        // A negative offset is taken as 0; limit 0 gives an empty page.
        values << limit << std::max(0, offset);
    }
    QList<StoredFileRow> rows;
    if (limit > 0)
        rows.reserve(limit);
    // Rows are filled in query order; the row id in each is what recallFile and deleteStoredFile
    // expect.
    forEachRow(m_db, sql, values, [&rows](const QSqlQuery& q) { rows << storedFileFrom(q); });
    return rows;
}

std::optional<CachedFile> MeasurementDatabase::recallFile(qint64 rowId) const
{
    const SqlOutcome r = runStatement(m_db,
        QStringLiteral(R"(SELECT "FileID", "Date_SaveToDB", "InsID", "FileName", "FileExt", "Explain",)"
                       R"( "ReceivedPack" FROM "tabGroup" WHERE %1 = ?)")
            .arg(dialect().rowId),
        { rowId });
    // An unknown row id and a failed read both give nothing.
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    const QSqlRecord& rec = r.rows.first();
    CachedFile f;
    f.fileId = rec.value(0).toInt();
    f.savedDate = dateTimeFromSql(rec.value(1));
    f.instrumentId = rec.value(2).toString();
    f.baseName = rec.value(3).toString();
    f.extension = rec.value(4).toString();
    f.note = rec.value(5).toString();
    // Unlike the list rows, the recalled file carries its full bytes.
    f.bytes = rec.value(6).toByteArray();
    return f;
}

bool MeasurementDatabase::deleteStoredFile(const StoredFileRow& row, QString* error)
{
    return runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            // The row is removed by row id, so of two rows with the same file number only the
            // chosen one goes.
            const SqlOutcome r = runStatement(
                m_db, QStringLiteral(R"(DELETE FROM "tabGroup" WHERE %1 = ?)").arg(dialect().rowId), { row.rowId });
            if (!r.ok) {
                tx.fail(r);
                return;
            }
            // An automatic-thickness file takes its analysis (groups and
            // values) with it, unless another stored row still carries the
            // same number (the same record saved twice): that row still uses it.
            if (row.extension != QLatin1String("ATH"))
                return;
            // Counted after the delete, so the count holds only the other rows with this number.
            const std::optional<qint64> others = singleNumber(tx,
                runStatement(
                    m_db, QStringLiteral(R"(SELECT count(*) FROM "tabGroup" WHERE "FileID" = ?)"), { row.fileId }));
            // A failed count leaves the analysis in place.
            if (others && *others == 0)
                removeAnalysisIn(tx, m_db, row.fileId);
        },
        error);
}

bool MeasurementDatabase::deleteStoredFiles(const QString& extension, bool withAnalysis, QString* error)
{
    return runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            // An empty extension deletes every stored file of every kind.
            if (extension.isEmpty())
                runIn(tx, m_db, QStringLiteral(R"(DELETE FROM "tabGroup")"));
            else
                runIn(tx, m_db, QStringLiteral(R"(DELETE FROM "tabGroup" WHERE "FileExt" = ?)"), { extension });
            // Clears all analysis rows of every file, including those with no stored file.
            if (withAnalysis) {
                runIn(tx, m_db, QStringLiteral(R"(DELETE FROM "tabZDHDData")"));
                runIn(tx, m_db, QStringLiteral(R"(DELETE FROM "tabZDHDValue")"));
            }
        },
        error);
}

// ---- Workpieces -------------------------------------------------------------

QList<WorkpieceRecord> MeasurementDatabase::workpieces() const
{
    QList<WorkpieceRecord> out;
    // Sorted by workpiece number.
    forEachRow(m_db, workpieceSelect() + QStringLiteral(R"( ORDER BY "PartID")"), {},
        [&out](const QSqlQuery& q) { out << workpieceFrom(q); });
    return out;
}

QStringList MeasurementDatabase::workpieceNumbers() const
{
    QStringList out;
    forEachRow(m_db, QStringLiteral(R"(SELECT "PartID" FROM "tabPartInfo" ORDER BY "PartID")"), {},
        [&out](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

std::optional<WorkpieceRecord> MeasurementDatabase::workpiece(const QString& number) const
{
    std::optional<WorkpieceRecord> found;
    forEachRow(
        m_db, workpieceSelect() + QStringLiteral(R"( WHERE "PartID" = ?)"), { number }, [&found](const QSqlQuery& q) {
            // When several rows share the number, only the first is returned.
            if (!found)
                found = workpieceFrom(q);
        });
    return found;
}

bool MeasurementDatabase::writeWorkpiece(const WorkpieceRecord& record, bool replace, QString* error)
{
    return runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            // Replacing deletes any record with this number and inserts the new one, in one
            // transaction.
            if (replace)
                runIn(tx, m_db, QStringLiteral(R"(DELETE FROM "tabPartInfo" WHERE "PartID" = ?)"),
                    { record[WorkpieceField::Number] });
            else {
                // Another program may have added the same number since the
                // caller looked; under the write lock the look is certain.
                const std::optional<qint64> taken = singleNumber(tx,
                    runStatement(m_db, QStringLiteral(R"(SELECT count(*) FROM "tabPartInfo" WHERE "PartID" = ?)"),
                        { record[WorkpieceField::Number] }));
                if (taken && *taken > 0)
                    tx.fail(QStringLiteral("workpiece number already stored"));
            }
            // Both paths end in the same insert of all eighteen columns.
            insertWorkpieceIn(tx, m_db, record);
        },
        error);
}

StoreOutcome MeasurementDatabase::changeWorkpiece(const WorkpieceRecord& original, const WorkpieceRecord& changed)
{
    StoreStatus refused = StoreStatus::Done;
    QString error;
    const bool written = runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            // Tried again after a conflict: judged afresh each time.
            refused = StoreStatus::Done;
            const QString& number = original[WorkpieceField::Number];
            // Under the write lock nobody else changes the record between
            // this look and the write: what is read here is what is replaced.
            QList<WorkpieceRecord> stored;
            QString readError;
            if (!forEachRow(
                    m_db, workpieceSelect() + QStringLiteral(R"( WHERE "PartID" = ?)"), { number },
                    [&stored](const QSqlQuery& q) { stored << workpieceFrom(q); }, &readError)) {
                tx.fail(readError);
                return;
            }
            // No row means another program removed it; any row that differs in any field from the
            // one the caller read means another program changed it.
            if (stored.isEmpty())
                refused = StoreStatus::RemovedByAnother;
            else if (std::any_of(stored.cbegin(), stored.cend(),
                         [&original](const WorkpieceRecord& r) { return r.fields != original.fields; }))
                refused = StoreStatus::ChangedByAnother;
            if (refused != StoreStatus::Done) {
                tx.fail(QStringLiteral("workpiece changed since it was read"));
                return;
            }
            WorkpieceRecord record = changed;
            // The number is taken from the original, so a change can never move the record to
            // another number.
            record[WorkpieceField::Number] = number;
            // The record is replaced by delete and insert, as writeWorkpiece does with replace
            // set.
            runIn(tx, m_db, QStringLiteral(R"(DELETE FROM "tabPartInfo" WHERE "PartID" = ?)"), { number });
            insertWorkpieceIn(tx, m_db, record);
        },
        &error);
    // A refusal is reported as such even though the transaction also failed, so the caller can
    // tell it from an engine error.
    if (refused != StoreStatus::Done)
        return StoreOutcome::refused(refused);
    if (!written)
        return StoreOutcome::engineFailed(error);
    return {};
}

bool MeasurementDatabase::removeWorkpiece(const QString& number, QString* error)
{
    return runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            // Values first, then groups, zones and the record itself: the order in
            // which nothing is ever left pointing at a missing workpiece.
            for (const char* table : { "tabZDHDValue", "tabZDHDData", "tabPartFilter", "tabPartInfo" })
                runIn(tx, m_db, QStringLiteral(R"(DELETE FROM "%1" WHERE "PartID" = ?)").arg(QLatin1String(table)),
                    { number });
        },
        error);
}

// ---- Filter zones -----------------------------------------------------------

QList<FilterZone> MeasurementDatabase::filterZones(const QString& partId) const
{
    QList<FilterZone> out;
    // Zones are ordered by index, and by row id among zones with the same index.
    forEachRow(m_db,
        QStringLiteral(R"(SELECT %1, "PartID", "Index", "Code", "Thickness", "Width", "HighLimite",)"
                       R"( "LowLimite" FROM "tabPartFilter" WHERE "PartID" = ? ORDER BY "Index", %1)")
            .arg(dialect().rowId),
        { partId }, [&out](const QSqlQuery& q) {
            FilterZone z;
            z.rowId = q.value(0).toLongLong();
            z.partId = q.value(1).toString();
            z.index = q.value(2).toInt();
            z.name = q.value(3).toString();
            // Each of the four numbers goes through numberFrom, so NULL, non-numeric or non-finite
            // stored values come back as empty optionals.
            z.thickness = numberFrom(q.value(4));
            z.width = numberFrom(q.value(5));
            z.upperLimit = numberFrom(q.value(6));
            z.lowerLimit = numberFrom(q.value(7));
            out << z;
        });
    return out;
}

namespace {
const char* const MaxZoneIndex = R"(SELECT MAX("Index") FROM "tabPartFilter" WHERE "PartID" = ?)";
}

int MeasurementDatabase::nextZoneIndex(const QString& partId) const
{
    const SqlOutcome r = runStatement(m_db, QString::fromLatin1(MaxZoneIndex), { partId });
    // A failed read also gives 1, the same as a workpiece without zones.
    if (!r.ok || r.rows.isEmpty())
        return 1;
    return r.rows.first().value(0).toInt() + 1; // no zones: null, taken as 0
}

bool MeasurementDatabase::insertZone(FilterZone& zone, QString* error)
{
    int index = 0;
    qint64 rowId = 0;
    const bool stored = runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            // Reading MAX inside the transaction puts the read and the insert under one write
            // lock, so two programs never take the same index.
            const std::optional<qint64> max
                = singleNumber(tx, runStatement(m_db, QString::fromLatin1(MaxZoneIndex), { zone.partId }));
            if (!max)
                return;
            // Example: zones 1, 2 and 4 give MAX 4 and the new zone gets 5; a workpiece without
            // zones gets 1.
            index = static_cast<int>(*max) + 1;
            const SqlOutcome r = runStatement(m_db,
                QStringLiteral(R"(INSERT INTO "tabPartFilter" ("PartID", "Index", "Code", "Thickness", "Width",)"
                               R"( "HighLimite", "LowLimite") VALUES (?, ?, ?, ?, ?, ?, ?))")
                    + dialect().returningRowId,
                { zone.partId, index, zone.name, numberValue(zone.thickness), numberValue(zone.width),
                    numberValue(zone.upperLimit), numberValue(zone.lowerLimit) });
            if (!r.ok)
                tx.fail(r);
            // Engines that return the new row id through the dialect's RETURNING clause give it as
            // the first column; otherwise the driver's last insert id is used.
            rowId = r.rows.isEmpty() ? r.lastInsertId.toLongLong() : r.rows.first().value(0).toLongLong();
        },
        error);
    // The zone is changed only after the transaction has succeeded, so a failed insert leaves it
    // as it was.
    if (stored) {
        zone.index = index;
        zone.rowId = rowId;
    }
    return stored;
}

bool MeasurementDatabase::updateZone(const FilterZone& zone, QString* error)
{
    // The zone is found by row id; its workpiece and index never change here.
    const SqlOutcome r = runStatement(m_db,
        QStringLiteral(R"(UPDATE "tabPartFilter" SET "Code" = ?, "Thickness" = ?, "Width" = ?, "HighLimite" = ?,)"
                       R"( "LowLimite" = ? WHERE %1 = ?)")
            .arg(dialect().rowId),
        { zone.name, numberValue(zone.thickness), numberValue(zone.width), numberValue(zone.upperLimit),
            numberValue(zone.lowerLimit), zone.rowId });
    // On failure error gets the engine's text, when error is not null.
    return r.ok || failed(error, r.error);
}

bool MeasurementDatabase::removeZone(const FilterZone& zone, QString* error)
{
    const SqlOutcome r = runStatement(
        m_db, QStringLiteral(R"(DELETE FROM "tabPartFilter" WHERE %1 = ?)").arg(dialect().rowId), { zone.rowId });
    // Deletes only the row with this row id; other zones keep their indexes.
    return r.ok || failed(error, r.error);
}

// ---- Analysed runs ----------------------------------------------------------

QList<AnalysisGroupRow> MeasurementDatabase::analysisGroups(int fileId, bool byGroupNumber) const
{
    const QString rowId = dialect().rowId;
    QString sql
        = QStringLiteral(R"(SELECT %1 FROM "tabZDHDData" WHERE "FileID" = ?)").arg(QLatin1String(AnalysisGroupColumns));
    // By group number, with row id breaking ties; otherwise in row-id order.
    sql += byGroupNumber ? QStringLiteral(R"( ORDER BY "GroupNo", %1)").arg(rowId)
                         : QStringLiteral(" ORDER BY %1").arg(rowId);
    QList<AnalysisGroupRow> out;
    // Columns are read by the position they have in AnalysisGroupColumns.
    forEachRow(m_db, sql, { fileId }, [&out](const QSqlQuery& q) {
        AnalysisGroupRow g;
        g.partId = q.value(0).toString();
        g.date = dateTimeFromSql(q.value(1));
        g.fileId = q.value(2).toInt();
        g.groupNumber = q.value(3).toInt();
        g.operatorName = q.value(4).toString();
        g.valueCount = q.value(5).toInt();
        g.direction = q.value(6).toString();
        g.span = q.value(7).toInt();
        g.period = q.value(8).toDouble();
        g.xVelocity = q.value(9).toInt();
        g.yVelocity = q.value(10).toInt();
        g.materialVelocity = q.value(11).toInt();
        g.bytes = q.value(12).toByteArray();
        g.note = q.value(13).toString();
        g.xStart = q.value(14).toInt();
        g.yStart = q.value(15).toInt();
        g.enabled = q.value(16).toBool();
        out << g;
    });
    return out;
}

QList<AnalysisValueRow> MeasurementDatabase::analysisValues(int fileId) const
{
    QList<AnalysisValueRow> out;
    forEachRow(m_db,
        QStringLiteral(R"(SELECT "PartID", "Date", "FileID", "ID", "X", "Y", "Thickness" FROM "tabZDHDValue")"
                       R"( WHERE "FileID" = ? ORDER BY "ID")"),
        { fileId }, [&out](const QSqlQuery& q) {
            AnalysisValueRow v;
            v.partId = q.value(0).toString();
            v.date = dateTimeFromSql(q.value(1));
            v.fileId = q.value(2).toInt();
            v.id = q.value(3).toInt();
            // X, Y and thickness are read as doubles; a NULL becomes 0.
            v.x = q.value(4).toDouble();
            v.y = q.value(5).toDouble();
            v.thickness = q.value(6).toDouble();
            out << v;
        });
    return out;
}

bool MeasurementDatabase::replaceAnalysis(int fileId, const QList<AnalysisGroupRow>& groups,
    const QList<AnalysisValueRow>& values, QString* error, const std::function<void(qsizetype)>& rowsWritten)
{
    return runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            // The old analysis of the file goes first, so the rows written below replace it rather
            // than add to it.
            removeAnalysisIn(tx, m_db, fileId);
            // One prepared statement per table, bound anew for every row.
            QString failure;
            // The && stops after a failed group insert, so no values are written then.
            const bool written = runForEachItem(
                                     m_db, QString::fromLatin1(InsertAnalysisGroup), groups.size(),
                                     [&groups](QSqlQuery& q, qsizetype i) { bindGroup(q, groups[i]); }, &failure)
                && runForEachItem(
                    m_db, QString::fromLatin1(InsertAnalysisValue), values.size(),
                    [&values, &rowsWritten](QSqlQuery& q, qsizetype i) {
                        // Reports progress every 512th row: with 1200 values the callback gets 0,
                        // 512 and 1024, then 1200 from the final call below.
                        if (rowsWritten && i % 512 == 0)
                            rowsWritten(i);
                        bindValue(q, values[i]);
                    },
                    &failure);
            // The final count is reported even when writing stopped early, before the transaction
            // is failed.
            if (rowsWritten && !values.isEmpty())
                rowsWritten(values.size());
            if (!written)
                tx.fail(failure);
        },
        error);
}

bool MeasurementDatabase::removeAnalysis(int fileId)
{
    // Errors are not passed on; only the result says whether both deletes went through.
    return runInTransaction(m_db, [&](SqlTransaction& tx) { removeAnalysisIn(tx, m_db, fileId); });
}

bool MeasurementDatabase::updateAnalysisGroup(const AnalysisGroupRow& g)
{
    // Every group row with this file and group number gets the new motion values; part, note,
    // bytes and the enabled flag stay as they are.
    return runStatement(m_db,
        QStringLiteral(R"(UPDATE "tabZDHDData" SET "Direction" = ?, "Span" = ?, "Period" = ?, "XVelocity" = ?,)"
                       R"( "YVelocity" = ?, "Mtlvel" = ?, "XStart" = ?, "YStart" = ?)"
                       R"( WHERE "FileID" = ? AND "GroupNo" = ?)"),
        { g.direction, g.span, g.period, g.xVelocity, g.yVelocity, g.materialVelocity, g.xStart, g.yStart, g.fileId,
            g.groupNumber })
        .ok;
}

bool MeasurementDatabase::setAnalysedThickness(int fileId, int id, double thickness)
{
    // Changes one reading, found by file number and reading id.
    return runStatement(m_db,
        QStringLiteral(R"(UPDATE "tabZDHDValue" SET "Thickness" = ? WHERE "FileID" = ? AND "ID" = ?)"),
        { thickness, fileId, id })
        .ok;
}

QString MeasurementDatabase::analysisNote(int fileId) const
{
    const SqlOutcome r = runStatement(m_db,
        QStringLiteral(R"(SELECT "Explain" FROM "tabZDHDData" WHERE "FileID" = ? ORDER BY "GroupNo", %1)")
            .arg(dialect().rowId),
        { fileId });
    // The note of the first group in group-number order, or an empty text when the file has no
    // groups.
    return r.rows.isEmpty() ? QString() : r.rows.first().value(0).toString();
}

bool MeasurementDatabase::setAnalysisNote(int fileId, const QString& text)
{
    // Writes the same note on every group of the file, so analysisNote reads it back from
    // whichever group comes first.
    return runStatement(
        m_db, QStringLiteral(R"(UPDATE "tabZDHDData" SET "Explain" = ? WHERE "FileID" = ?)"), { text, fileId })
        .ok;
}
