// The database window's logic: recall, filter, sort and the two deletes.
#include "DatabaseFixture.h"

#include "config/Language.h"
#include "database/DatabaseMessages.h"
#include "database/StoredFileBrowser.h"

#include <QtTest>

using Ints = QList<int>;
// Registers StoredFileColumn with Qt's type system so addColumn and QFETCH in listedByQuery can
// carry a sort column in each data row.
Q_DECLARE_METATYPE(StoredFileColumn)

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
        // Stored last, so the automatic-thickness file takes FileID 4, the number the delete tests
        // expect to lose its analysis.
        f.store(QStringLiteral("RUN.ATH"), "ath", QStringLiteral("P1"));
        // Analysis under FileID 0 (a run never stored), 1 (the SET file) and 4 (the ATH file). The
        // delete tests use this to tell which deletes remove which analysis rows.
        for (int id : { 0, 1, 4 })
            f.addAnalysis(id);
    }
    // Lists the extension of every row in the browser's current filter and order, so one
    // comparison checks both what is left and how it is sorted.
    static QStringList kinds(const StoredFileBrowser& b)
    {
        QStringList out;
        for (const StoredFileRow& r : b.allRows())
            out << r.extension;
        return out;
    }

    // Five stored files of several kinds, names, notes and days; the crawler
    // run's analysis names its workpiece and operator.
    static void fillForQueries(DatabaseFixture& f)
    {
        struct Stored {
            const char* name;
            const char* note;
            const char* date;
        };
        // ALPHA.SET is stored last (FileID 5) but dated earliest, so date order differs from
        // number order. BETA's and ALPHA.SET's notes hold the pattern characters % and _. GAMMA is
        // stamped 12:30 to test that an end day includes the whole day.
        const Stored files[] = { { "ALPHA.WAV", "Tank 3 weld", "2024-05-01 00:00:00" },
            { "BETA.SET", "100% done", "2024-05-06 00:00:00" }, { "GAMMA.THK", "", "2024-05-06 12:30:00" },
            { "RUN1.ATH", "T-7", "2024-06-01 00:00:00" }, { "ALPHA.SET", "a_b", "2024-04-30 00:00:00" } };
        for (const Stored& s : files) {
            const int id = f.store(QString::fromUtf8(s.name), "x", QString::fromUtf8(s.note));
            // Sets each row's save date to a fixed value so the date filters and the date sort
            // give the same result on every run.
            runStatement(f.data.connection(), QStringLiteral(R"(UPDATE "tabGroup" SET "Date_SaveToDB" = ? WHERE "FileID" = ?)"),
                { QString::fromLatin1(s.date), id });
        }
        // Gives the ATH run (FileID 4) a workpiece and an operator through an analysis row, so the
        // text search is seen to reach them there.
        runStatement(f.data.connection(),
            QStringLiteral(R"(INSERT INTO "tabZDHDData" ("PartID", "FileID", "GroupNo", "Operator") VALUES (?, 4, 1, ?))"),
            { QStringLiteral("T-7"), QStringLiteral("Wang Li") });
    }

private Q_SLOTS:
    void initTestCase() { SKIP_WITHOUT_TEST_DATABASE(); }

    // The list a query gives, in its order: the kind, a text found in the
    // name, note, workpiece or operator (a pattern's characters are plain
    // characters, quotes are values), a range of whole days, any column
    // either way with ties in file-number order.
    void listedByQuery_data()
    {
        using C = StoredFileColumn;
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<StoredFileColumn>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<Ints>("listed");
        const QDate none;
        const QDate may6(2024, 5, 6);
        QTest::newRow("everything") << "" << "" << none << none << C::FileNumber << false << Ints{ 1, 2, 3, 4, 5 };
        // Both ALPHA files tie on the name and keep number order, 1 before 5.
        QTest::newRow("by name") << "" << "" << none << none << C::FileName << false << Ints{ 1, 5, 2, 3, 4 };
        // Descending reverses ties as well: the two ALPHA files come 5 then 1.
        QTest::newRow("by name backwards") << "" << "" << none << none << C::FileName << true << Ints{ 4, 3, 2, 5, 1 };
        QTest::newRow("by date") << "" << "" << none << none << C::Date << false << Ints{ 5, 1, 2, 3, 4 };
        // ATH(4), then SET(2) and SET(5) in number order, then THK(3) and WAV(1).
        QTest::newRow("by kind") << "" << "" << none << none << C::Kind << false << Ints{ 4, 2, 5, 3, 1 };
        // Only FileID 4 has a workpiece, so it leads. The empty ties follow in reverse number
        // order.
        QTest::newRow("by workpiece backwards")
            << "" << "" << none << none << C::Workpiece << true << Ints{ 4, 5, 3, 2, 1 };
        QTest::newRow("one kind") << "SET" << "" << none << none << C::FileName << false << Ints{ 5, 2 };
        QTest::newRow("name in any case") << "" << "alpha" << none << none << C::FileNumber << false << Ints{ 1, 5 };
        QTest::newRow("description") << "" << "weld" << none << none << C::FileNumber << false << Ints{ 1 };
        // Only BETA's note "100% done" holds a percent sign. If it were a wildcard, every file
        // would match.
        QTest::newRow("percent is a character") << "" << "%" << none << none << C::FileNumber << false << Ints{ 2 };
        // Only ALPHA.SET's note "a_b" holds an underscore.
        QTest::newRow("underscore is a character")
            << "" << "_" << none << none << C::FileNumber << false << Ints{ 5 };
        QTest::newRow("operator of the run") << "" << "wang" << none << none << C::FileNumber << false << Ints{ 4 };
        QTest::newRow("workpiece of the run") << "" << "t-7" << none << none << C::FileNumber << false << Ints{ 4 };
        // The quote is bound as a value, so the query runs and matches nothing instead of failing.
        QTest::newRow("a quote is a value") << "" << "O'B" << none << none << C::FileNumber << false << Ints{};
        QTest::newRow("from a day") << "" << "" << may6 << none << C::FileNumber << false << Ints{ 2, 3, 4 };
        // GAMMA, saved at 12:30 on the end day, is still listed.
        QTest::newRow("up to a day, all of it")
            << "" << "" << none << may6 << C::FileNumber << false << Ints{ 1, 2, 3, 5 };
        QTest::newRow("one day") << "" << "" << may6 << may6 << C::FileNumber << false << Ints{ 2, 3 };
        // SET files with an "a" in them saved between April 1 and May 6: BETA (May 6) and
        // ALPHA.SET (April 30), newest first.
        QTest::newRow("all together") << "SET" << "a" << QDate(2024, 4, 1) << may6 << C::Date << true << Ints{ 2, 5 };
    }
    void listedByQuery()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        fillForQueries(f);
        StoredFileQuery query;
        QFETCH(QString, kind);
        query.kind = kind;
        QFETCH(QString, text);
        query.text = text;
        QFETCH(QDate, from);
        query.from = from;
        QFETCH(QDate, to);
        query.to = to;
        QFETCH(StoredFileColumn, column);
        query.sortColumn = column;
        QFETCH(bool, descending);
        query.descending = descending;
        QFETCH(Ints, listed);
        Ints ids;
        // Offset 0 and count -1 read the whole list in one call. The count query must then agree
        // with its length.
        for (const StoredFileRow& r : f.data.storedFilesPage(query, 0, -1))
            ids << r.fileId;
        QCOMPARE(ids, listed);
        QCOMPARE(f.data.countStoredFiles(query), listed.size());
    }

    // The browser reads the list a page at a time: any row of a long list,
    // in either order, is the one the whole list holds at that place.
    void pagesMakeTheWholeList()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        // Two full pages and a partial third, so reads must cross page boundaries.
        constexpr int Files = 2 * StoredFileBrowser::PageSize + 50;
        CachedFile file;
        file.extension = QStringLiteral("WAV");
        for (int i = 1; i <= Files; ++i) {
            file.baseName = QStringLiteral("F%1").arg(i);
            // Storing with number i is expected to return i, so FileIDs run from 1 to Files.
            QCOMPARE(f.data.storeFile(file, i), i);
        }
        StoredFileBrowser b(f.data, f.cache);
        b.open();
        QCOMPARE(b.rowCount(), Files);
        b.setSortColumn(StoredFileColumn::FileNumber, true);
        // Reads the first row, both sides of the first page boundary and the last row, then row 1,
        // which is back on an earlier page. In descending order, row r holds FileID Files - r.
        for (const int row : { 0, StoredFileBrowser::PageSize - 1, StoredFileBrowser::PageSize, Files - 1, 1 })
            QCOMPARE(b.row(row).fileId, Files - row);
        // A row past the end comes back as an empty row with FileID 0.
        QCOMPARE(b.row(Files).fileId, 0); // not listed
        b.setSearch(QStringLiteral("F1"), {}, {});
        QCOMPARE(b.rowCount(), 111); // F1, F10..F19, F100..F199
        // The descending order set before still holds after the search, so the highest matching
        // number comes first.
        QCOMPARE(b.row(0).baseName, QStringLiteral("F199"));
    }

    // Recall appends the stored file to the cache as its current record; it
    // keeps its FileID and so does not count as unsaved.
    void recallAddsTheStoredFileToTheCache()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        fill(f);
        f.receive(QStringLiteral("NEW.WAV"));
        StoredFileBrowser b(f.data, f.cache);
        b.open();
        // Row 1 in the default number order is FileID 2, WAVE.WAV.
        QCOMPARE(b.recall(1), RecallStatus::Recalled);
        QVERIFY(!b.isOpen());
        // The four files stored by fill, plus NEW.WAV, plus the recalled copy.
        QCOMPARE(f.cache.count(), 6);
        // The position equals the count, so the recalled record is the last one and the current
        // one.
        QCOMPARE(f.cache.position(), 6);
        // Only NEW.WAV is unsaved; the recalled record already has its FileID.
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
        // Only the filter case stores a file, so the other case really has an empty table.
        if (filter != FilterAll)
            f.store(QStringLiteral("PARA.SET"));
        const int before = f.cache.count();
        StoredFileBrowser b(f.data, f.cache);
        b.open();
        b.setFilter(filter);
        QCOMPARE(b.recall(0), RecallStatus::NothingChosen);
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
        StoredFileBrowser b(f.data, f.cache);
        b.open();
        b.setSort(SortByFileName);
        QCOMPARE(b.row(0).baseName, QStringLiteral("A"));
        // The two files named A tie. A.SET (FileID 2) comes before A.WAV (FileID 4).
        QCOMPARE(b.row(1).baseName, QStringLiteral("A")); // ties keep FileID order
        QCOMPARE(b.row(1).fileId, 4);
        b.setFilter(FilterWav);
        // Changing the filter resets the sort to FileID order.
        QCOMPARE(b.sort(), int(SortByFileId));
        Ints ids;
        for (const StoredFileRow& r : b.allRows())
            ids << r.fileId;
        QCOMPARE(ids, (Ints{ 1, 3, 4 }));
        b.setSort(SortByFileExt);
        b.setFilter(FilterAll);
        // The sort by extension set just before is reset again by the filter change, so the kinds
        // appear in FileID order: B, A, C, A.
        QCOMPARE(kinds(b), (QStringList{ "WAV", "SET", "WAV", "WAV" }));
    }

    // Deleting one stored file: only an automatic-thickness file takes
    // analysis rows with it, and only its own.
    void deleteOne_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("kindsLeft");
        QTest::addColumn<Ints>("analysedFilesLeft");
        // In the default order, row 3 is the ATH file, FileID 4. Only its analysis goes; runs 0
        // and 1 keep theirs.
        QTest::newRow("ATH file with its analysis") << 3 << QStringList{ "SET", "WAV", "THK" } << Ints{ 0, 1 };
        // Row 0 is the SET file, FileID 1. Its own analysis stays because only ATH deletes take
        // analysis rows.
        QTest::newRow("SET file keeps all analysis") << 0 << QStringList{ "WAV", "THK", "ATH" } << Ints{ 0, 1, 4 };
    }
    void deleteOne()
    {
        QFETCH(int, row);
        QFETCH(Ints, analysedFilesLeft);
        DatabaseFixture f;
        QVERIFY(f.open());
        fill(f);
        StoredFileBrowser b(f.data, f.cache);
        b.open();
        QVERIFY(b.deleteOne(row));
        QTEST(kinds(b), "kindsLeft");
        Ints analysed;
        for (int id : { 0, 1, 4 }) {
            // A file counts as analysed only while both its data row and its value row remain.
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
        // Stores the same record again under the same number, so tabGroup holds two rows with that
        // FileID.
        QCOMPARE(f.data.storeFile(*f.cache.current(), id), id);
        f.addAnalysis(id);
        StoredFileBrowser b(f.data, f.cache);
        b.open();
        QCOMPARE(b.rowCount(), 2);
        // One row of the FileID remains, so the analysis rows are kept.
        QVERIFY(b.deleteOne(1));
        QCOMPARE(f.count(QStringLiteral("tabGroup")), 1);
        QCOMPARE(f.count(QStringLiteral("tabZDHDData")), 1);
        QCOMPARE(f.count(QStringLiteral("tabZDHDValue")), 1);
        // The last row of the FileID goes, and its analysis rows go with it.
        QVERIFY(b.deleteOne(0));
        QCOMPARE(f.count(QStringLiteral("tabGroup")), 0);
        QCOMPARE(f.count(QStringLiteral("tabZDHDData")), 0);
        QCOMPARE(f.count(QStringLiteral("tabZDHDValue")), 0);
    }

    void deleteOneWithNothingSelected()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        StoredFileBrowser b(f.data, f.cache);
        b.open();
        // -1 stands for no row selected. The delete is refused before anything runs.
        const StoreOutcome deleted = b.deleteOne(-1);
        QCOMPARE(deleted.status, StoreStatus::NothingChosen);
        QCOMPARE(refusalText(deleted).message(), std::optional<Msg>(Msg::NothingToDelete));
        QCOMPARE(refusalCaption(deleted), Msg::DeleteCaption);
    }

    // Deleting all files of the filter's kind; with all kinds or automatic
    // thickness every analysis row goes, also those of unstored runs.
    void deleteAll_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("kindsLeft");
        QTest::addColumn<int>("analysisRowsLeft");
        QTest::addColumn<QString>("questionMiddle");
        // An empty table and a plain space in the middle of the question: with all kinds, no kind
        // is named.
        QTest::newRow("all kinds") << int(FilterAll) << QStringList{} << 0 << " ";
        // Three analysis rows stay (FileIDs 0, 1 and 4), even FileID 1's, which belongs to the
        // deleted SET file.
        QTest::newRow("parameter sets") << int(FilterSet) << QStringList{ "WAV", "THK", "ATH" } << 3
                                        << QStringLiteral(" [%1(.SET)] ").arg(MessageTable(Msg::ParameterSets));
        QTest::newRow("A-scans") << int(FilterWav) << QStringList{ "SET", "THK", "ATH" } << 3
                                 << QStringLiteral("[%1(.WAV)] ").arg(MessageTable(Msg::AScans));
        // Deleting the ATH files clears every analysis row, including those of FileID 0 and of the
        // SET file.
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
        StoredFileBrowser b(f.data, f.cache);
        b.open();
        b.setFilter(filter);
        QCOMPARE(b.deleteAllQuestion().toString(),
            MessageTable(Msg::DeleteAllQuestionHead) + questionMiddle + MessageTable(Msg::DeleteAllQuestionTail));
        QVERIFY(b.deleteAll());
        // Switches back to all kinds so that kinds lists every file still stored.
        b.setFilter(FilterAll);
        QTEST(kinds(b), "kindsLeft");
        QTEST(f.count(QStringLiteral("tabZDHDData")), "analysisRowsLeft");
        QTEST(f.count(QStringLiteral("tabZDHDValue")), "analysisRowsLeft");
    }
};

// QTEST_GUILESS_MAIN supplies main without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestStoredFiles)
#include "TestStoredFiles.moc"
