// Where the measurement database lives: a file path, or a libpq URL of a
// shared PostgreSQL database, and the settings file's section that chooses it.
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "database/DatabaseLocation.h"

#include <QTemporaryDir>
#include <QtTest>

// Each slot checks DatabaseLocation only through parse, fromSettings, connectOptions, displayText
// and its public fields; by QtTest's rule, a slot named X_data supplies the rows that X runs once
// each.
class TestDatabaseLocation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows for the parse test: a plain path is read as a file with empty server fields and port 0,
    // and each URL gives the host, the port (0 when the URL names none), the database, the user,
    // the libpq options beyond those, and the text shown to the user.
    void textsAreReadAsFileOrUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("shown");
        QTest::newRow("file") << "/data/KX.mdb" << false << "" << 0 << "" << "" << "" << "/data/KX.mdb";
        QTest::newRow("host and port") << "postgresql://inspector@db.local:5433/kx" << true << "db.local" << 5433
                                       << "kx" << "inspector" << "" << "postgresql://inspector@db.local:5433/kx";
        // The host query parameter is percent-decoded into a socket folder, so "%20" comes back as
        // a space both in host and in the shown text.
        QTest::newRow("socket folder") << "postgresql://kx@/archive?host=/tmp/pg%20sock" << true << "/tmp/pg sock"
                                       << 0 << "archive" << "kx" << ""
                                       << "postgresql://kx@/archive?host=/tmp/pg sock";
        QTest::newRow("sslmode and more") << "postgres://u@h/n?sslmode=require&application_name=kx%20pc" << true
                                          << "h" << 0 << "n" << "u" << "sslmode=require application_name='kx pc'"
                                          << "postgresql://u@h/n?sslmode=require";
        // The password is kept for the connection and never shown.
        QTest::newRow("password") << "postgresql://u:secret@h/n" << true << "h" << 0 << "n" << "u" << ""
                                  << "postgresql://u@h/n";
    }
    void textsAreReadAsFileOrUrl()
    {
        QFETCH(QString, text);
        QFETCH(bool, postgres);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, name);
        QFETCH(QString, user);
        QFETCH(QString, options);
        QFETCH(QString, shown);
        // parse returns an empty optional when it refuses the text, so the QVERIFY stops the row
        // before any dereference.
        const std::optional<DatabaseLocation> l = DatabaseLocation::parse(text);
        QVERIFY(l);
        QCOMPARE(l->isPostgreSql(), postgres);
        QCOMPARE(l->host, host);
        QCOMPARE(l->port, port);
        QCOMPARE(l->databaseName, name);
        QCOMPARE(l->user, user);
        QCOMPARE(l->connectOptions(), options);
        QCOMPARE(l->displayText(), shown);
        // Only the password row holds "secret", so this extra check bites there alone.
        QVERIFY(!l->displayText().contains(QLatin1String("secret")));
    }

    // Each row is a URL that parse must refuse: a port that is not a number, a parameter name it
    // does not know, and a path with two segments.
    void unreadableUrlsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("port not a number") << "postgresql://u@h/n?port=x";
        QTest::newRow("unknown parameter") << "postgresql://u@h/n?bad%20key=1";
        QTest::newRow("name with a slash") << "postgresql://u@h/a/b";
    }
    void unreadableUrlsAreRefused()
    {
        QFETCH(QString, text);
        QString why;
        // The second argument receives the reason; a refusal that leaves the reason empty fails
        // the test too.
        QVERIFY(!DatabaseLocation::parse(text, &why));
        QVERIFY(!why.isEmpty());
    }

    // Without the section the file is used; the section names the server and
    // never a password.
    void settingsChooseTheEngine()
    {
        // One temporary folder serves as both user folders, so the settings written below go to a
        // fresh file that is removed when dir goes out of scope.
        QTemporaryDir dir;
        setUserFolders(dir.path(), dir.path());
        // With no Database section in the settings, the path passed in is returned as the file
        // location.
        QCOMPARE(DatabaseLocation::fromSettings(QStringLiteral("/x/KX.mdb")).filePath, QStringLiteral("/x/KX.mdb"));
        writeSetting(QStringLiteral("Database"), QStringLiteral("Driver"), QStringLiteral("PostgreSQL"));
        writeSetting(QStringLiteral("Database"), QStringLiteral("Host"), QStringLiteral("/run/postgresql"));
        writeSetting(QStringLiteral("Database"), QStringLiteral("Port"), QStringLiteral("5432"));
        writeSetting(QStringLiteral("Database"), QStringLiteral("Name"), QStringLiteral("kx"));
        writeSetting(QStringLiteral("Database"), QStringLiteral("User"), QStringLiteral("team"));
        const DatabaseLocation l = DatabaseLocation::fromSettings(QStringLiteral("/x/KX.mdb"));
        QVERIFY(l.isPostgreSql());
        // The socket folder given as Host moves into the host query parameter, so the authority
        // holds only the user and the port.
        QCOMPARE(l.displayText(), QStringLiteral("postgresql://team@:5432/kx?host=/run/postgresql"));
        QVERIFY(l.password.isEmpty());
    }
};

// GUI-less main: the tests create no widgets.
QTEST_GUILESS_MAIN(TestDatabaseLocation)
#include "TestDatabaseLocation.moc"
