// The report workbook of an analysed crawler run, written into the shipped
// template and read back.
#include "config/ProgramDir.h"
#include "reports/XlsxWorkbook.h"
#include "thickness/report/ThicknessWorkbook.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// 13 values along one pass; values 4 and 11 lie outside their limits.
ThicknessResult thirteenValues()
{
    ThicknessResult r;
    r.partId = QStringLiteral("T-01");
    r.date = QStringLiteral("2026-03-09");
    WorkpieceRecord part;
    part[WorkpieceField::Name] = QStringLiteral("储罐 3");
    part[WorkpieceField::Diameter] = QStringLiteral("1000");
    part[WorkpieceField::Height] = QStringLiteral("about 8 m");
    part[WorkpieceField::ResponsibleUnit] = QStringLiteral("Unit F");
    part[WorkpieceField::InspectionMethod] = QStringLiteral("UT");
    // The CR LF pair comes back from the report as a single line feed, as recordAndPicture
    // expects.
    part[WorkpieceField::History] = QStringLiteral("repaired 2019\r\nrepainted 2022");
    r.workpiece = part;
    // Point i sits at x = 10·(i % 5), y = 20·(i / 5) with thickness 10 + 0.1·i. For example, i =
    // 11 gives x 10, y 40, thickness 11.1, and is one of the two flagged points.
    for (int i = 0; i < 13; ++i)
        r.map.points << MapPoint{ 10.0 * (i % 5), 20.0 * (i / 5), 10 + i * 0.1, i == 4 || i == 11 };
    // The count matches the two points flagged in the loop, i = 4 and i = 11.
    r.map.defectCount = 2;
    return r;
}

// Expected thickness text for point i, built with valueText so the expectation follows that
// function's formatting rather than a literal.
QString v(int i)
{
    return valueText(10 + i * 0.1);
}

} // namespace

class TestThicknessWorkbook : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the report for a blank white chart into the template, then reopens the written file
    // into `back`. It returns false if the write fails or the file cannot be reopened. Every call
    // writes the same report path, so each test replaces the last one's file.
    bool writeAndRead(bool defectsOnly, XlsxWorkbook& back)
    {
        QImage chart(WorkbookChartSize, QImage::Format_RGB32);
        chart.fill(Qt::white);
        const ThicknessWorkbookSource source
            = workbookSourceOf(thirteenValues(), QStringLiteral("wall sound"), defectsOnly, chart);
        const SpreadsheetOutcome outcome = writeSpreadsheet(
            thicknessWorkbookContent(source, QStringLiteral("Heading"), QStringLiteral("Title")),
            workbookTemplatePath(), ReportPath("ZDHDV"));
        if (!outcome.ok())
            return false;
        QString reason;
        return back.open(ReportPath(QStringLiteral("ZDHDV")), &reason);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The shipped template is copied from the source tree named by an environment variable.
        // QFile::copy fails if the variable is unset, the file is absent or the target already
        // exists, and that stops the test case.
        setProgramDir(m_dir.path());
        QVERIFY(
            QFile::copy(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/templates/ZDHDV.xlsx"),
                workbookTemplatePath()));
    }

    void recordAndPicture()
    {
        XlsxWorkbook back;
        QVERIFY(writeAndRead(false, back));
        QCOMPARE(back.firstSheetName(), QStringLiteral("REPORT"));
        QCOMPARE(back.cellText(1, 1), QStringLiteral("Heading"));
        QCOMPARE(back.title(), QStringLiteral("Title"));
        QCOMPARE(back.cellText(2, 6), QStringLiteral("2026-03-09"));
        QCOMPARE(back.cellText(2, 8), QStringLiteral("Unit F"));
        QCOMPARE(back.cellText(3, 2), QStringLiteral("T-01"));
        QCOMPARE(back.cellText(3, 4), QStringLiteral("储罐 3"));
        QCOMPARE(back.cellText(6, 6), QStringLiteral("UT"));
        QCOMPARE(back.cellText(7, 4), QStringLiteral("1000mm"));
        QCOMPARE(back.cellText(7, 6), QStringLiteral("about 8 m")); // not a number: as stored
        QCOMPARE(back.cellText(8, 2), QStringLiteral("repaired 2019\nrepainted 2022"));
        QCOMPARE(back.cellText(34, 2), QStringLiteral("wall sound"));
        // The record stays text, a size with its unit too.
        for (const auto& [row, column] : { std::pair{ 2, 6 }, { 3, 2 }, { 7, 4 } })
            QCOMPARE(back.cellType(row, column), XlsxWorkbook::CellType::Text);
        const auto pictures = back.pictures();
        QCOMPARE(pictures.size(), 1);
        // The chart's place and size are in points. At the 0.75 points per pixel used in
        // TestXlsxWorkbook, 381 × 401.25 points is 508 × 535 pixels.
        QCOMPARE(QPointF(pictures[0].left, pictures[0].top), QPointF(4, 252));
        QCOMPARE(QSizeF(pictures[0].width, pictures[0].height), QSizeF(381, 401.25));
    }

    // All values: two sheet rows per grid row of six; the defects' thickness
    // red, bold, size 11.
    void allValuesFillRows38To43()
    {
        XlsxWorkbook back;
        QVERIFY(writeAndRead(false, back));
        auto valueAt = [&back](int row, int column) {
            return QStringList{ back.cellText(row, column), back.cellText(row, column + 1),
                back.cellText(row, column + 2) };
        };
        for (int i = 0; i < 13; ++i) {
            // Three values per sheet row, six per pair of rows, each value taking three columns
            // (thickness, x, y). For example, i = 4 lands at row 39, column 4; i = 11 at row 41,
            // column 7; and i = 12 alone at row 42, column 1.
            const int row = 38 + 2 * (i / 6) + (i % 6 >= 3 ? 1 : 0);
            const int column = 3 * (i % 3) + 1;
            const MapPoint p = thirteenValues().map.points[i];
            QCOMPARE(valueAt(row, column), (QStringList{ v(i), valueText(p.x), valueText(p.y) }));
            // Numbers the spreadsheet program sums, counts and charts.
            for (int k = 0; k < 3; ++k)
                QCOMPARE(back.cellType(row, column + k), XlsxWorkbook::CellType::Number);
            const XlsxWorkbook::CellFont font = back.cellFont(row, column);
            QCOMPARE(font.bold, p.defect);
            QCOMPARE(font.colour == QLatin1String("FFFF0000"), p.defect);
            if (p.defect)
                QCOMPARE(font.size, 11.0);
            // Only the thickness cell carries the defect font; its x neighbour stays plain.
            QVERIFY(!back.cellFont(row, column + 1).bold);
        }
        // Row 42 holds only the thirteenth value, so its other two triples are blank, and nothing
        // spills into rows 43 or 44.
        for (int column = 4; column <= 9; ++column)
            QCOMPARE(back.cellText(42, column), QString());
        for (int column = 1; column <= 9; ++column) {
            QCOMPARE(back.cellText(43, column), QString());
            QCOMPARE(back.cellText(44, column), QString());
        }
    }

    void defectsModeIsPackedAndPlain()
    {
        XlsxWorkbook back;
        QVERIFY(writeAndRead(true, back));
        // In defects-only mode just points 4 and 11 are written, packed into the first two triples
        // of row 38, and without the red bold font.
        QCOMPARE(back.cellText(38, 1), v(4));
        QCOMPARE(back.cellText(38, 4), v(11));
        QCOMPARE(back.cellText(38, 7), QString());
        QCOMPARE(back.cellText(39, 1), QString());
        QVERIFY(!back.cellFont(38, 1).bold);
        QVERIFY(!back.cellFont(38, 4).bold);
    }
};

QTEST_MAIN(TestThicknessWorkbook)
#include "TestThicknessWorkbook.moc"
