// The thickness pages: the numbering and notes pages, the list with its
// note lines, the bars and the summary above the list.
#include "TestSupport.h"

#include "config/Language.h"
#include "config/ProgramDir.h"
#include "data/ThicknessDisplay.h"
#include "data/ThicknessFile.h"

#include <QtTest>

namespace {

// Five readings on a small-screen instrument (five notes), numbered 1,1 .. 1,5.
ThicknessRecord fiveReadings()
{
    ThicknessRecord t;
    t.words = { 1, 0, 0, 0, 1, 0, 1, 10, 1, 0 };
    // The notes carry padding spaces that the list and the notes page must trim.
    t.notes = { QStringLiteral(" pitted "), QStringLiteral("weld"), QStringLiteral("coated  ") };
    const double values[5] = { 12.4, 9.87, 12.4, 15.2, 11.0 };
    // Flag bits pick notes: 5 is bits 0 and 2 (notes A and C), 2 is bit 1 (note B), and 1 << 5
    // lies beyond the five notes.
    const quint8 flags[5] = { 0, 5, 0, 1 << 5, 2 };
    for (int i = 0; i < 5; ++i)
        t.readings << ThicknessReading{ values[i], flags[i] };
    return t;
}

// Builds a complete thickness file from the shared header lines and plain parameters, then decodes
// it through the same dispatcher a real file would take.
DecodedFile dispatched(const ThicknessRecord& t, const InstrumentModel& model = smallModel())
{
    return Dispatch(
        QStringLiteral("T0001.THK"), encodeThicknessFile(HeaderLines(), plainParameters(), t, model), model);
}

// The reading list is one text; splitting on newlines gives one entry per shown line.
QStringList memoLines(const DecodedFile& f)
{
    return f.display.thickness.readingList.split(QLatin1Char('\n'));
}

// The list opens with a column header of messages 28 to 30, followed by a rule of 49 dashes.
const QString Head = QStringLiteral("M28\t\tM29\t\tM30");
const QString Rule = QString(49, QLatin1Char('-'));

} // namespace

class TestThicknessDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Messages are loaded from the source tree's resources, so programText returns real
        // English texts; the environment variable must point at the source directory.
        setProgramDir(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources"));
        loadMessages(QStringLiteral("eng"));
    }

    void pagesAndChartPanel()
    {
        const DecodedFile f = dispatched(fiveReadings());
        QVERIFY2(f.ok, qPrintable(f.refusal));
        for (int page = 0; page < DataPageCount; ++page)
            QCOMPARE(f.pageVisible[size_t(page)],
                page == PageSettings || page == PageParameters || page == PageFileHeader || page == PageDatabaseFormat
                    || page == PageNotes || page == PageThicknessData);
        QCOMPARE(f.activePage, int(PageThicknessData));
        QCOMPARE(f.chartPanelVisible, std::optional<bool>(true));
        QCOMPARE(f.screenPanelVisible, std::optional<bool>(false));
        QCOMPARE(f.display.file.fileName, QStringLiteral("T0001.THK"));
    }

    // Flag byte 5 names notes A and C: two lines; bit 5 is beyond the five
    // notes of the model and is ignored.
    void listWithNotes()
    {
        const DecodedFile f = dispatched(fiveReadings());
        // A second note of the same reading goes on its own line, with the number and value
        // columns left blank.
        QCOMPARE(memoLines(f),
            (QStringList{ Head, Rule, "1,1:\t\t12.40", "1,2:\t\t9.87\t\tpitted", "\t\t\t\tcoated", "1,3:\t\t12.40",
                "1,4:\t\t15.20", "1,5:\t\t11.00\t\tweld" }));
    }

    void noReadings()
    {
        ThicknessRecord t = fiveReadings();
        t.readings.clear();
        const DecodedFile f = dispatched(t);
        QVERIFY2(f.ok, qPrintable(f.refusal));
        // With no readings only the header and rule remain, the bar series is empty and the bottom
        // axis falls back to 1.
        QCOMPARE(memoLines(f), (QStringList{ Head, Rule }));
        QVERIFY(f.display.chart.seriesNo(20).points.isEmpty());
        QCOMPARE(f.display.chart.bottomMax, 1.0);
        QVERIFY(f.display.chart.leftMax > f.display.chart.leftMin);
        QCOMPARE(f.display.thickness.summary, programText("ThicknessNoReadings"));
    }

    // Bar i + 1 is reading i as the list shows it; the left axis reaches the thickest.
    void bars()
    {
        const DecodedFile f = dispatched(fiveReadings());
        const ChartData& c = f.display.chart;
        QVERIFY(c.seriesNo(20).visible);
        QCOMPARE(
            c.seriesNo(20).points, (QList<QPointF>{ { 1, 12.4 }, { 2, 9.87 }, { 3, 12.4 }, { 4, 15.2 }, { 5, 11.0 } }));
        QCOMPARE(c.bottomMin, 0.0);
        // With five bars the bottom axis runs from 0 to count + 1 = 6, leaving a slot free at each
        // end.
        QCOMPARE(c.bottomMax, 6.0);
        QCOMPARE(c.leftMax, 15.2);
        QVERIFY(c.bottomTitle.isEmpty() && c.leftTitle.isEmpty());
        for (int n = 1; n < 20; ++n)
            QVERIFY(!c.seriesNo(n).visible);
    }

    // The thinnest and thickest are named by their first point.
    void summary()
    {
        const ThicknessRecord t = fiveReadings();
        const auto s = summariseThickness(t);
        // The result is tested before it is dereferenced.
        QVERIFY(s);
        QCOMPARE(s->count, 5);
        // Index 1 is 9.87 and index 3 is 15.2, shown in the summary as points 1,2 and 1,4. The
        // mean is 60.87 / 5 = 12.174, shown as 12.17.
        QCOMPARE(s->thinnest, 1);
        QCOMPARE(s->thickest, 3);
        QCOMPARE(thicknessText(s->mean), QStringLiteral("12.17"));
        const QString text = dispatched(t).display.thickness.summary;
        for (const char* part : { "5", "12.17", "9.87", "1,2", "15.20", "1,4" })
            QVERIFY2(text.contains(QLatin1String(part)), qPrintable(text));
    }

    void numberingPage_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("lines"); // cxLTitle12..19
        // namedMessage puts the message number straight before the shown value, so message 13
        // followed by word 20 reads M1320.
        QTest::newRow("sequential") << 0 << QStringList{ "M12", "M1320", "M1421", "", "", "", "", "" };
        QTest::newRow("row and column") << 1
                                        << QStringList{ "M15", "M1623", "M1724", "M1825", "M1926", "M2027", "", "" };
        // Message 23 is followed by word 29, 24 by the prefix P, 25 by row start 7, 26 by step 2,
        // 27 by the suffix # and 14 by row length 3.
        QTest::newRow("custom") << 2 << QStringList{ "M22", "M2329", "M24P", "M257", "M262", "M27#", "M143", "" };
        // An unknown layout fills none of the eight lines.
        QTest::newRow("unknown") << 5 << QStringList{ "", "", "", "", "", "", "", "" };
    }
    void numberingPage()
    {
        QFETCH(int, layout);
        QFETCH(QStringList, lines);
        ThicknessRecord t;
        t.words = { layout, 20, 21, 23, 24, 25, 26, 27, 0, 29 };
        t.rowPrefix = QStringLiteral("P");
        t.rowStart = 7;
        t.rowStep = 2;
        t.columnSuffix = QStringLiteral("#");
        t.rowLength = 3;
        t.layoutFlag = 1;
        const DecodedFile f = dispatched(t);
        QVERIFY2(f.ok, qPrintable(f.refusal));
        for (int k = 0; k < 8; ++k) {
            const QString shown = f.display.thickness.numbering[size_t(k)];
            if (layout == 1 && k == 6)
                QVERIFY2(shown.startsWith(QLatin1String("M21")), qPrintable(shown)); // with the off text
            else if (layout == 2 && k == 7)
                QVERIFY2(shown.startsWith(QLatin1String("M21")), qPrintable(shown)); // with the on text
            else
                QCOMPARE(shown.trimmed(), lines[k]);
        }
    }

    // "A:" and the first note, trimmed; as many labels as the model has notes.
    void notesPage()
    {
        const DecodedFile small = dispatched(fiveReadings());
        QCOMPARE(small.display.thickness.notes[0], QStringLiteral("A:pitted"));
        QCOMPARE(small.display.thickness.notes[2], QStringLiteral("C:coated"));
        // A label whose note is not stored stands alone. Index 5 lies past the small model's five
        // notes and stays empty, while the large model reaches G.
        QCOMPARE(small.display.thickness.notes[4], QStringLiteral("E:"));
        QCOMPARE(small.display.thickness.notes[5], QString());
        const DecodedFile large = dispatched(fiveReadings(), largeModel());
        QCOMPARE(large.display.thickness.notes[6], QStringLiteral("G:"));
    }
};

QTEST_GUILESS_MAIN(TestThicknessDisplay)
#include "TestThicknessDisplay.moc"
