#include "database/SqlTransaction.h"

#include "database/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

SqlTransaction::SqlTransaction(const QSqlDatabase& db)
    : m_db(db)
{
    if (!m_db.isOpen()) {
        m_error = QStringLiteral("database not open");
        return;
    }
    m_active = run(SqlDialect::of(m_db).beginWrite);
}

SqlTransaction::~SqlTransaction()
{
    rollback();
}

bool SqlTransaction::run(const QString& statement)
{
    QSqlQuery query(m_db);
    if (query.exec(statement))
        return true;
    m_error = query.lastError().text();
    return false;
}

void SqlTransaction::fail(const QString& error)
{
    if (!m_failed)
        m_error = error;
    m_failed = true;
}

bool SqlTransaction::commit()
{
    if (!m_active || m_failed) {
        rollback();
        return false;
    }
    if (!run(QStringLiteral("COMMIT"))) {
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void SqlTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("ROLLBACK"));
}

bool runInTransaction(const QSqlDatabase& db, const std::function<void(SqlTransaction&)>& statements, QString* error)
{
    SqlTransaction tx(db);
    if (tx.isActive()) {
        statements(tx);
        if (tx.commit())
            return true;
    }
    if (error)
        *error = tx.error();
    return false;
}
