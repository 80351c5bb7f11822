#include "database/SqlStatement.h"

#include "database/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool prepareAndRun(
    QSqlQuery& query, const QString& sql, const QVariantList& values, QString* error, QString* code = nullptr)
{
    query.setForwardOnly(true);
    // A statement without values runs as it is: PostgreSQL's driver prepares
    // on the server, where statements such as CREATE TABLE cannot be prepared.
    const bool ok = values.isEmpty() ? query.exec(sql) : query.prepare(sql) && [&] {
        for (const QVariant& v : values)
            query.addBindValue(v);
        return query.exec();
    }();
    if (!ok) {
        if (error)
            *error = query.lastError().text();
        if (code)
            *code = query.lastError().nativeErrorCode();
    }
    return ok;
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
    if (!prepareAndRun(query, sql, values, &out.error, &out.errorCode))
        return out;
    if (query.isSelect()) {
        while (query.next())
            out.rows << query.record();
        if (query.lastError().isValid()) {
            out.rows.clear();
            out.error = query.lastError().text();
            out.errorCode = query.lastError().nativeErrorCode();
            return out;
        }
    } else if (SqlDialect::of(db).engine == SqlDialect::Engine::Sqlite) {
        // PostgreSQL's driver asks the server for it with a statement that
        // fails, and so spoils the transaction, after anything but an insert
        // that drew from a sequence; an insert there returns its row number
        // itself (SqlDialect::returningRowId).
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
