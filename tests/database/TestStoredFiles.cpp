// The database window's logic: recall, filter, sort and the two deletes.
#include "DatabaseFixture.h"

#include "config/Language.h"
#include "database/DatabaseMessages.h"
#include "database/StoredFileBrowser.h"

#include <QtTest>

using Ints = QList<int>;
using Msgs = QList<Msg>;

class TestStoredFiles : public QObject {
    Q_OBJECT

    // Four stored files, one of each kind, FileIDs 1 to 4 (the ATH one is 4),
    // each with analysis rows under its FileID, and analysis rows of a run
    // analysed before it was stored (FileID 0).
    static void fill(DatabaseFixture& f)
    {
        f.store(QStringLiteral("PARA.SET"));
        f.store(QStringLiteral("WAVE.WAV"));
        f.store(QStringLiteral("THICK.THK"));
        f.store(QStringLiteral("RUN.ATH"), "ath", QStringLiteral("P1"));
        for (int id : { 0, 1, 4 })
            f.addAnalysis(id);
    }
    static QStringList kinds(const StoredFileBrowser& b)
    {
        QStringList out;
        for (const StoredFileRow& r : b.rows())
            out << r.extension;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { SKIP_WITHOUT_TEST_DATABASE(); }

    // Recall appends the stored file to the cache as its current record; it
    // keeps its FileID and so does not count as unsaved.
    void recallAddsTheStoredFileToTheCache()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        fill(f);
        f.receive(QStringLiteral("NEW.WAV"));
        StoredFileBrowser b(f.data, f.cache, f.ui);
        b.open();
        QVERIFY(b.recall(1));
        QVERIFY(!b.isOpen());
        QCOMPARE(f.cache.count(), 6);
        QCOMPARE(f.cache.position(), 6);
        QCOMPARE(f.cache.unsavedCount(), 1);
        QCOMPARE(f.cache.current()->fileId, 2);
        QCOMPARE(f.cache.current()->fullName(), QStringLiteral("WAVE.WAV"));
    }

    void recallWithNothingListed_data()
    {
        QTest::addColumn<int>("filter");
        QTest::newRow("empty table") << int(FilterAll);
        QTest::newRow("filter matching nothing") << int(FilterThk);
    }
    void recallWithNothingListed()
    {
        QFETCH(int, filter);
        DatabaseFixture f;
        QVERIFY(f.open());
        if (filter != FilterAll)
            f.store(QStringLiteral("PARA.SET"));
        const int before = f.cache.count();
        StoredFileBrowser b(f.data, f.cache, f.ui);
        b.open();
        b.setFilter(filter);
        f.ui.messages.clear();
        QVERIFY(!b.recall(0));
        QCOMPARE(f.ui.messages, Msgs{ Msg::NothingToRecall });
        QCOMPARE(f.cache.count(), before);
    }

    void filterListsOneKindInFileIdOrder()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("B.WAV"));
        f.store(QStringLiteral("A.SET"));
        f.store(QStringLiteral("C.WAV"));
        f.store(QStringLiteral("A.WAV"));
        StoredFileBrowser b(f.data, f.cache, f.ui);
        b.open();
        b.setSort(SortByFileName);
        QCOMPARE(b.rows().first().baseName, QStringLiteral("A"));
        QCOMPARE(b.rows().at(1).baseName, QStringLiteral("A")); // ties keep FileID order
        QCOMPARE(b.rows().at(1).fileId, 4);
        b.setFilter(FilterWav);
        QCOMPARE(b.sort(), int(SortByFileId));
        Ints ids;
        for (const StoredFileRow& r : b.rows())
            ids << r.fileId;
        QCOMPARE(ids, (Ints{ 1, 3, 4 }));
        b.setSort(SortByFileExt);
        b.setFilter(FilterAll);
        QCOMPARE(kinds(b), (QStringList{ "WAV", "SET", "WAV", "WAV" }));
    }

    // Deleting one stored file: only an automatic-thickness file takes
    // analysis rows with it, and only its own.
    void deleteOne_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<QStringList>("kindsLeft");
        QTest::addColumn<Ints>("analysedFilesLeft");
        QTest::newRow("ATH file with its analysis") << 3 << true << QStringList{ "SET", "WAV", "THK" } << Ints{ 0, 1 };
        QTest::newRow("SET file keeps all analysis")
            << 0 << true << QStringList{ "WAV", "THK", "ATH" } << Ints{ 0, 1, 4 };
        QTest::newRow("No keeps everything")
            << 3 << false << QStringList{ "SET", "WAV", "THK", "ATH" } << Ints{ 0, 1, 4 };
    }
    void deleteOne()
    {
        QFETCH(int, row);
        QFETCH(bool, answerYes);
        QFETCH(Ints, analysedFilesLeft);
        DatabaseFixture f;
        QVERIFY(f.open());
        fill(f);
        StoredFileBrowser b(f.data, f.cache, f.ui);
        b.open();
        f.ui.answerYes = answerYes;
        QCOMPARE(b.deleteOne(row), answerYes);
        QCOMPARE(f.ui.texts, QStringList{ MessageTable(Msg::DeleteSelectedQuestion) });
        QTEST(kinds(b), "kindsLeft");
        Ints analysed;
        for (int id : { 0, 1, 4 }) {
            if (f.count(QStringLiteral("tabZDHDData"), QStringLiteral("\"FileID\" = ?"), { id }) == 1
                && f.count(QStringLiteral("tabZDHDValue"), QStringLiteral("\"FileID\" = ?"), { id }) == 1)
                analysed << id;
        }
        QCOMPARE(analysed, analysedFilesLeft);
    }

    // Saving the same record twice leaves two rows under one FileID. The
    // analysis belongs to the FileID, so it stays while either row remains.
    void analysisStaysWhileARowOfItsFileIdRemains()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        const int id = f.store(QStringLiteral("RUN.ATH"), "ath");
        QCOMPARE(f.data.storeFile(*f.cache.current(), id), id);
        f.addAnalysis(id);
        StoredFileBrowser b(f.data, f.cache, f.ui);
        b.open();
        QCOMPARE(b.rows().size(), 2);
        QVERIFY(b.deleteOne(1));
        QCOMPARE(f.count(QStringLiteral("tabGroup")), 1);
        QCOMPARE(f.count(QStringLiteral("tabZDHDData")), 1);
        QCOMPARE(f.count(QStringLiteral("tabZDHDValue")), 1);
        QVERIFY(b.deleteOne(0));
        QCOMPARE(f.count(QStringLiteral("tabGroup")), 0);
        QCOMPARE(f.count(QStringLiteral("tabZDHDData")), 0);
        QCOMPARE(f.count(QStringLiteral("tabZDHDValue")), 0);
    }

    void deleteOneWithNothingSelected()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        StoredFileBrowser b(f.data, f.cache, f.ui);
        b.open();
        QVERIFY(!b.deleteOne(-1));
        QCOMPARE(f.ui.messages, Msgs{ Msg::NothingToDelete });
        QVERIFY(f.ui.texts.isEmpty());
    }

    // Deleting all files of the filter's kind; with all kinds or automatic
    // thickness every analysis row goes, also those of unstored runs.
    void deleteAll_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("kindsLeft");
        QTest::addColumn<int>("analysisRowsLeft");
        QTest::addColumn<QString>("questionMiddle");
        QTest::newRow("all kinds") << int(FilterAll) << QStringList{} << 0 << " ";
        QTest::newRow("parameter sets") << int(FilterSet) << QStringList{ "WAV", "THK", "ATH" } << 3
                                        << QStringLiteral(" [%1(.SET)] ").arg(MessageTable(Msg::ParameterSets));
        QTest::newRow("A-scans") << int(FilterWav) << QStringList{ "SET", "THK", "ATH" } << 3
                                 << QStringLiteral("[%1(.WAV)] ").arg(MessageTable(Msg::AScans));
        QTest::newRow("automatic thickness")
            << int(FilterAth) << QStringList{ "SET", "WAV", "THK" } << 0
            << QStringLiteral(" [%1(.ATH)] ").arg(MessageTable(Msg::AutomaticThicknessFiles));
    }
    void deleteAll()
    {
        QFETCH(int, filter);
        QFETCH(QString, questionMiddle);
        DatabaseFixture f;
        QVERIFY(f.open());
        fill(f);
        StoredFileBrowser b(f.data, f.cache, f.ui);
        b.open();
        b.setFilter(filter);
        QVERIFY(b.deleteAll());
        QCOMPARE(f.ui.texts,
            QStringList{
                MessageTable(Msg::DeleteAllQuestionHead) + questionMiddle + MessageTable(Msg::DeleteAllQuestionTail) });
        b.setFilter(FilterAll);
        QTEST(kinds(b), "kindsLeft");
        QTEST(f.count(QStringLiteral("tabZDHDData")), "analysisRowsLeft");
        QTEST(f.count(QStringLiteral("tabZDHDValue")), "analysisRowsLeft");
    }
};

QTEST_GUILESS_MAIN(TestStoredFiles)
#include "TestStoredFiles.moc"
