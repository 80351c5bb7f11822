#include "database/SqlTransaction.h"

#include "database/SqlDialect.h"
#include "database/SqlStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

SqlTransaction::SqlTransaction(const QSqlDatabase& db)
    : m_db(db)
{
    if (!m_db.isOpen()) {
        m_error = QStringLiteral("database not open");
        return;
    }
    const SqlDialect& dialect = SqlDialect::of(m_db);
    // PostgreSQL takes a BEGIN inside an open transaction with a warning
    // only, and our COMMIT would then commit the other one's work too. Outside
    // a transaction every statement is one of its own, which began with it.
    if (dialect.engine == SqlDialect::Engine::PostgreSql) {
        QSqlQuery probe(m_db);
        if (!probe.exec(QStringLiteral("SELECT transaction_timestamp() = statement_timestamp()")) || !probe.next()) {
            record(probe.lastError().text(), probe.lastError().nativeErrorCode());
            return;
        }
        if (!probe.value(0).toBool()) {
            m_error = QStringLiteral("a transaction is already open on this connection");
            return;
        }
    }
    const QStringList& begin = dialect.beginWrite;
    m_active = run(begin.first());
    for (qsizetype i = 1; m_active && i < begin.size(); ++i) {
        if (!run(begin[i])) {
            m_failed = true;
            rollback();
        }
    }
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
    record(query.lastError().text(), query.lastError().nativeErrorCode());
    return false;
}

void SqlTransaction::record(const QString& error, const QString& code)
{
    if (m_failed)
        return;
    m_error = error;
    m_errorCode = code;
}

void SqlTransaction::fail(const QString& error)
{
    record(error, QString());
    m_failed = true;
}

void SqlTransaction::fail(const SqlOutcome& failed)
{
    record(failed.error, failed.errorCode);
    m_failed = true;
}

bool SqlTransaction::failedOnConflict() const
{
    return !m_errorCode.isEmpty() && SqlDialect::of(m_db).isRetryableConflict(m_errorCode);
}

bool SqlTransaction::commit()
{
    if (!m_active || m_failed) {
        rollback();
        return false;
    }
    // PostgreSQL ends a transaction in which a statement failed with a
    // rollback and still answers COMMIT without an error; the driver's own
    // commit sees that and reports it, so nothing lost passes for saved.
    const bool committed = SqlDialect::of(m_db).engine == SqlDialect::Engine::PostgreSql
        ? commitThroughDriver()
        : run(QStringLiteral("COMMIT"));
    if (!committed) {
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

bool SqlTransaction::commitThroughDriver()
{
    if (m_db.commit())
        return true;
    record(m_db.lastError().text(), m_db.lastError().nativeErrorCode());
    return false;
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
    QString lastError;
    for (int attempt = 1; attempt <= MaxTransactionAttempts; ++attempt) {
        SqlTransaction tx(db);
        if (tx.isActive()) {
            statements(tx);
            if (tx.commit())
                return true;
        }
        lastError = tx.error();
        if (!tx.failedOnConflict())
            break;
        if (attempt == MaxTransactionAttempts) {
            lastError = QStringLiteral("%1 (given up after %2 attempts)").arg(lastError).arg(attempt);
            break;
        }
        // The other writer needs a moment to finish; waiting longer at each
        // try keeps several programs from colliding again and again.
        QThread::msleep(10 * attempt);
    }
    if (error)
        *error = lastError;
    return false;
}
