// Thickness files: the layout of both geometries, the naming of the
// measuring points and the refusal of files whose size does not fit.
#include "TestSupport.h"

#include "config/Language.h"
#include "config/ProgramDir.h"
#include "data/ByteCursor.h"
#include "data/ThicknessFile.h"

#include <QtTest>

namespace {

// Only the first word is set; pointNames reads words[0] as the numbering layout: 0 sequential, 1
// rows and columns, 2 custom, and 3 gives no names.
ThicknessRecord numbering(int layout)
{
    ThicknessRecord t;
    t.words[0] = layout;
    return t;
}

// Notes 2 and 3 stay empty, and note 1 is padded so the decode test can check that trimming gives
// back "coating". Reading i holds 9.5 + 0.25·i with note flags i % 8, so reading 5 is 10.75 with
// flags 5.
ThicknessRecord sampleThickness(int readings)
{
    ThicknessRecord t = numbering(2);
    t.notes[0] = QStringLiteral("腐蚀坑");
    t.notes[1] = QStringLiteral("  coating  ");
    t.notes[4] = QStringLiteral("last");
    // This replaces all ten words, words[0] included, which stays 2 (custom numbering).
    t.words = { 2, 11, 12, 13, 14, 15, 16, 17, 1, 40 };
    t.rowPrefix = QStringLiteral("P");
    t.rowStart = 3;
    t.rowStep = 2;
    t.columnSuffix = QStringLiteral("#");
    t.rowLength = 4;
    t.layoutFlag = 1;
    for (int i = 0; i < readings; ++i)
        t.readings << ThicknessReading{ 9.5 + i * 0.25, quint8(i % 8) };
    return t;
}

QByteArray thicknessFile(const ThicknessRecord& t, const InstrumentModel& model)
{
    return encodeThicknessFile(HeaderLines(), plainParameters(), t, model);
}

} // namespace

// Each test slot runs the encoder, the decoder and the point-naming functions directly, with no
// file on disk.
class TestThicknessFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Refusal reasons come from the shipped English language file.
    void initTestCase()
    {
        // loadMessages looks for the language file below the program directory, so that directory
        // must be set first.
        setProgramDir(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources"));
        loadMessages(QStringLiteral("eng"));
    }

    // Every field comes back from the bytes the instrument writes, on both geometries.
    void decodesWhatWasWritten_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("readings");
        QTest::addColumn<int>("size");
        // A fixed part of 1238 bytes on the small geometry and 1724 on the large, plus 5 bytes per
        // reading: 12 readings give 1238 + 60 = 1298.
        QTest::newRow("small, 12 readings") << "QMX80" << 12 << 1238 + 5 * 12;
        QTest::newRow("large, 12 readings") << "ZWT60" << 12 << 1724 + 5 * 12;
        QTest::newRow("no readings") << "QMX80" << 0 << 1238;
    }
    void decodesWhatWasWritten()
    {
        QFETCH(QString, model);
        QFETCH(int, readings);
        QFETCH(int, size);
        const InstrumentModel m = ModelNamed(model);
        const ThicknessRecord written = sampleThickness(readings);
        const QByteArray file = thicknessFile(written, m);
        QCOMPARE(file.size(), size);
        // The size the encoder wrote and the size predicted from the model and count must agree,
        // because the decoder refuses any other size.
        QCOMPARE(thicknessFileSize(m, readings), size);

        CurrentRecords r;
        QString reason;
        QVERIFY2(decodeThicknessFile(file, m, r, &reason), qPrintable(reason));
        const ThicknessRecord& t = r.thickness;
        QCOMPARE(r.header.headerText[0].trimmed(), QStringLiteral("line 1"));
        QCOMPARE(r.header.settings.range, 100.0);
        // noteCount follows the model's note lines, not how many notes hold text.
        QCOMPARE(t.noteCount, m.noteLines);
        QCOMPARE(t.notes[0].trimmed(), written.notes[0]);
        QCOMPARE(t.notes[1].trimmed(), QStringLiteral("coating"));
        QCOMPARE(t.notes[4].trimmed(), QStringLiteral("last"));
        QCOMPARE(t.words, written.words);
        QCOMPARE(t.rowPrefix.trimmed(), QStringLiteral("P"));
        QCOMPARE(t.rowStart, 3);
        QCOMPARE(t.rowStep, 2);
        QCOMPARE(t.columnSuffix.trimmed(), QStringLiteral("#"));
        QCOMPARE(t.rowLength, 4);
        QCOMPARE(t.layoutFlag, 1);
        QCOMPARE(t.valueCount, readings);
        QCOMPARE(t.readings.size(), readings);
        for (int i = 0; i < readings; ++i) {
            QCOMPARE(t.readings[i].value, written.readings[i].value);
            QCOMPARE(t.readings[i].noteFlags, written.readings[i].noteFlags);
        }
        // Re-encoding what was decoded, with the stored settings, must give the same bytes, so the
        // decoder keeps every field the encoder writes.
        QCOMPARE(encodeThicknessFile(r.header.headerText, r.storedSettings, t, m), file);
    }

    void pointNames_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QList<int>>("words"); // W1..W9
        QTest::addColumn<int>("rowLength");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QStringList>("names");
        const QList<int> noWords(9, 0);
        // W1 is the first number, printed as at least four hex digits: index 5 gives 10 + 5 = 15,
        // "000F"; index 65526 gives 65536, which needs five digits, "10000".
        QTest::newRow("sequential, hexadecimal from W1")
            << 0 << QList<int>{ 10, 0, 0, 0, 0, 0, 0, 0, 0 } << 0 << QList<int>{ 0, 5, 6, 65526 }
            << QStringList{ "000A", "000F", "0010", "10000" };
        // As these rows show, W4 is the first row and W7 the points per row: with 10 per row,
        // index 9 is the tenth column and index 10 starts row B. Only W3 differs from the next row
        // and picks letters over numbers.
        QTest::newRow("rows and columns in letters") << 1 << QList<int>{ 0, 0, 1, 1, 0, 1, 10, 0, 0 } << 0
                                                     << QList<int>{ 0, 9, 10 } << QStringList{ "A,A", "A,J", "B,A" };
        QTest::newRow("rows and columns as numbers") << 1 << QList<int>{ 0, 0, 0, 1, 0, 1, 10, 0, 0 } << 0
                                                     << QList<int>{ 0, 9, 10 } << QStringList{ "1,1", "1,10", "2,1" };
        // A row of no points would divide by zero: the points stay in the first row.
        QTest::newRow("no points per row")
            << 1 << QList<int>{ 0, 0, 0, 4, 0, 1, 0, 0, 0 } << 0 << QList<int>{ 0, 30 } << QStringList{ "4,1", "4,31" };
        // With rowStart 5, rowStep 2 and 3 per row, index 3 opens the second row, 5 + 2 = 7,
        // giving "R7,1C"; the padded prefix and suffix come out trimmed.
        QTest::newRow("custom") << 2 << noWords << 3 << QList<int>{ 0, 1, 2, 3 }
                                << QStringList{ "R5,1C", "R5,2C", "R5,3C", "R7,1C" };
        QTest::newRow("custom, no row length")
            << 2 << noWords << 0 << QList<int>{ 0, 7 } << QStringList{ "R5,1C", "R5,8C" };
        QTest::newRow("unknown numbering") << 3 << noWords << 3 << QList<int>{ 0, 1 } << QStringList{ "", "" };
    }
    void pointNames()
    {
        QFETCH(int, layout);
        QFETCH(QList<int>, words);
        QFETCH(int, rowLength);
        QFETCH(QList<int>, indexes);
        QFETCH(QStringList, names);
        ThicknessRecord t = numbering(layout);
        // words[0] keeps the layout from numbering(); W1..W9 fill the rest.
        for (int k = 1; k < ThicknessWordCount; ++k)
            t.words[k] = words[k - 1];
        t.rowPrefix = QStringLiteral(" R  ");
        t.columnSuffix = QStringLiteral("C   ");
        t.rowStart = 5;
        t.rowStep = 2;
        t.rowLength = rowLength;
        for (int k = 0; k < indexes.size(); ++k)
            QCOMPARE(pointName(t, indexes[k]), names[k]);
    }

    // Up to 25 one letter; above, two characters by the instrument's own
    // rule, which gives "A@" for 26 (the rule has no letter for a remainder of 0).
    void letters_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("letters");
        // A second character appears only above 25: 27 = 1·26 + 1 gives "AA", 53 = 2·26 + 1 gives
        // "BA". A remainder of 0 becomes '@', the character before 'A'.
        QTest::newRow("1") << 1 << "A";
        QTest::newRow("25") << 25 << "Y";
        QTest::newRow("26") << 26 << "A@";
        QTest::newRow("27") << 27 << "AA";
        QTest::newRow("53") << 53 << "BA";
    }
    void letters()
    {
        QFETCH(int, n);
        QFETCH(QString, letters);
        QCOMPARE(pointLetters(n), letters);
    }

    // A file whose size does not fit its count of readings is refused with
    // its size and the size it should have; nothing is read beyond it.
    void refusesSizesThatDoNotFit_data()
    {
        // Ten readings on the small model make 1238 + 50 = 1288 bytes, so one byte cut is 1287 and
        // one added is 1289.
        const QByteArray whole = thicknessFile(sampleThickness(10), smallModel());
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("last reading cut") << whole.chopped(1) << "1287 bytes, too short";
        QTest::newRow("a byte added") << whole + 'x' << "1289 bytes, too long";
        QTest::newRow("a parameter set") << whole.first(1020) << "1020 bytes, too short";
        QByteArray counted = whole;
        // The reading count at offset 36 of the section becomes 1000, so the size it implies is
        // 1238 + 5·1000 = 6238.
        writeU16(counted, thicknessSectionOffset(smallModel()) + 36, 1000);
        QTest::newRow("count beyond the readings") << counted << "(6238 bytes)";
    }
    void refusesSizesThatDoNotFit()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        CurrentRecords r;
        QString why;
        QVERIFY(!decodeThicknessFile(file, smallModel(), r, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        // A refused file must leave no readings behind, not even part of a list.
        QVERIFY(r.thickness.readings.isEmpty());
    }

    void refusesWithoutModel()
    {
        CurrentRecords r;
        QString why;
        // A default-constructed model describes no geometry, so even a well-formed file is
        // refused, with a reason given.
        QVERIFY(!decodeThicknessFile(thicknessFile(sampleThickness(1), smallModel()), InstrumentModel(), r, &why));
        QVERIFY(!why.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestThicknessFile)
#include "TestThicknessFile.moc"
