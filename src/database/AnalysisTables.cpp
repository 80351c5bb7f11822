#include "database/AnalysisTables.h"

#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include <QSqlQuery>

namespace {

const char* const GroupColumns = R"("PartID", "Date", "FileID", "GroupNo", "Operator", "DataCount", "Direction",)"
                                 R"( "Span", "Period", "XVelocity", "YVelocity", "Mtlvel", "ReceivedPack",)"
                                 R"( "Explain", "XStart", "YStart", "Enabled")";

// Both tables are written by position: their columns are exactly these, in this order.
const char* const InsertGroup
    = R"(INSERT INTO "tabZDHDData" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))";
const char* const InsertValue = R"(INSERT INTO "tabZDHDValue" VALUES (?, ?, ?, ?, ?, ?, ?))";

void bindGroup(QSqlQuery& q, const AnalysisGroupRow& g)
{
    const QVariant values[] = { g.partId, sqlDateTimeText(g.date), g.fileId, g.groupNumber, g.operatorName,
        g.valueCount, g.direction, g.span, g.period, g.xVelocity, g.yVelocity, g.materialVelocity,
        g.bytes.isNull() ? QByteArray("") : g.bytes, g.note, g.xStart, g.yStart, g.enabled };
    for (int i = 0; i < int(std::size(values)); ++i)
        q.bindValue(i, values[i]);
}

void bindValue(QSqlQuery& q, const AnalysisValueRow& v)
{
    q.bindValue(0, v.partId);
    q.bindValue(1, sqlDateTimeText(v.date));
    q.bindValue(2, v.fileId);
    q.bindValue(3, v.id);
    q.bindValue(4, v.x);
    q.bindValue(5, v.y);
    q.bindValue(6, v.thickness);
}

} // namespace

AnalysisTables::AnalysisTables(MeasurementDatabase& data)
    : m_data(data)
{
}

QList<AnalysisGroupRow> AnalysisTables::groups(int fileId, bool byGroupNo) const
{
    QList<AnalysisGroupRow> out;
    QString sql
        = QStringLiteral("SELECT %1 FROM \"tabZDHDData\" WHERE \"FileID\" = ?").arg(QLatin1String(GroupColumns));
    sql += byGroupNo ? QStringLiteral(R"( ORDER BY "GroupNo", rowid)") : QStringLiteral(" ORDER BY rowid");
    forEachRow(m_data.connection(), sql, { fileId }, [&out](const QSqlQuery& q) {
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

QList<AnalysisValueRow> AnalysisTables::values(int fileId) const
{
    QList<AnalysisValueRow> out;
    forEachRow(m_data.connection(),
        QStringLiteral(R"(SELECT "PartID", "Date", "FileID", "ID", "X", "Y", "Thickness" FROM "tabZDHDValue")"
                       R"( WHERE "FileID" = ? ORDER BY "ID")"),
        { fileId }, [&out](const QSqlQuery& q) {
            AnalysisValueRow v;
            v.partId = q.value(0).toString();
            v.date = dateTimeFromSql(q.value(1));
            v.fileId = q.value(2).toInt();
            v.id = q.value(3).toInt();
            v.x = q.value(4).toDouble();
            v.y = q.value(5).toDouble();
            v.thickness = q.value(6).toDouble();
            out << v;
        });
    return out;
}

bool AnalysisTables::replace(int fileId, const QList<AnalysisGroupRow>& groups, const QList<AnalysisValueRow>& values,
    QString* error, const std::function<void(qsizetype)>& rowsWritten)
{
    const QSqlDatabase db = m_data.connection();
    return runInTransaction(
        db,
        [&](SqlTransaction& tx) {
            removeFileIn(tx, db, fileId);
            // One prepared statement per table, bound anew for every row.
            QString failure;
            const bool written = runForEachItem(
                                     db, QString::fromLatin1(InsertGroup), groups.size(),
                                     [&groups](QSqlQuery& q, qsizetype i) { bindGroup(q, groups[i]); }, &failure)
                && runForEachItem(
                    db, QString::fromLatin1(InsertValue), values.size(),
                    [&values, &rowsWritten](QSqlQuery& q, qsizetype i) {
                        if (rowsWritten && i % 512 == 0)
                            rowsWritten(i);
                        bindValue(q, values[i]);
                    },
                    &failure);
            if (rowsWritten && !values.isEmpty())
                rowsWritten(values.size());
            if (!written)
                tx.fail(failure);
        },
        error);
}

void AnalysisTables::removeFileIn(SqlTransaction& tx, const QSqlDatabase& db, int fileId)
{
    for (const char* sql :
        { R"(DELETE FROM "tabZDHDData" WHERE "FileID" = ?)", R"(DELETE FROM "tabZDHDValue" WHERE "FileID" = ?)" }) {
        const SqlOutcome r = runStatement(db, QString::fromLatin1(sql), { fileId });
        if (!r.ok)
            tx.fail(r.error);
    }
}

bool AnalysisTables::removeFile(int fileId)
{
    const QSqlDatabase db = m_data.connection();
    return runInTransaction(db, [&](SqlTransaction& tx) { removeFileIn(tx, db, fileId); });
}

QString AnalysisTables::explain(int fileId) const
{
    const SqlOutcome r = runStatement(m_data.connection(),
        QStringLiteral(R"(SELECT "Explain" FROM "tabZDHDData" WHERE "FileID" = ?)"
                       R"( ORDER BY "GroupNo", rowid)"),
        { fileId });
    return r.rows.isEmpty() ? QString() : r.rows.first().value(0).toString();
}

bool AnalysisTables::updateGroup(const AnalysisGroupRow& g)
{
    return runStatement(m_data.connection(),
        QStringLiteral(R"(UPDATE "tabZDHDData" SET "Direction" = ?, "Span" = ?, "Period" = ?, "XVelocity" = ?,)"
                       R"( "YVelocity" = ?, "Mtlvel" = ?, "XStart" = ?, "YStart" = ?)"
                       R"( WHERE "FileID" = ? AND "GroupNo" = ?)"),
        { g.direction, g.span, g.period, g.xVelocity, g.yVelocity, g.materialVelocity, g.xStart, g.yStart, g.fileId,
            g.groupNumber })
        .ok;
}

bool AnalysisTables::setThickness(int fileId, int id, double thickness)
{
    return runStatement(m_data.connection(),
        QStringLiteral(R"(UPDATE "tabZDHDValue" SET "Thickness" = ? WHERE "FileID" = ? AND "ID" = ?)"),
        { thickness, fileId, id })
        .ok;
}

bool AnalysisTables::setExplain(int fileId, const QString& text)
{
    return runStatement(m_data.connection(),
        QStringLiteral(R"(UPDATE "tabZDHDData" SET "Explain" = ? WHERE "FileID" = ?)"), { text, fileId })
        .ok;
}
