// Opening the database file, the scratch statement, and a second program
// working on the same file.
#include "DatabaseFixture.h"

#include "database/AnalysisTables.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/SqlDialect.h"
#include "database/FilterZoneStore.h"
#include "database/StoredFileBrowser.h"
#include "database/WorkpieceStore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <functional>
#include <future>
#include <thread>
#include <vector>

// One write of the database logic, true when it reports success.
using DatabaseWrite = std::function<bool(DatabaseFixture&)>;
Q_DECLARE_METATYPE(DatabaseWrite)

class TestMeasurementDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SKIP_WITHOUT_TEST_DATABASE(); }

    void missingFileIsCreatedAndKeptAcrossRuns()
    {
        DatabaseFixture where;
        const QString path = where.path();
        {
            MeasurementDatabase data;
            const DatabaseOpenOutcome opened = data.open(path);
            QVERIFY(opened);
            QVERIFY(opened.engineText.isEmpty());
            for (const QString& table : databaseTableNames())
                QCOMPARE(
                    data.runSql(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table), RunMode::Open).size(), 1);
            DataCache cache;
            cache.appendReceivedFile("abc", QStringLiteral("F1.SET"), QString(), QString());
            QCOMPARE(cache.saveCurrentRecord(data, {}), SaveResult::Saved);
        }
        MeasurementDatabase data;
        QVERIFY(data.open(path));
        QCOMPARE(data.runSql(QStringLiteral("SELECT \"FileName\" FROM \"tabGroup\""), RunMode::Open).first().value(0),
            QVariant(QStringLiteral("F1")));
    }

    // A file that is not a database, or cannot be opened: the engine's text
    // and the path are reported for the error box and the program goes on. Files still arrive in the cache and can
    // be seen; storing them fails with message 42.
    void unusableFileIsReportedAndTheCacheStillWorks_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("missingDirectory");
        QTest::addColumn<QString>("engineText");
        QTest::newRow("damaged") << QByteArray(4096, '\x5A') << false << "file is not a database";
        QTest::newRow("folder missing") << QByteArray() << true << "unable to open database";
    }
    void unusableFileIsReportedAndTheCacheStillWorks()
    {
        SKIP_ON_POSTGRESQL("a property of the database file");
        QFETCH(QByteArray, content);
        QFETCH(bool, missingDirectory);
        QFETCH(QString, engineText);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("KX.mdb"));
        if (missingDirectory) {
            path = dir.filePath(QStringLiteral("gone/KX.mdb"));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        MeasurementDatabase data;
        const DatabaseOpenOutcome opened = data.open(path);
        QVERIFY(!opened);
        QVERIFY2(opened.engineText.contains(engineText, Qt::CaseInsensitive), qPrintable(opened.engineText));
        QCOMPARE(openFailureText(opened), opened.engineText + QLatin1Char('\n') + path);

        DataCache cache;
        QVERIFY(cache.appendReceivedFile("abc", QStringLiteral("F1.WAV"), QString(), QString()));
        QCOMPARE(cache.currentRecordToShow()->bytes, QByteArray("abc"));
        QCOMPARE(cache.saveCurrentRecord(data, [] { return true; }), SaveResult::Failed);
        QCOMPARE(saveResultText(SaveResult::Failed).message(), std::optional<Msg>(Msg::SaveFailed));
        QCOMPARE(cache.unsavedCount(), 1);
        QVERIFY(data.runSql(QStringLiteral("SELECT 1"), RunMode::Open).isEmpty());
    }

    void runSqlBindsValuesAndSwallowsErrors()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        const QString text = QStringLiteral("a'b\"c%_ -- 测");
        f.data.runSql(QStringLiteral("INSERT INTO \"tabPartFilter\" (\"PartID\", \"Index\") VALUES (?, ?)"),
            RunMode::Execute, { text, 1 });
        QVERIFY(f.data.lastSqlError().isEmpty());
        const QList<QSqlRecord> rows = f.data.runSql(
            QStringLiteral("SELECT \"Index\" FROM \"tabPartFilter\" WHERE \"PartID\" = ?"), RunMode::Open, { text });
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("Index")).toInt(), 1);
        // Execute mode yields no rows; a failing statement yields none and tells nobody.
        QVERIFY(f.data.runSql(QStringLiteral("SELECT 1"), RunMode::Execute).isEmpty());
        QVERIFY(f.data.runSql(QStringLiteral("SELEKT nonsense"), RunMode::Open).isEmpty());
        QVERIFY(!f.data.lastSqlError().isEmpty());
    }

    // The analysis tables keep the file number in 16 bits.
    void analysisOfFileNumbersBeyond16Bits_data()
    {
        QTest::addColumn<int>("fileId");
        QTest::addColumn<bool>("stored");
        QTest::newRow("32767") << 32767 << true;
        QTest::newRow("32768") << 32768 << false;
    }
    void analysisOfFileNumbersBeyond16Bits()
    {
        QFETCH(int, fileId);
        QFETCH(bool, stored);
        DatabaseFixture f;
        QVERIFY(f.open());
        AnalysisTables tables(f.data);
        AnalysisGroupRow g;
        g.fileId = fileId;
        g.groupNumber = 1;
        g.bytes = QByteArray("\x10\x00\x00\x00", 4);
        AnalysisValueRow v;
        v.fileId = fileId;
        v.thickness = 12.34;
        QCOMPARE(tables.replace(fileId, { g }, { v }), stored);
        QCOMPARE(tables.groups(fileId).size(), stored ? 1 : 0);
        QCOMPARE(tables.values(fileId).size(), stored ? 1 : 0);
    }

    // A file whose workpiece table was made with one column too many: the
    // positional insert is refused and the user sees the engine's text.
    void positionalInsertNeedsTheExactColumns()
    {
        SKIP_ON_POSTGRESQL("the table is made in a file by hand");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("KX.mdb"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QStringList cols = databaseColumnNames(QStringLiteral("tabPartInfo"));
            cols << QStringLiteral("Extra");
            QSqlQuery q(db);
            const QString columns = cols.join(QStringLiteral("\", \""));
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE \"tabPartInfo\" (\"%1\")").arg(columns)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
        MeasurementDatabase data;
        QVERIFY(data.open(path));
        WorkpieceStore store(data);
        WorkpieceRecord r;
        r[WorkpieceField::Number] = QStringLiteral("T1");
        r[WorkpieceField::Name] = QStringLiteral("Tank");
        r[WorkpieceField::Diameter] = QStringLiteral("1000");
        r[WorkpieceField::Height] = QStringLiteral("2000");
        const StoreOutcome saved = store.save(WorkpieceEditMode::Add, r);
        QCOMPARE(saved.status, StoreStatus::EngineFailed);
        QVERIFY(!saved.engineText.isEmpty());
        QVERIFY(store.list().isEmpty());
    }

    // Another program holds the file's write lock for a moment: storing waits
    // for it instead of failing, and takes the number after the other's file.
    // Every write runs inside its transaction or not at all. The transaction
    // cannot begin here because one is already open on the connection; had
    // the statements run anyway, committing that outer transaction would
    // keep changes the user was told had failed.
    void writesNeverRunWithoutTheirTransaction_data()
    {
        using Write = DatabaseWrite;
        QTest::addColumn<Write>("write");
        QTest::newRow("store a file") << Write([](DatabaseFixture& f) {
            f.receive(QStringLiteral("NEW.WAV"));
            return f.save() == SaveResult::Saved;
        });
        QTest::newRow("delete one stored file") << Write([](DatabaseFixture& f) {
            StoredFileBrowser b(f.data, f.cache);
            b.open();
            return b.deleteOne(0).ok();
        });
        QTest::newRow("delete all stored files") << Write([](DatabaseFixture& f) {
            StoredFileBrowser b(f.data, f.cache);
            b.open();
            return b.deleteAll().ok();
        });
        QTest::newRow("add a workpiece") << Write([](DatabaseFixture& f) {
            WorkpieceRecord r;
            for (int i = 0; i < WorkpieceField::Count; ++i)
                r[i] = QStringLiteral("9");
            return WorkpieceStore(f.data).save(WorkpieceEditMode::Add, r).ok();
        });
        QTest::newRow("change a workpiece") << Write([](DatabaseFixture& f) {
            WorkpieceRecord r = *WorkpieceStore(f.data).find(QStringLiteral("P1"));
            r[WorkpieceField::Name] = QStringLiteral("changed");
            return WorkpieceStore(f.data).save(WorkpieceEditMode::Change, r).ok();
        });
        QTest::newRow("remove a workpiece")
            << Write([](DatabaseFixture& f) { return WorkpieceStore(f.data).remove(QStringLiteral("P1")).ok(); });
        QTest::newRow("insert a filter zone") << Write([](DatabaseFixture& f) {
            FilterZone z;
            z.partId = QStringLiteral("P1");
            z.name = QStringLiteral("zone");
            return FilterZoneStore(f.data).insert(z).ok();
        });
        QTest::newRow("replace an analysis")
            << Write([](DatabaseFixture& f) { return AnalysisTables(f.data).replace(1, {}, {}); });
    }
    void writesNeverRunWithoutTheirTransaction()
    {
        QFETCH(DatabaseWrite, write);
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("RUN.ATH"));
        f.addAnalysis(1);
        WorkpieceRecord part;
        part[WorkpieceField::Number] = QStringLiteral("P1");
        part[WorkpieceField::Name] = QStringLiteral("tank");
        part[WorkpieceField::Diameter] = QStringLiteral("1");
        part[WorkpieceField::Height] = QStringLiteral("1");
        QVERIFY(WorkpieceStore(f.data).save(WorkpieceEditMode::Add, part));
        auto snapshot = [&f] {
            QList<int> counts;
            for (const QString& table : databaseTableNames())
                counts << f.count(table);
            counts << f.count(QStringLiteral("tabPartInfo"), QStringLiteral("\"PartName\" = 'tank'"));
            return counts;
        };
        const QList<int> before = snapshot();

        QVERIFY(runStatement(f.data.connection(), QStringLiteral("BEGIN")).ok);
        QVERIFY(!write(f));
        QVERIFY(runStatement(f.data.connection(), QStringLiteral("COMMIT")).ok);
        QCOMPARE(snapshot(), before);
    }

    void secondProgramHoldingTheFileIsWaitedFor()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("F1.SET"));
        std::promise<void> locked;
        std::thread other([&f, &locked] {
            // Another program: its own connection, its own write transaction.
            MeasurementDatabase program;
            program.open(f.path());
            const QSqlDatabase db = program.connection();
            for (const QString& statement : SqlDialect::of(db).beginWrite)
                runStatement(db, statement);
            runStatement(db, QStringLiteral("INSERT INTO \"tabGroup\" (\"FileID\", \"FileExt\") VALUES (2, 'SET')"));
            locked.set_value();
            QThread::msleep(150);
            runStatement(db, QStringLiteral("COMMIT"));
        });
        locked.get_future().wait();
        f.receive(QStringLiteral("F3.WAV"));
        const SaveResult result = f.save();
        other.join();
        QCOMPARE(result, SaveResult::Saved);
        QCOMPARE(f.cache.current()->fileId, 3);
    }

    // Several programs saving at the same moment, each with its own
    // connection: every file is stored, and no two under one number.
    void programsSavingAtOnceGetDistinctNumbers()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        constexpr int Programs = 4;
        constexpr int FilesEach = 25;
        std::vector<std::future<QString>> results;
        for (int p = 0; p < Programs; ++p) {
            results.push_back(std::async(std::launch::async, [path = f.path(), p] {
                MeasurementDatabase program;
                if (const DatabaseOpenOutcome opened = program.open(path); !opened)
                    return opened.engineText;
                for (int i = 0; i < FilesEach; ++i) {
                    CachedFile file;
                    file.baseName = QStringLiteral("P%1F%2").arg(p).arg(i);
                    file.extension = QStringLiteral("WAV");
                    file.bytes = file.baseName.toLatin1();
                    QString error;
                    if (program.storeFile(file, 0, &error) == 0)
                        return error;
                }
                return QString();
            }));
        }
        for (auto& r : results)
            QCOMPARE(r.get(), QString());
        QCOMPARE(f.count(QStringLiteral("tabGroup")), Programs * FilesEach);
        const SqlOutcome distinct
            = runStatement(f.data.connection(), QStringLiteral("SELECT count(DISTINCT \"FileID\"), MAX(\"FileID\") FROM \"tabGroup\""));
        QCOMPARE(distinct.rows.first().value(0).toInt(), Programs * FilesEach);
        QCOMPARE(distinct.rows.first().value(1).toInt(), Programs * FilesEach);
    }

    // The layout version: recorded in a new database, kept on reopening, and
    // a database of a newer program is refused rather than written.
    void layoutVersionIsRecordedAndANewerOneRefused()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        QCOMPARE(schemaVersion(f.data.connection()), CurrentSchemaVersion);
        runStatement(f.data.connection(), QStringLiteral("DELETE FROM \"tabSchemaVersion\""));
        f.data.close();
        // A database without the record is one of the first layout.
        QVERIFY(f.data.open(f.path()));
        QCOMPARE(schemaVersion(f.data.connection()), 1);
        f.store(QStringLiteral("KEPT.SET"));
        runStatement(f.data.connection(), QStringLiteral("UPDATE \"tabSchemaVersion\" SET \"Version\" = ?"),
            { CurrentSchemaVersion + 1 });
        f.data.close();
        const DatabaseOpenOutcome refused = f.data.open(f.path());
        QVERIFY(!refused);
        QVERIFY2(refused.engineText.contains(QLatin1String("newer program")), qPrintable(refused.engineText));
    }

    // Two programs add a workpiece of the same number at once: both looked
    // and found none, the second write is refused under the write lock and
    // its user is told the number exists.
    void workpieceNumberAddedTwiceIsStoredOnce()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        WorkpieceRecord r;
        for (int i = 0; i < WorkpieceField::Count; ++i)
            r[i] = QStringLiteral("1");
        QVERIFY(f.data.writeWorkpiece(r, false));
        WorkpieceRecord second = r;
        second[WorkpieceField::Name] = QStringLiteral("other");
        QVERIFY(!f.data.writeWorkpiece(second, false));
        QCOMPARE(f.data.workpieces().size(), 1);
        QCOMPARE(f.data.workpiece(QStringLiteral("1"))->fields, r.fields);
    }

    // The server goes away while the program runs (here: it ends this
    // program's session): the save is reported as failed, the file stays
    // unsaved in the cache, and the cache goes on working.
    void serverGoneDuringASaveKeepsTheFileInTheCache()
    {
        SKIP_UNLESS_POSTGRESQL();
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("KEPT.SET"));
        const SqlOutcome pid = runStatement(f.data.connection(), QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(pid.ok);
        TestDatabase::ServerConnection server;
        QVERIFY(runStatement(server.db(), QStringLiteral("SELECT pg_terminate_backend(?)"),
            { pid.rows.first().value(0) })
                    .ok);
        f.receive(QStringLiteral("LOST.WAV"));
        QCOMPARE(f.save(), SaveResult::Failed);
        QCOMPARE(f.cache.unsavedCount(), 1);
        QCOMPARE(f.cache.current()->baseName, QStringLiteral("LOST"));
        f.receive(QStringLiteral("NEXT.WAV"));
        QCOMPARE(f.cache.unsavedCount(), 2);
        // Nothing half-written reached the server.
        TestDatabase::ServerConnection look(f.schema);
        QCOMPARE(runStatement(look.db(), QStringLiteral("SELECT count(*) FROM \"tabGroup\"")).rows.first().value(0).toInt(),
            1);
    }

    // A shared database that cannot be reached: the reason is shown and the
    // cache goes on working; nothing is written anywhere else.
    void unreachableServerIsReported()
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            QSKIP("Qt's QPSQL driver is not installed");
        QTemporaryDir dir;
        MeasurementDatabase data;
        const DatabaseOpenOutcome opened
            = data.open(QStringLiteral("postgresql://kx@/kx?host=%1&connect_timeout=2").arg(dir.path()));
        QVERIFY(!opened);
        const QString told = openFailureText(opened);
        QVERIFY2(told.contains(dir.path()), qPrintable(told));
        QVERIFY(!data.isConnected());
        DataCache cache;
        QVERIFY(cache.appendReceivedFile("abc", QStringLiteral("F1.WAV"), QString(), QString()));
        QCOMPARE(cache.saveCurrentRecord(data, [] { return true; }), SaveResult::Failed);
        QCOMPARE(cache.unsavedCount(), 1);
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMeasurementDatabase)
#include "TestMeasurementDatabase.moc"
