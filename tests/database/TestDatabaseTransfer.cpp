// Moving an archive between databases and checking one: the database of the
// run's engine is copied into a file and back into a fresh database of the
// same engine, and every table reads alike at both ends.
#include "DatabaseFixture.h"

#include "database/DatabaseSchema.h"
#include "database/DatabaseTransfer.h"
#include "database/ThicknessWorkTables.h"

#include <QtTest>

class TestDatabaseTransfer : public QObject {
    Q_OBJECT

    // A little of everything the tables hold: blobs with every byte value,
    // texts with quotes and Chinese, nulls, yes/no values, numbers, a
    // column that numbers itself.
    static void fill(DatabaseFixture& f)
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        f.store(QStringLiteral("WELD.WAV"), all, QStringLiteral("焊缝 'A'"));
        f.store(QStringLiteral("EMPTY.SET"), QByteArray(""));
        AnalysisGroupRow g;
        g.partId = QStringLiteral("P1");
        g.fileId = 1;
        g.groupNumber = 1;
        g.period = 0.1;
        g.enabled = true;
        g.bytes = all;
        AnalysisValueRow v{ QStringLiteral("P1"), QDateTime(QDate(2024, 5, 6), QTime(8, 30)), 1, 1, 1.5, -2.25,
            12.345678901234 };
        QVERIFY(f.data.replaceAnalysis(1, { g }, { v }));
        FilterZone z;
        z.partId = QStringLiteral("P1");
        z.name = QStringLiteral("zone");
        z.thickness = 10.0; // the other three numbers stay null
        QVERIFY(f.data.insertZone(z));
        QVERIFY(ThicknessWorkTables(f.data).replace(
            { { 0, QStringLiteral("A1"), QStringLiteral("9.87"), QStringLiteral("n") } },
            { { 0, 0, QStringLiteral("B"), QStringLiteral("note") } }));
    }

    static QList<TableSummary> summary(DatabaseFixture& f)
    {
        QList<TableSummary> out;
        QString error;
        [&] { QVERIFY2(summariseTables(f.data.connection(), &out, &error), qPrintable(error)); }();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { SKIP_WITHOUT_TEST_DATABASE(); }

    void archiveTravelsToAFileAndBackUnchanged()
    {
        DatabaseFixture source;
        QVERIFY(source.open());
        fill(source);
        QTemporaryDir dir;
        MeasurementDatabase file;
        QVERIFY(file.open(dir.filePath(QStringLiteral("moved.mdb"))));
        QStringList progress;
        const CopyResult out = copyDatabase(source.data.connection(), file.connection(),
            [&progress](const QString& table, qint64 done, qint64 total) {
                progress << QStringLiteral("%1 %2/%3").arg(table).arg(done).arg(total);
            });
        QCOMPARE(out.outcome, CopyOutcome::Copied);
        QVERIFY(progress.contains(QStringLiteral("tabGroup 2/2")));

        DatabaseFixture back;
        QVERIFY(back.open());
        const CopyResult in = copyDatabase(file.connection(), back.data.connection());
        QCOMPARE(in.outcome, CopyOutcome::Copied);
        const QList<TableSummary> before = summary(source);
        QCOMPARE(summary(back), before);
        QCOMPARE(before.first().rows, 2);
        // The copied rows are the program's rows: they recall, and the next
        // save and note take numbers after them.
        QCOMPARE(back.data.recallFile(back.data.storedFiles().first().rowId)->note, QStringLiteral("焊缝 'A'"));
        QCOMPARE(back.store(QStringLiteral("NEXT.WAV")), 3);
        QVERIFY(ThicknessWorkTables(back.data).replace({}, { { 0, 0, QStringLiteral("C"), QStringLiteral("x") } }));
    }

    void copyIntoADatabaseWithRowsIsRefused()
    {
        DatabaseFixture source;
        QVERIFY(source.open());
        fill(source);
        DatabaseFixture target;
        QVERIFY(target.open());
        target.store(QStringLiteral("MINE.SET"));
        const CopyResult r = copyDatabase(source.data.connection(), target.data.connection());
        QCOMPARE(r.outcome, CopyOutcome::TargetNotEmpty);
        QCOMPARE(r.table, QStringLiteral("tabGroup"));
        QCOMPARE(target.count(QStringLiteral("tabGroup")), 1);
        QCOMPARE(target.count(QStringLiteral("tabZDHDValue")), 0);
    }

    void checkReportsLayoutRowsAndHalfWrittenRows()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        fill(f);
        DatabaseCheck check = checkDatabase(f.data.connection());
        QCOMPARE(check.layoutVersion, CurrentSchemaVersion);
        QCOMPARE(check.tables.size(), databaseTableNames().size());
        QCOMPARE(check.tables.first().rows, 2);
        QVERIFY2(check.problems.isEmpty(), qPrintable(check.problems.join(QLatin1Char('\n'))));

        runStatement(f.data.connection(), QStringLiteral(R"(INSERT INTO "tabGroup" ("FileID") VALUES (7))"));
        check = checkDatabase(f.data.connection());
        QCOMPARE(check.problems.size(), 1);
        QVERIFY(check.problems.first().startsWith(QLatin1String("1 stored files")));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseTransfer)
#include "TestDatabaseTransfer.moc"
