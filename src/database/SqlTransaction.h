#pragma once
#include <QSqlDatabase>
#include <QString>

#include <functional>

// A write transaction on the measurement database. It takes the write lock at
// once (the dialect's beginWrite), so that a second program working on the same file
// waits for it (busy time-out) instead of both reading the same largest
// identifier and writing the same number. Rolled back unless committed.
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
    // Records the failure of a statement run inside; commit() then refuses.
    void fail(const QString& error);

private:
    bool run(const QString& statement);

    QSqlDatabase m_db;
    bool m_active = false;
    bool m_failed = false;
    QString m_error;
};

// Runs `statements` inside one write transaction and commits them. When the
// transaction cannot begin (another program holds the file past the busy
// time-out) nothing runs at all, so no statement ever runs unprotected in the
// engine's automatic mode. A statement refused inside is recorded with
// SqlTransaction::fail and everything is rolled back. False, with the
// engine's text in `error`, when nothing was committed.
bool runInTransaction(
    const QSqlDatabase& db, const std::function<void(SqlTransaction&)>& statements, QString* error = nullptr);
