// A database in a temporary place, a MeasurementDatabase on it, a data cache
// and an interaction that records what the logic told the user.
//
// The same tests run against both engines. By default the database is a file
// "KX.mdb" in a temporary folder; with TAVRINE_TEST_BACKEND=postgresql it is
// a schema of its own in the PostgreSQL server whose unix socket folder
// TAVRINE_TEST_PG names (test.sh starts such a server, user and database
// "kx"), dropped again when the fixture ends. Each test class calls
// SKIP_WITHOUT_TEST_DATABASE() in initTestCase, so that the PostgreSQL run of
// a developer without a server is skipped with the reason instead of failing.
#pragma once
#include "config/Interaction.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "database/SqlDialect.h"
#include "database/SqlStatement.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace TestDatabase {

inline bool onPostgreSql()
{
    return qEnvironmentVariable("TAVRINE_TEST_BACKEND") == QLatin1String("postgresql");
}

inline QString socketFolder()
{
    return qEnvironmentVariable("TAVRINE_TEST_PG");
}

// Why the chosen engine cannot be tested here; nothing when it can.
inline std::optional<QString> unavailable()
{
    if (!onPostgreSql())
        return std::nullopt;
    if (socketFolder().isEmpty())
        return QStringLiteral("PostgreSQL run skipped: TAVRINE_TEST_PG (the server's socket folder) is not set; "
                              "./test.sh starts a throwaway server and sets it");
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return QStringLiteral("PostgreSQL run skipped: Qt's QPSQL driver (libqt6sql6-psql) is not installed");
    return std::nullopt;
}

// The URL of the test server's database, its tables looked for in `schema`.
inline QString url(const QString& schema = QString())
{
    QString u = QStringLiteral("postgresql://kx@/kx?host=%1").arg(socketFolder());
    if (!schema.isEmpty())
        u += QStringLiteral("&options=-csearch_path%3D") + schema;
    return u;
}

// A plain connection of the test itself to the server (not through the
// program's logic), to make and drop schemas and to act as another program.
class ServerConnection {
public:
    explicit ServerConnection(const QString& schema = QString())
        : m_name(QStringLiteral("test-server-%1").arg(counter().fetchAndAddRelaxed(1)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(socketFolder());
        db.setUserName(QStringLiteral("kx"));
        db.setDatabaseName(QStringLiteral("kx"));
        if (!schema.isEmpty())
            db.setConnectOptions(QStringLiteral("options=-csearch_path=") + schema);
        db.open();
    }
    ~ServerConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    static QAtomicInt& counter()
    {
        static QAtomicInt n;
        return n;
    }

private:
    QString m_name;
};

} // namespace TestDatabase

#define SKIP_WITHOUT_TEST_DATABASE()                                                                                   \
    do {                                                                                                               \
        if (const std::optional<QString> why = TestDatabase::unavailable())                                            \
            QSKIP(qPrintable(*why));                                                                                   \
    } while (false)

// The engine a test runs on, for the few cases that differ (a damaged file
// exists only for the file).
#define SKIP_ON_POSTGRESQL(why)                                                                                        \
    do {                                                                                                               \
        if (TestDatabase::onPostgreSql())                                                                              \
            QSKIP(why);                                                                                                \
    } while (false)

// A case that only the server has (a server that goes away).
#define SKIP_UNLESS_POSTGRESQL()                                                                                      \
    do {                                                                                                               \
        if (!TestDatabase::onPostgreSql())                                                                             \
            QSKIP("a case of the shared database only");                                                               \
    } while (false)

struct DatabaseFixture {
    QTemporaryDir dir;
    SilentInteraction ui;
    MeasurementDatabase data;
    DataCache cache;
    QString schema; // on PostgreSQL: the schema that holds this fixture's tables

    DatabaseFixture()
    {
        if (TestDatabase::onPostgreSql() && !TestDatabase::unavailable()) {
            schema = QStringLiteral("test_%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(TestDatabase::ServerConnection::counter().fetchAndAddRelaxed(1));
            TestDatabase::ServerConnection server;
            runStatement(server.db(), QStringLiteral("CREATE SCHEMA %1").arg(schema));
        }
    }
    ~DatabaseFixture()
    {
        data.close();
        if (!schema.isEmpty()) {
            TestDatabase::ServerConnection server;
            runStatement(server.db(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        }
    }

    static QDate day() { return QDate(2024, 5, 6); }

    bool open()
    {
        cache.setTodaySource(&DatabaseFixture::day);
        if (!dir.isValid())
            return false;
        const DatabaseOpenOutcome opened = data.open(path());
        if (!opened)
            qWarning("the test database did not open: %s", qPrintable(opened.engineText));
        return bool(opened);
    }
    // The file path, or the URL of this fixture's schema on the server.
    QString path() const
    {
        return schema.isEmpty() ? dir.filePath(QStringLiteral("KX.mdb")) : TestDatabase::url(schema);
    }

    // A file arriving from the instrument.
    void receive(const QString& name, const QByteArray& bytes = QByteArray("\x01\x00\x02", 3),
        const QString& explain = QString(), const QString& insId = QStringLiteral("U02012345678"))
    {
        cache.appendReceivedFile(bytes, name, explain, insId);
    }
    // Stores the current cache record, confirming the save dialog.
    SaveResult save()
    {
        return cache.saveCurrentRecord(data, [] { return true; });
    }
    // Receives and stores a file; returns its file number.
    int store(const QString& name, const QByteArray& bytes = QByteArray("\x01\x00\x02", 3),
        const QString& explain = QString())
    {
        receive(name, bytes, explain);
        save();
        return cache.current() ? cache.current()->fileId : 0;
    }

    int count(const QString& table, const QString& where = QString(), const QVariantList& values = {})
    {
        QString sql = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        const SqlOutcome r = runStatement(data.connection(), sql, values);
        return r.ok && !r.rows.isEmpty() ? r.rows.first().value(0).toInt() : -1;
    }
    // An analysis row pair (one group, one value) for a stored file.
    void addAnalysis(int fileId, const QString& partId = QStringLiteral("P1"))
    {
        runStatement(data.connection(),
            QStringLiteral("INSERT INTO \"tabZDHDData\" (\"PartID\", \"FileID\", \"GroupNo\") VALUES (?, ?, 1)"),
            { partId, fileId });
        runStatement(data.connection(), QStringLiteral("INSERT INTO \"tabZDHDValue\" VALUES (?, NULL, ?, 0, 1, 2, 3)"),
            { partId, fileId });
    }
};
