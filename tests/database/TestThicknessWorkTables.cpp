// The two tables the thickness report prints from: filled from the
// thickness file on screen, emptied and refilled in one transaction.
#include "DatabaseFixture.h"

#include "data/ThicknessRecord.h"
#include "database/ThicknessWorkTables.h"

#include <QtTest>

namespace {

// Three readings, sequential numbering from 0x1F, five notes on the model.
ThicknessRecord threeReadings()
{
    ThicknessRecord t;
    t.words[1] = 0x1F;
    t.noteCount = 5;
    t.notes = { QStringLiteral(" pitted "), QStringLiteral("weld"), QStringLiteral("coated  ") };
    t.readings = { { 12.4, 0 }, { 9.876, 5 }, { 11, 1 << 5 } };
    return t;
}

} // namespace

class TestThicknessWorkTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SKIP_WITHOUT_TEST_DATABASE(); }

    // Flag byte 5 gives notes A and C, untrimmed; bit 5 is beyond the notes.
    void readingsAndNotes()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        ThicknessWorkTables tables(f.data);
        QString error;
        QVERIFY2(tables.show(threeReadings(), &error), qPrintable(error));

        const QList<ThicknessReadingRow> readings = tables.readings();
        QCOMPARE(readings.size(), 3);
        QCOMPARE(readings[0].position, QStringLiteral("001F"));
        QCOMPARE(readings[1].position, QStringLiteral("0020"));
        QCOMPARE(readings[1].thickness, QStringLiteral("9.88"));
        QCOMPARE(readings[2].readingNumber, 2);
        QVERIFY(readings[2].noteA.isEmpty());

        const QList<ThicknessNoteRow> notes = tables.notes(1);
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes[0].letter, QStringLiteral("A"));
        QCOMPARE(notes[0].text, QStringLiteral(" pitted "));
        QCOMPARE(notes[1].letter, QStringLiteral("C"));
        QCOMPARE(notes[1].text, QStringLiteral("coated  "));
        QVERIFY(tables.notes(0).isEmpty());
        QVERIFY(tables.notes(2).isEmpty());
    }

    // The next file replaces the rows of the one before; a file without
    // readings leaves both tables empty.
    void nextFileReplacesTheRows()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        ThicknessWorkTables tables(f.data);
        QVERIFY(tables.show(threeReadings()));
        ThicknessRecord none = threeReadings();
        none.readings.clear();
        QVERIFY(tables.show(none));
        QCOMPARE(f.count(QStringLiteral("tabFileTHK")), 0);
        QCOMPARE(f.count(QStringLiteral("tabFileTHKNotes")), 0);
    }

    // Text from the file is bound, never spliced into the statement.
    void notesWithQuotes()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        ThicknessWorkTables tables(f.data);
        ThicknessRecord t = threeReadings();
        t.notes[0] = QStringLiteral("it's \"deep\"; DROP TABLE tabFileTHK");
        QVERIFY(tables.show(t));
        QCOMPARE(tables.notes(1).first().text, t.notes[0]);
        QCOMPARE(f.count(QStringLiteral("tabFileTHK")), 3);
    }
};

QTEST_GUILESS_MAIN(TestThicknessWorkTables)
#include "TestThicknessWorkTables.moc"
