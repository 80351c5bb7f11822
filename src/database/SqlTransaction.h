#pragma once
#include <QSqlDatabase>
#include <QString>

#include <functional>

struct SqlOutcome;

// A write transaction on the measurement database. It takes the write lock at
// once (the dialect's beginWrite), so that a second program working on the
// same database waits for it (busy time-out, lock time-out) instead of both
// reading the same largest identifier and writing the same number. Rolled
// back unless committed.
class SqlTransaction {
public:
    explicit SqlTransaction(const QSqlDatabase& db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();
    QString error() const { return m_error; }
    // True when the transaction failed on a conflict with another writer
    // (a serialization failure, a deadlock) that may pass when tried again.
    bool failedOnConflict() const;
    // Records the failure of a statement run inside; commit() then refuses.
    void fail(const QString& error);
    void fail(const SqlOutcome& failed);

private:
    bool run(const QString& statement);
    bool commitThroughDriver();
    void record(const QString& error, const QString& code);

    QSqlDatabase m_db;
    bool m_active = false;
    bool m_failed = false;
    QString m_error;
    QString m_errorCode;
};

// Runs `statements` inside one write transaction and commits them. When the
// transaction cannot begin (another program holds the file past the busy
// time-out) nothing runs at all, so no statement ever runs unprotected in the
// engine's automatic mode. A statement refused inside is recorded with
// SqlTransaction::fail and everything is rolled back. A transaction that
// failed on a conflict with another writer is rolled back and run again
// from the start, up to MaxTransactionAttempts times in all, so `statements`
// must start from what it captured each time. False, with the engine's
// text in `error`, when nothing was committed.
inline constexpr int MaxTransactionAttempts = 5;
bool runInTransaction(
    const QSqlDatabase& db, const std::function<void(SqlTransaction&)>& statements, QString* error = nullptr);
