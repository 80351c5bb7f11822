#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class QSqlQuery;

// One statement against the measurement database. Every value travels as a
// bound parameter ("?" in the text, in order); no value is ever written into
// the statement text, so a note holding quotes, percent signs or SQL is
// stored and matched exactly as typed.
struct SqlOutcome {
    bool ok = false;
    QString error;          // the engine's text when !ok
    QString errorCode;      // the engine's own code of the failure (SQLSTATE on PostgreSQL)
    QList<QSqlRecord> rows; // result rows of a select
    QVariant lastInsertId;  // the row number of an insert (SQLite; on PostgreSQL see SqlDialect::returningRowId)
};

SqlOutcome runStatement(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// A select whose rows are handed one by one to `row` (no copies of records);
// false with the engine's text in `error` when the statement fails.
bool forEachRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
    const std::function<void(const QSqlQuery&)>& row, QString* error = nullptr);

// One statement prepared once and run for each of `count` items, `bind`
// setting item i's values: thousands of rows are written in a fraction of a
// second. Stops at the first failure, false with the engine's text in `error`.
bool runForEachItem(const QSqlDatabase& db, const QString& sql, qsizetype count,
    const std::function<void(QSqlQuery&, qsizetype)>& bind, QString* error = nullptr);
