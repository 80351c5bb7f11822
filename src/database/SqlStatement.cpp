#include "database/SqlStatement.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool prepareAndRun(QSqlQuery& query, const QString& sql, const QVariantList& values, QString* error)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec()) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    return true;
}

} // namespace

SqlOutcome runStatement(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    SqlOutcome out;
    if (!db.isOpen()) {
        out.error = QStringLiteral("database not open");
        return out;
    }
    QSqlQuery query(db);
    if (!prepareAndRun(query, sql, values, &out.error))
        return out;
    if (query.isSelect()) {
        while (query.next())
            out.rows << query.record();
        if (query.lastError().isValid()) {
            out.rows.clear();
            out.error = query.lastError().text();
            return out;
        }
    } else {
        out.lastInsertId = query.lastInsertId();
    }
    out.ok = true;
    return out;
}

bool forEachRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
    const std::function<void(const QSqlQuery&)>& row, QString* error)
{
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("database not open");
        return false;
    }
    QSqlQuery query(db);
    if (!prepareAndRun(query, sql, values, error))
        return false;
    while (query.next())
        row(query);
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    return true;
}

bool runForEachItem(const QSqlDatabase& db, const QString& sql, qsizetype count,
    const std::function<void(QSqlQuery&, qsizetype)>& bind, QString* error)
{
    QSqlQuery query(db);
    bool ok = query.prepare(sql);
    for (qsizetype i = 0; ok && i < count; ++i) {
        bind(query, i);
        ok = query.exec();
    }
    if (!ok && error)
        *error = query.lastError().text();
    return ok;
}
