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
    const QVariant values[] = { g.PartID, SqlDateTimeText(g.Date), g.FileID, g.GroupNo, g.Operator, g.DataCount,
        g.Direction, g.Span, g.Period, g.XVelocity, g.YVelocity, g.Mtlvel,
        g.ReceivedPack.isNull() ? QByteArray("") : g.ReceivedPack, g.Explain, g.XStart, g.YStart, g.Enabled };
    for (int i = 0; i < int(std::size(values)); ++i)
        q.bindValue(i, values[i]);
}

void bindValue(QSqlQuery& q, const AnalysisValueRow& v)
{
    q.bindValue(0, v.PartID);
    q.bindValue(1, SqlDateTimeText(v.Date));
    q.bindValue(2, v.FileID);
    q.bindValue(3, v.ID);
    q.bindValue(4, v.X);
    q.bindValue(5, v.Y);
    q.bindValue(6, v.Thickness);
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
    ForEachRow(m_data.connection(), sql, { fileId }, [&out](const QSqlQuery& q) {
        AnalysisGroupRow g;
        g.PartID = q.value(0).toString();
        g.Date = DateTimeFromSql(q.value(1));
        g.FileID = q.value(2).toInt();
        g.GroupNo = q.value(3).toInt();
        g.Operator = q.value(4).toString();
        g.DataCount = q.value(5).toInt();
        g.Direction = q.value(6).toString();
        g.Span = q.value(7).toInt();
        g.Period = q.value(8).toDouble();
        g.XVelocity = q.value(9).toInt();
        g.YVelocity = q.value(10).toInt();
        g.Mtlvel = q.value(11).toInt();
        g.ReceivedPack = q.value(12).toByteArray();
        g.Explain = q.value(13).toString();
        g.XStart = q.value(14).toInt();
        g.YStart = q.value(15).toInt();
        g.Enabled = q.value(16).toBool();
        out << g;
    });
    return out;
}

QList<AnalysisValueRow> AnalysisTables::values(int fileId) const
{
    QList<AnalysisValueRow> out;
    ForEachRow(m_data.connection(),
        QStringLiteral(R"(SELECT "PartID", "Date", "FileID", "ID", "X", "Y", "Thickness" FROM "tabZDHDValue")"
                       R"( WHERE "FileID" = ? ORDER BY "ID")"),
        { fileId }, [&out](const QSqlQuery& q) {
            AnalysisValueRow v;
            v.PartID = q.value(0).toString();
            v.Date = DateTimeFromSql(q.value(1));
            v.FileID = q.value(2).toInt();
            v.ID = q.value(3).toInt();
            v.X = q.value(4).toDouble();
            v.Y = q.value(5).toDouble();
            v.Thickness = q.value(6).toDouble();
            out << v;
        });
    return out;
}

bool AnalysisTables::replace(
    int fileId, const QList<AnalysisGroupRow>& groups, const QList<AnalysisValueRow>& values, QString* error)
{
    const QSqlDatabase db = m_data.connection();
    return RunInTransaction(
        db,
        [&](SqlTransaction& tx) {
            removeFileIn(tx, db, fileId);
            // One prepared statement per table, bound anew for every row.
            QString failure;
            const bool written = RunForEachItem(
                                     db, QString::fromLatin1(InsertGroup), groups.size(),
                                     [&groups](QSqlQuery& q, qsizetype i) { bindGroup(q, groups[i]); }, &failure)
                && RunForEachItem(
                    db, QString::fromLatin1(InsertValue), values.size(),
                    [&values](QSqlQuery& q, qsizetype i) { bindValue(q, values[i]); }, &failure);
            if (!written)
                tx.fail(failure);
        },
        error);
}

void AnalysisTables::removeFileIn(SqlTransaction& tx, const QSqlDatabase& db, int fileId)
{
    for (const char* sql :
        { R"(DELETE FROM "tabZDHDData" WHERE "FileID" = ?)", R"(DELETE FROM "tabZDHDValue" WHERE "FileID" = ?)" }) {
        const SqlOutcome r = RunStatement(db, QString::fromLatin1(sql), { fileId });
        if (!r.ok)
            tx.fail(r.error);
    }
}

bool AnalysisTables::removeFile(int fileId)
{
    const QSqlDatabase db = m_data.connection();
    return RunInTransaction(db, [&](SqlTransaction& tx) { removeFileIn(tx, db, fileId); });
}

QString AnalysisTables::explain(int fileId) const
{
    const SqlOutcome r = RunStatement(m_data.connection(),
        QStringLiteral(R"(SELECT "Explain" FROM "tabZDHDData" WHERE "FileID" = ?)"
                       R"( ORDER BY "GroupNo", rowid)"),
        { fileId });
    return r.rows.isEmpty() ? QString() : r.rows.first().value(0).toString();
}

bool AnalysisTables::updateGroup(const AnalysisGroupRow& g)
{
    return RunStatement(m_data.connection(),
        QStringLiteral(R"(UPDATE "tabZDHDData" SET "Direction" = ?, "Span" = ?, "Period" = ?, "XVelocity" = ?,)"
                       R"( "YVelocity" = ?, "Mtlvel" = ?, "XStart" = ?, "YStart" = ?)"
                       R"( WHERE "FileID" = ? AND "GroupNo" = ?)"),
        { g.Direction, g.Span, g.Period, g.XVelocity, g.YVelocity, g.Mtlvel, g.XStart, g.YStart, g.FileID, g.GroupNo })
        .ok;
}

bool AnalysisTables::setThickness(int fileId, int id, double thickness)
{
    return RunStatement(m_data.connection(),
        QStringLiteral(R"(UPDATE "tabZDHDValue" SET "Thickness" = ? WHERE "FileID" = ? AND "ID" = ?)"),
        { thickness, fileId, id })
        .ok;
}

bool AnalysisTables::setExplain(int fileId, const QString& text)
{
    return RunStatement(m_data.connection(),
        QStringLiteral(R"(UPDATE "tabZDHDData" SET "Explain" = ? WHERE "FileID" = ?)"), { text, fileId })
        .ok;
}
