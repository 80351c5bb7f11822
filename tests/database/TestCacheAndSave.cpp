// The data cache, the navigator's counters and storing a cache record.
#include "DatabaseFixture.h"

#include "config/Language.h"
#include "database/DatabaseMessages.h"
#include "database/StoredFileBrowser.h"

#include <QtTest>

using Ints = QList<int>;
using Msgs = QList<Msg>;
// Registering these enums with the meta-type system lets them be used as QTest data columns, as
// QList<NavigatorButton> and as SaveResult.
Q_DECLARE_METATYPE(NavigatorButton)
Q_DECLARE_METATYPE(SaveResult)

class TestCacheAndSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A QSKIP in initTestCase skips every test of the class. A PostgreSQL run without a server is
    // therefore reported as skipped, not failed.
    void initTestCase() { SKIP_WITHOUT_TEST_DATABASE(); }

    // The name is split at the dot into base name and extension. The file number stays 0 until the
    // record is stored. The saved date is the fixture's fixed day at midnight, because open() set
    // the cache's today source. The new record is counted as unsaved.
    void arrivingFileIsSplitAndDated()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        QVERIFY(f.cache.appendReceivedFile(
            "abc", QStringLiteral("FILE12.WAV"), QStringLiteral("罐体"), QStringLiteral("U02012345678")));
        const CachedFile* rec = f.cache.current();
        QVERIFY(rec);
        QCOMPARE(rec->baseName, QStringLiteral("FILE12"));
        QCOMPARE(rec->extension, QStringLiteral("WAV"));
        QCOMPARE(rec->fileId, 0);
        QCOMPARE(rec->savedDate, QDateTime(DatabaseFixture::day(), QTime(0, 0)));
        QCOMPARE(rec->instrumentId, QStringLiteral("U02012345678"));
        QCOMPARE(f.cache.position(), 1);
        QCOMPARE(f.cache.count(), 1);
        QCOMPARE(f.cache.unsavedCount(), 1);
    }

    // Three files in the cache, the third on screen; the buttons pressed and
    // the counters and file shown after the last press.
    void navigator_data()
    {
        QTest::addColumn<QList<NavigatorButton>>("presses");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        using B = NavigatorButton;
        QTest::newRow("next at the last changes nothing") << QList<B>{ B::Next } << 3 << "F3.SET";
        QTest::newRow("first") << QList<B>{ B::First } << 1 << "F1.SET";
        QTest::newRow("prior at the first changes nothing") << QList<B>{ B::First, B::Prior } << 1 << "F1.SET";
        QTest::newRow("prior then next") << QList<B>{ B::Prior, B::Prior, B::Next } << 2 << "F2.SET";
        QTest::newRow("last") << QList<B>{ B::First, B::Last } << 3 << "F3.SET";
    }
    // Only the file returned by the last press is checked. Every row presses at least once, so
    // shown is always set.
    void navigator()
    {
        QFETCH(QList<NavigatorButton>, presses);
        DatabaseFixture f;
        QVERIFY(f.open());
        for (const char* name : { "F1.SET", "F2.SET", "F3.SET" })
            f.receive(QString::fromLatin1(name));
        std::optional<ShownFile> shown;
        for (NavigatorButton b : presses)
            shown = f.cache.move(b);
        QVERIFY(shown);
        QTEST(shown->fileName, "shown");
        QTEST(f.cache.position(), "position");
        QCOMPARE(f.cache.count(), 3);
    }

    // A file read from disk while the user has stepped back: the new record is
    // the one on screen, and the position counter says so.
    void arrivalAfterSteppingBackPointsAtTheNewFile()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        f.receive(QStringLiteral("F1.SET"));
        f.receive(QStringLiteral("F2.SET"));
        f.cache.move(NavigatorButton::First);
        f.receive(QStringLiteral("F3.WAV"));
        QCOMPARE(f.cache.position(), 3);
        QCOMPARE(f.cache.count(), 3);
        QCOMPARE(f.cache.currentRecordToShow()->fileName, QStringLiteral("F3.WAV"));
    }

    // Emptying clears the counters and the record numbering, so the next file received gets id 1
    // again.
    void emptyingStartsAgain()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        f.receive(QStringLiteral("F1.SET"));
        f.receive(QStringLiteral("F2.SET"));
        f.cache.empty();
        QCOMPARE(f.cache.position(), 0);
        QCOMPARE(f.cache.count(), 0);
        QCOMPARE(f.cache.unsavedCount(), 0);
        // An emptied cache leaves the navigator without a record to show.
        QVERIFY(!f.cache.move(NavigatorButton::First));
        f.receive(QStringLiteral("F3.SET"));
        QCOMPARE(f.cache.count(), 1);
        QCOMPARE(f.cache.current()->id, 1);
    }

    // FileIDs given to new files: `stored` files saved, then the listed
    // FileIDs deleted; the next new file's number.
    void nextFileId_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<Ints>("deleted");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table gives 1") << 0 << Ints{} << 1;
        QTest::newRow("then 2") << 1 << Ints{} << 2;
        QTest::newRow("deleting below the largest changes nothing") << 3 << Ints{ 1, 2 } << 4;
        QTest::newRow("deleting the largest reuses its number") << 3 << Ints{ 3 } << 3;
        QTest::newRow("deleting every file starts again at 1") << 2 << Ints{ 1, 2 } << 1;
    }
    void nextFileId()
    {
        QFETCH(int, stored);
        QFETCH(Ints, deleted);
        DatabaseFixture f;
        QVERIFY(f.open());
        for (int i = 1; i <= stored; ++i)
            QCOMPARE(f.store(QStringLiteral("F%1.SET").arg(i)), i);
        for (int id : deleted)
            runStatement(f.data.connection(), QStringLiteral("DELETE FROM \"tabGroup\" WHERE \"FileID\" = ?"), { id });
        QTEST(f.store(QStringLiteral("NEW.WAV")), "expected");
    }

    // A crawler run analysed before it was stored: its rows lie under number
    // 0. Storing the run carries them to its new number in the same save;
    // storing another unsaved file leaves them where they are. Rows a deleted
    // file left under the new number give way.
    void storingCarriesTheUnstoredAnalysis_data()
    {
        QTest::addColumn<bool>("analysedRunSaved");
        QTest::addColumn<bool>("leftoverUnderNewNumber");
        QTest::newRow("the analysed run") << true << false;
        QTest::newRow("the analysed run over a deleted file's rows") << true << true;
        QTest::newRow("another file") << false << false;
    }
    // OLD.SET takes FileID 1, so the saved record gets 2 in every row. The run RUN1.ATH has its
    // analysis rows under 0 and is made the owner of the unstored analysis. Prior moves the
    // display back to OTHER.WAV, so that one is saved instead. The P1 rows move to 2 only when the
    // run itself is saved. LEFT rows under 2 are gone after the save in every row.
    void storingCarriesTheUnstoredAnalysis()
    {
        QFETCH(bool, analysedRunSaved);
        QFETCH(bool, leftoverUnderNewNumber);
        DatabaseFixture f;
        QVERIFY(f.open());
        QCOMPARE(f.store(QStringLiteral("OLD.SET")), 1);
        if (leftoverUnderNewNumber)
            f.addAnalysis(2, QStringLiteral("LEFT"));
        f.receive(QStringLiteral("OTHER.WAV"));
        const int otherRecord = f.cache.current()->id;
        f.receive(QStringLiteral("RUN1.ATH"), QByteArray("\x05\x06", 2), QStringLiteral("P1"));
        f.addAnalysis(0, QStringLiteral("P1"));
        f.cache.setUnstoredAnalysisOwner(f.cache.current()->id);
        if (!analysedRunSaved)
            f.cache.move(NavigatorButton::Prior);
        QCOMPARE(f.cache.current()->id == otherRecord, !analysedRunSaved);

        QCOMPARE(f.save(), SaveResult::Saved);
        QCOMPARE(f.cache.current()->fileId, 2);
        // Counts the matching rows of both analysis tables together. addAnalysis writes one row to
        // each, so 2 means the whole pair.
        const auto rows = [&f](int fileId, const char* part) {
            return f.count(QStringLiteral("tabZDHDData"), QStringLiteral("\"FileID\" = ? AND \"PartID\" = ?"),
                       { fileId, QString::fromLatin1(part) })
                + f.count(QStringLiteral("tabZDHDValue"), QStringLiteral("\"FileID\" = ? AND \"PartID\" = ?"),
                    { fileId, QString::fromLatin1(part) });
        };
        QCOMPARE(rows(2, "P1"), analysedRunSaved ? 2 : 0);
        QCOMPARE(rows(0, "P1"), analysedRunSaved ? 0 : 2);
        QCOMPARE(rows(2, "LEFT"), 0);
        QCOMPARE(f.cache.unstoredAnalysisOwner() == 0, analysedRunSaved);
    }

    // "Save all": one question, each file stored under its own name, a file
    // stored before (downloaded again) skipped and counted, crawler runs keep
    // their workpiece as their note.
    void saveAllUnsaved_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("shared description") << "Tank 3" << QStringList{ "Tank 3", "Tank 3", "P7" };
        QTest::newRow("each keeps its own") << "" << QStringList{ "F1 note", "F2 note", "P7" };
    }
    // SAME.WAV is stored first as FileID 1. Receiving it again with the same name and bytes must
    // be counted as already stored, not written again. The question is asked once, with the 4
    // unsaved files. Progress reports done and total after each file. tabGroup ends with the
    // earlier row plus the 3 new ones.
    void saveAllUnsaved()
    {
        QFETCH(QString, description);
        QFETCH(QStringList, notes);
        // A fake for the prompts that records every argument it is given. It returns the prepared
        // answer and keeps going after each progress report.
        struct Answers : SaveAllPrompts {
            std::optional<QString> answer;
            QList<int> asked;
            QList<int> progress;
            std::optional<QString> askSharedDescription(int n) override
            {
                asked << n;
                return answer;
            }
            bool progressed(int done, int total) override
            {
                progress << done << total;
                return true;
            }
        } answers;
        answers.answer = description;
        DatabaseFixture f;
        QVERIFY(f.open());
        QCOMPARE(f.store(QStringLiteral("SAME.WAV"), QByteArray("same", 4), QStringLiteral("yesterday")), 1);
        f.receive(QStringLiteral("F1.WAV"), QByteArray("one", 3), QStringLiteral("F1 note"));
        f.receive(QStringLiteral("SAME.WAV"), QByteArray("same", 4), QStringLiteral("today"));
        f.receive(QStringLiteral("F2.SET"), QByteArray("two", 3), QStringLiteral("F2 note"));
        f.receive(QStringLiteral("RUN.ATH"), QByteArray("run", 3), QStringLiteral("P7"));

        const SaveAllOutcome out = f.cache.saveAllUnsaved(f.data, answers);
        QCOMPARE(answers.asked, QList<int>{ 4 });
        QCOMPARE(answers.progress, (QList<int>{ 1, 4, 2, 4, 3, 4, 4, 4 }));
        QVERIFY(!out.cancelled);
        QCOMPARE(out.stored, 3);
        QCOMPARE(out.alreadyStored, 1);
        QCOMPARE(out.failed, 0);
        QCOMPARE(f.cache.unsavedCount(), 0);
        QCOMPARE(f.count(QStringLiteral("tabGroup")), 4);
        // Records 0 to 4 are SAME (stored), F1, SAME, F2 and RUN. Index 2 is the second SAME.WAV,
        // which takes the earlier row's FileID.
        QCOMPARE(f.cache.records()[2].fileId, 1); // the file downloaded again
        QStringList storedNotes;
        for (const char* name : { "F1", "F2", "RUN" }) {
            const SqlOutcome r = runStatement(f.data.connection(),
                QStringLiteral("SELECT \"Explain\" FROM \"tabGroup\" WHERE \"FileName\" = ?"),
                { QString::fromLatin1(name) });
            storedNotes << (r.rows.isEmpty() ? QString() : r.rows.first().value(0).toString());
        }
        // A non-empty shared description replaces the notes of the WAV and SET files. The crawler
        // run keeps P7 in both rows. An empty answer leaves each file its own note.
        QCOMPARE(storedNotes, notes);
    }

    // Cancelling the question stores nothing; a refused file is counted and
    // stays unsaved while the others are stored.
    void saveAllCancelledOrRefused()
    {
        struct Answers : SaveAllPrompts {
            std::optional<QString> answer;
            std::optional<QString> askSharedDescription(int) override { return answer; }
            bool progressed(int, int) override { return true; }
        } answers;
        DatabaseFixture f;
        QVERIFY(f.open());
        f.receive(QStringLiteral("F1.WAV"));
        f.receive(QString(60, QLatin1Char('N')) + QStringLiteral(".WAV")); // a name longer than its column
        f.receive(QStringLiteral("F3.WAV"));
        QVERIFY(f.cache.saveAllUnsaved(f.data, answers).cancelled);
        QCOMPARE(f.count(QStringLiteral("tabGroup")), 0);
        QCOMPARE(f.cache.unsavedCount(), 3);

        answers.answer = QString();
        const SaveAllOutcome out = f.cache.saveAllUnsaved(f.data, answers);
        QCOMPARE(out.stored, 2);
        QCOMPARE(out.failed, 1);
        QCOMPARE(out.failedNames, QStringList{ QString(60, QLatin1Char('N')) + QStringLiteral(".WAV") });
        QVERIFY(!out.firstError.isEmpty());
        QCOMPARE(f.cache.unsavedCount(), 1);
    }

    void cancelledSaveWritesNothing()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        f.receive(QStringLiteral("F1.SET"));
        // Returning false from the confirmation gives Cancelled and writes no row.
        QCOMPARE(f.cache.saveCurrentRecord(f.data, [] { return false; }), SaveResult::Cancelled);
        QCOMPARE(f.count(QStringLiteral("tabGroup")), 0);
        QCOMPARE(f.cache.unsavedCount(), 1);
    }

    // A record that is in the database already (saved, or recalled) is not
    // stored a second time, and the user is told so instead of "completed
    // successfully". One whose row has been deleted since is written again
    // under its number, without the dialog.
    void savingAStoredRecordAgain_data()
    {
        QTest::addColumn<bool>("rowDeleted");
        QTest::addColumn<SaveResult>("result");
        QTest::addColumn<int>("rowsUnderItsNumber");
        QTest::newRow("still stored") << false << SaveResult::AlreadyStored << 1;
        QTest::newRow("row deleted since") << true << SaveResult::Saved << 1;
    }
    // F1 and F2 are stored, then First shows F1. The confirmation sets asked, and the test
    // requires it to stay false in both rows, so neither path shows the dialog. FileID 1 ends with
    // exactly one row: the old one, or one written again under the same number.
    void savingAStoredRecordAgain()
    {
        QFETCH(bool, rowDeleted);
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("F1.SET"));
        f.store(QStringLiteral("F2.SET"));
        if (rowDeleted)
            runStatement(f.data.connection(), QStringLiteral("DELETE FROM \"tabGroup\" WHERE \"FileID\" = 1"));
        f.cache.move(NavigatorButton::First);
        bool asked = false;
        QTEST(f.cache.saveCurrentRecord(f.data, [&asked] { return asked = true; }), "result");
        QVERIFY(!asked);
        QTEST(f.count(QStringLiteral("tabGroup"), QStringLiteral("\"FileID\" = 1")), "rowsUnderItsNumber");
        QCOMPARE(f.cache.unsavedCount(), 0);
    }

    // What the user is told after "存入", for each way it ends.
    void wordsAfterSaving_data()
    {
        QTest::addColumn<SaveResult>("result");
        QTest::addColumn<QString>("told");
        QTest::newRow("stored") << SaveResult::Saved << MessageTable(Msg::SaveDone);
        QTest::newRow("refused") << SaveResult::Failed << MessageTable(Msg::SaveFailed);
        QTest::newRow("stored before") << SaveResult::AlreadyStored << programText("RecordAlreadyStored");
        QTest::newRow("cancelled") << SaveResult::Cancelled << QString();
        QTest::newRow("nothing on display") << SaveResult::NothingToSave << QString();
    }
    // Saved and Failed use the message table, and AlreadyStored uses the program text
    // RecordAlreadyStored. Cancelled and NothingToSave give an empty text.
    void wordsAfterSaving()
    {
        QFETCH(SaveResult, result);
        QTEST(saveResultText(result).toString(), "told");
    }

    // A recalled record is the stored one: saving it stores nothing.
    void recalledRecordIsNotStoredAgain()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("F1.WAV"), QByteArray("\0wave\0", 6), QStringLiteral("焊缝 A"));
        StoredFileBrowser b(f.data, f.cache);
        b.open();
        QCOMPARE(b.recall(0), RecallStatus::Recalled);
        QCOMPARE(f.save(), SaveResult::AlreadyStored);
        QCOMPARE(f.count(QStringLiteral("tabGroup")), 1);
    }

    // A save the engine refuses writes nothing, keeps the record unsaved and
    // keeps counting it, so closing the program still asks.
    void refusedSaveLeavesTheRecordUnsaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("explain");
        QTest::addColumn<bool>("dropTable");
        // 51 characters is one more than the note column takes, so the insert is refused.
        QTest::newRow("note longer than its column") << "F1.SET" << QString(51, QLatin1Char('x')) << false;
        // The text after the NUL still counts toward the length. A NUL must not cut the note short
        // of the limit.
        QTest::newRow("note longer than its column behind a NUL")
            << "F1.SET" << QString(QStringLiteral("a") + QChar(0) + QString(50, QLatin1Char('x'))) << false;
        QTest::newRow("table missing") << "F1.SET"
                                       << "" << true;
    }
    // F0.SET is received first, so the unsaved count of 2 shows the refused record still counted
    // next to another unsaved one. With the table dropped, count would return -1, so it is checked
    // only when the table still exists.
    void refusedSaveLeavesTheRecordUnsaved()
    {
        QFETCH(QString, name);
        QFETCH(QString, explain);
        QFETCH(bool, dropTable);
        DatabaseFixture f;
        QVERIFY(f.open());
        f.receive(QStringLiteral("F0.SET"));
        f.receive(name, "x", explain);
        if (dropTable)
            runStatement(f.data.connection(), QStringLiteral("DROP TABLE \"tabGroup\""));
        QCOMPARE(f.save(), SaveResult::Failed);
        QCOMPARE(f.cache.current()->fileId, 0);
        QCOMPARE(f.cache.unsavedCount(), 2);
        if (!dropTable)
            QCOMPARE(f.count(QStringLiteral("tabGroup")), 0);
    }

    // Bytes and texts come back exactly as they went in, whatever they hold.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("explain");
        QTest::addColumn<QByteArray>("bytes");
        QByteArray everyByte;
        for (int i = 0; i < 512; ++i)
            everyByte.append(char(i % 256));
        QByteArray big(64 * 1024, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = char((i * 7919) >> 3);
        QTest::newRow("no bytes") << "EMPTY.SET"
                                  << "" << QByteArray("");
        QTest::newRow("zero bytes inside") << "ZERO.WAV"
                                           << "" << QByteArray("\0\0\x01\0", 4);
        QTest::newRow("every byte value") << "ALL.WAV"
                                          << "" << everyByte;
        QTest::newRow("64 KB") << "BIG.THK"
                               << "" << big;
        QTest::newRow("as large as the buffer") << "FULL.ATH"
                                                << "" << QByteArray(ReceiveBufferCapacity, '\xA5');
        QTest::newRow("quotes") << "O'NEIL.SET"
                                << "it's \"fine\"" << QByteArray("1");
        QTest::newRow("percent and underscore") << "A%_B.SET"
                                                << "100% _x_" << QByteArray("1");
        QTest::newRow("Chinese") << "储罐一.WAV"
                                 << "检测：罐体焊缝" << QByteArray("1");
        QTest::newRow("SQL fragment") << "X.SET"
                                      << "'); DELETE FROM tabGroup; --" << QByteArray("1");
    }
    // OTHER.SET is stored first, so the tested file gets FileID 2 and is row 1 of the database
    // window.
    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, explain);
        QFETCH(QByteArray, bytes);
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("OTHER.SET"));
        const int id = f.store(name, bytes, explain);
        QCOMPARE(id, 2);

        // A new run: the database file opened anew, the file recalled by the database window.
        DatabaseFixture g;
        QVERIFY(g.open());
        g.data.close();
        QVERIFY(g.data.open(f.path()));
        StoredFileBrowser browser(g.data, g.cache);
        browser.open();
        QCOMPARE(browser.rowCount(), 2);
        QCOMPARE(browser.recall(1), RecallStatus::Recalled);
        const std::optional<ShownFile> shown = g.cache.currentRecordToShow();
        QVERIFY(shown);
        QCOMPARE(shown->bytes.size(), bytes.size());
        QCOMPARE(shown->bytes, bytes);
        QCOMPARE(shown->fileName, name);
        QCOMPARE(shown->explain, explain);
        QCOMPARE(shown->fileId, 2);
        QCOMPARE(shown->savedDate, QDateTime(DatabaseFixture::day(), QTime(0, 0)));
        // Matching Explain through a bound value finds exactly one row. Quotes, wildcards and the
        // SQL fragment are compared as literal text.
        QCOMPARE(g.count(QStringLiteral("tabGroup"), QStringLiteral("\"Explain\" = ?"), { explain }), 1);
    }

    // A record larger than the received-file buffer cannot be shown; the
    // database window does not recall such a stored file either.
    void fileLargerThanTheBufferIsNotShown()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        const QByteArray tooLarge(ReceiveBufferCapacity + 1, '\x01');
        f.receive(QStringLiteral("HUGE.WAV"), tooLarge);
        QVERIFY(f.cache.current());
        QVERIFY(!f.cache.currentRecordToShow());
        QCOMPARE(f.save(), SaveResult::Saved);

        StoredFileBrowser browser(f.data, f.cache);
        browser.open();
        QCOMPARE(browser.recall(0), RecallStatus::TooLarge);
        QCOMPARE(f.cache.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCacheAndSave)
#include "TestCacheAndSave.moc"
