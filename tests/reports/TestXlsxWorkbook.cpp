// The workbook editor against a small template of the kind spreadsheet
// programs write (shared strings, styled cells, a print area, a styled
// column), read back from the saved file.
#include "config/ProgramDir.h"
#include "reports/SpreadsheetFile.h"
#include "reports/XlsxWorkbook.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

namespace {

// Only the workbook, sheet, styles and shared-string parts are declared. The picture test checks
// that saving adds the png default and the drawing override itself.
const char* const ContentTypes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)";
const char* const PackageRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
// The sheet name holds a blank, so the print area quotes it. The rename test checks that the range
// survives with the new, unquoted name.
const char* const Workbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sheet one" sheetId="1" r:id="rId1"/></sheets><definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">'Sheet one'!$A$1:$F$20</definedName></definedNames></workbook>)";
const char* const WorkbookRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
// Row 1: A1 a caption (style 1, bordered), C1 a number; row 3: B3; row 5:
// A5 a caption. Column D has the bordered style, column F a number format
// of its own.
const char* const Sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:C5"/><cols><col min="4" max="4" width="12" style="1" customWidth="1"/><col min="6" max="6" width="12" style="2" customWidth="1"/></cols><sheetData><row r="1" spans="1:3"><c r="A1" s="1" t="s"><v>0</v></c><c r="C1"><v>42</v></c></row><row r="3"><c r="B3" t="s"><v>1</v></c></row><row r="5"><c r="A5" s="1" t="s"><v>1</v></c></row></sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/><pageSetup paperSize="9" orientation="portrait"/></worksheet>)";
// Font 1 is italic, size 9. Cell style 1 pairs it with border 1, a thin line on all sides; style 2
// carries built-in format 4, which the numeric test reads back as #,##0.00.
const char* const Styles = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="2"><font><sz val="10"/><name val="Arial"/></font><font><i/><sz val="9"/><color theme="1"/><name val="Arial"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="2"><border/><border><left style="thin"/><right style="thin"/><top style="thin"/><bottom style="thin"/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="0" borderId="1" xfId="0" applyBorder="1"/><xf numFmtId="4" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs></styleSheet>)";
// String 1 is rich text split into two runs and reads back joined as "Two runs". The count is 3
// against 2 unique because B3 and A5 both use index 1.
const char* const SharedStrings = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="2"><si><t>Caption</t></si><si><r><t>Two </t></r><r><t>runs</t></r></si></sst>)";

// ZIP_TRUNCATE replaces any earlier file at the path. zip_source_buffer keeps pointers into the
// byte arrays without freeing them, and libzip reads them at zip_close, so `entries` must stay
// alive until then, as it does here.
bool writeZip(const QString& path, const QList<QPair<const char*, QByteArray>>& entries)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    for (const auto& [name, bytes] : entries) {
        zip_source_t* s = zip_source_buffer(z, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        if (zip_file_add(z, name, s, ZIP_FL_OVERWRITE) < 0)
            return false;
    }
    return zip_close(z) == 0;
}

// Width and height are in pixels; the solid fill keeps the PNG small.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

} // namespace

class TestXlsxWorkbook : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_template;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The template filled by `fill`, saved and opened again from the file.
    bool saveAndReopen(const std::function<void(XlsxWorkbook&)>& fill, XlsxWorkbook& back)
    {
        XlsxWorkbook wb;
        SpreadsheetOutcome outcome;
        if (!openTemplate(wb, m_template, outcome))
            return false;
        fill(wb);
        const QString out = path(QStringLiteral("Report/out.xlsx"));
        if (!saveReport(wb, out, outcome))
            return false;
        QString reason;
        return back.open(out, &reason);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The program dir points at the temporary folder, so report paths resolved from it stay
        // inside that folder.
        setProgramDir(m_dir.path());
        m_template = path(QStringLiteral("T_EN.xlsx"));
        QVERIFY(writeZip(m_template,
            { { "[Content_Types].xml", ContentTypes }, { "_rels/.rels", PackageRels }, { "xl/workbook.xml", Workbook },
                { "xl/_rels/workbook.xml.rels", WorkbookRels }, { "xl/worksheets/sheet1.xml", Sheet },
                { "xl/styles.xml", Styles }, { "xl/sharedStrings.xml", SharedStrings } }));
    }

    // Checks the reader alone, before any write: a shared string, a plain number, a rich-text
    // string, and an absent cell (A2) that reads as an empty string.
    void readsTheTemplate()
    {
        XlsxWorkbook wb;
        QString reason;
        QVERIFY2(wb.open(m_template, &reason), qPrintable(reason));
        QCOMPARE(wb.firstSheetName(), QStringLiteral("Sheet one"));
        QCOMPARE(wb.cellText(1, 1), QStringLiteral("Caption"));
        QCOMPARE(wb.cellText(1, 3), QStringLiteral("42"));
        QCOMPARE(wb.cellText(3, 2), QStringLiteral("Two runs"));
        QCOMPARE(wb.cellText(2, 1), QString());
    }

    // Texts come back exactly as written, whatever they hold.
    void textsReadBackExactly_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // The template has A1 and C1 in row 1, B3 in row 3 and A5 in row 5. Each following row
        // inserts at a different place in that order, for example I4 as a new row between rows 3
        // and 5.
        QTest::newRow("over a shared string") << 1 << 1 << QStringLiteral("Report No.:");
        QTest::newRow("new cell before others") << 3 << 1 << QStringLiteral("A3");
        QTest::newRow("new cell between") << 1 << 2 << QStringLiteral("B1");
        QTest::newRow("new row between rows") << 4 << 9 << QStringLiteral("I4");
        QTest::newRow("new row before all") << 1 << 26 << QStringLiteral("Z1");
        QTest::newRow("row after all") << 200 << 22 << QStringLiteral("V200");
        // setCellText over the numeric C1 must give text exactly as written, with no number
        // parsing.
        QTest::newRow("number stays text") << 1 << 3 << QStringLiteral("0012.50");
        QTest::newRow("Chinese") << 5 << 1 << QStringLiteral("超声探伤检测报告");
        QTest::newRow("blanks kept") << 5 << 2 << QStringLiteral("  two blanks  ");
        QTest::newRow("line break") << 5 << 3 << QStringLiteral("first line\nsecond line");
        QTest::newRow("carriage return") << 5 << 4 << QStringLiteral("a\r\nb");
        // The OOXML format escapes some characters as _xHHHH_, so control characters must survive
        // the round trip, and a literal look-alike must not be unescaped on reading.
        QTest::newRow("control character") << 5 << 5 << QStringLiteral("bell\x07 and nul\x01");
        QTest::newRow("looks like an escape") << 5 << 6 << QStringLiteral("_x0041_ stays");
        QTest::newRow("markup") << 5 << 7 << QStringLiteral("<b>&amp;</b> \"'");
    }
    void textsReadBackExactly()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        XlsxWorkbook back;
        QVERIFY(saveAndReopen([&](XlsxWorkbook& wb) { wb.setCellText(row, column, text); }, back));
        QCOMPARE(back.cellText(row, column), text);
        // The cells around keep what the template holds.
        if (row != 1 || column != 1)
            QCOMPARE(back.cellText(1, 1), QStringLiteral("Caption"));
        QCOMPARE(back.cellText(3, 2), QStringLiteral("Two runs"));
    }

    // A number, alone or with its unit, becomes a numeric cell that shows it
    // as it was written; anything else that starts like a number stays the
    // text it is (codes with leading zeros, sizes, dates, exponents, more
    // digits than a number keeps).
    void numbersAreNumericCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("format");
        // The enum is carried as int so the data column needs no registered metatype.
        const int number = int(XlsxWorkbook::CellType::Number);
        const int text = int(XlsxWorkbook::CellType::Text);
        QTest::newRow("whole number") << 2 << 2 << "12" << number << "12"
                                      << "0";
        // The value is stored as -3.5, while the format 0.00 keeps the two decimals shown.
        QTest::newRow("negative, two decimals") << 2 << 2 << "-3.50" << number << "-3.5"
                                                << "0.00";
        QTest::newRow("three decimals") << 2 << 2 << "0.125" << number << "0.125"
                                        << "0.000";
        // A1 has the italic size-9 caption style; the number gets format 0.0 while the font is
        // kept, which the size check below confirms.
        QTest::newRow("over a caption, its font kept") << 1 << 1 << "7.5" << number << "7.5"
                                                       << "0.0";
        // Column F's style already has its own format, which wins over the 0.0 the text would
        // suggest.
        QTest::newRow("template's own format kept") << 2 << 6 << "12.5" << number << "12.5"
                                                    << "#,##0.00";
        QTest::newRow("leading zeros") << 2 << 2 << "007" << text << "007"
                                       << "General";
        // The unit moves into the format as a quoted literal, leaving a plain 12.5 for sums.
        QTest::newRow("unit") << 2 << 2 << "12.5mm" << number << "12.5"
                              << "0.0\"mm\"";
        QTest::newRow("unit after a blank") << 2 << 2 << "2.5 MHz" << number << "2.5"
                                            << "0.0\" MHz\"";
        QTest::newRow("percent") << 2 << 2 << "80 %" << number << "80"
                                 << "0\" %\"";
        QTest::newRow("size") << 2 << 2 << "10x10" << text << "10x10"
                              << "General";
        QTest::newRow("date") << 2 << 2 << "2026-03-09" << text << "2026-03-09"
                              << "General";
        QTest::newRow("exponent") << 2 << 2 << "1e3" << text << "1e3"
                                  << "General";
        QTest::newRow("no digit before the point") << 2 << 2 << ".5" << text << ".5"
                                                   << "General";
        // Sixteen significant digits, more than this test treats a number as keeping, so the value
        // stays text rather than losing digits.
        QTest::newRow("sixteen digits") << 2 << 2 << "1234567890.123456" << text << "1234567890.123456"
                                        << "General";
    }
    void numbersAreNumericCells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, written);
        QFETCH(int, type);
        QFETCH(QString, stored);
        QFETCH(QString, format);
        XlsxWorkbook back;
        QVERIFY(saveAndReopen([&](XlsxWorkbook& wb) { wb.setCellNumberOrText(row, column, written); }, back));
        QCOMPARE(int(back.cellType(row, column)), type);
        QCOMPARE(back.cellText(row, column), stored);
        QCOMPARE(back.cellNumberFormat(row, column), format);
        if (row == 1 && column == 1)
            QCOMPARE(back.cellFont(1, 1).size, 9.0);
        // The template's numeric C1 and shared-string B3 keep their types whatever was written
        // elsewhere.
        QCOMPARE(back.cellType(1, 3), XlsxWorkbook::CellType::Number); // the template's own 42
        QCOMPARE(back.cellType(3, 2), XlsxWorkbook::CellType::Text);
    }

    // Spreadsheet programs read rows and cells in order only.
    void cellsStayInOrder()
    {
        XlsxWorkbook back;
        QVERIFY(saveAndReopen(
            [](XlsxWorkbook& wb) {
                // Cells are written in scrambled order. The saved sheet must sort them by row and
                // then by column: column 27 is AA and column 28 is AB, so AA6 precedes AB6 even
                // though it was written last.
                for (const auto& [r, c] : { std::pair{ 4, 3 }, { 2, 5 }, { 1, 2 }, { 4, 1 }, { 6, 28 }, { 6, 27 } })
                    wb.setCellText(r, c, QStringLiteral("x"));
            },
            back));
        const QString sheet = QString::fromUtf8(back.part(QStringLiteral("xl/worksheets/sheet1.xml")));
        QStringList refs;
        // The pattern matches only the reference after `<c r=`, so row elements are not counted.
        for (const auto& m : QRegularExpression(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"")).globalMatch(sheet))
            refs << m.captured(1);
        QCOMPARE(refs, QStringList({ "A1", "B1", "C1", "E2", "B3", "A4", "C4", "A5", "AA6", "AB6" }));
        // The dimension grows from A1:C5 to cover the new AB6.
        QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:AB6\"/>")));
    }

    void emptyTextBlanksTheCellAndKeepsItsBorders()
    {
        XlsxWorkbook back;
        QVERIFY(saveAndReopen([](XlsxWorkbook& wb) { wb.setCellText(1, 1, QString()); }, back));
        QCOMPARE(back.cellText(1, 1), QString());
        const QString sheet = QString::fromUtf8(back.part(QStringLiteral("xl/worksheets/sheet1.xml")));
        // The cleared caption keeps style 1 (its border) but has no value or type left.
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A1\" s=\"1\"/>")));
    }

    void newCellTakesItsColumnStyle()
    {
        XlsxWorkbook back;
        QVERIFY(saveAndReopen([](XlsxWorkbook& wb) { wb.setCellText(2, 4, QStringLiteral("in D")); }, back));
        const QString sheet = QString::fromUtf8(back.part(QStringLiteral("xl/worksheets/sheet1.xml")));
        // D2 did not exist in the template, so it takes column D's style 1. Its text is written
        // inline rather than into the shared strings.
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"D2\" s=\"1\" t=\"inlineStr\">")));
    }

    void renamesTheSheetAndItsPrintArea()
    {
        XlsxWorkbook back;
        QVERIFY(saveAndReopen(
            [](XlsxWorkbook& wb) { QVERIFY(wb.renameFirstSheet(QStringLiteral("REPORT"), nullptr)); }, back));
        QCOMPARE(back.firstSheetName(), QStringLiteral("REPORT"));
        const QString workbook = QString::fromUtf8(back.part(QStringLiteral("xl/workbook.xml")));
        // Once the name has no blank, the print-area reference keeps its range without quotes.
        QVERIFY2(workbook.contains(QStringLiteral(">REPORT!$A$1:$F$20<")), qPrintable(workbook));
    }

    // A defect's thickness: red, bold, size 11, in the cell's own borders.
    void defectFontKeepsTheCellsBorders()
    {
        XlsxWorkbook back;
        QVERIFY(saveAndReopen(
            [](XlsxWorkbook& wb) {
                // A1 has the bordered style 1, while B7 lies in a row the template lacks, so both
                // a styled and a new cell are covered.
                wb.setCellText(1, 1, QStringLiteral("3.2"));
                wb.setDefectFont(1, 1);
                wb.setCellText(7, 2, QStringLiteral("2.9"));
                wb.setDefectFont(7, 2);
            },
            back));
        for (const auto& [r, c] : { std::pair{ 1, 1 }, { 7, 2 } }) {
            const XlsxWorkbook::CellFont f = back.cellFont(r, c);
            QVERIFY(f.bold);
            QCOMPARE(f.size, 11.0);
            QCOMPARE(f.colour, QStringLiteral("FFFF0000"));
        }
        // A5 shares style 1 with A1, so the defect font must come from a new style rather than an
        // edit of style 1.
        QCOMPARE(back.cellFont(5, 1).bold, false); // the template's own cells unchanged
        QCOMPARE(back.cellFont(5, 1).size, 9.0);
        const QString styles = QString::fromUtf8(back.part(QStringLiteral("xl/styles.xml")));
        // The red bold font is appended as font 2 and joined with A1's border 1 in a new cell
        // style.
        QVERIFY2(styles.contains(QStringLiteral("fontId=\"2\" fillId=\"0\" borderId=\"1\"")), qPrintable(styles));
    }

    void pictureAtItsPointsAndOwnSize()
    {
        XlsxWorkbook back;
        // The picture is 200 × 120 pixels, placed 20 points from the left and 240 from the top.
        QVERIFY(saveAndReopen([](XlsxWorkbook& wb) { wb.addPicture(picture(200, 120), 20, 240); }, back));
        const QList<XlsxWorkbook::PicturePlace> places = back.pictures();
        QCOMPARE(places.size(), 1);
        QCOMPARE(places[0].left, 20.0);
        QCOMPARE(places[0].top, 240.0);
        // 200 px × 72 ⁄ 96 = 150 pt, and 120 px gives 90 pt.
        QCOMPARE(places[0].width, 150.0); // 200 pixels at 96 to the inch
        QCOMPARE(places[0].height, 90.0);
        QImage embedded;
        // The embedded file is a PNG at the original pixel size, so it is placed unscaled.
        QVERIFY(embedded.loadFromData(back.part(places[0].mediaPart), "PNG"));
        QCOMPARE(embedded.size(), QSize(200, 120));
        const QString types = QString::fromUtf8(back.part(QStringLiteral("[Content_Types].xml")));
        QVERIFY(types.contains(QStringLiteral("Extension=\"png\"")));
        QVERIFY(types.contains(QStringLiteral("/xl/drawings/drawing1.xml")));
        // The drawing goes before the page set-up's successors, after it.
        const QString sheet = QString::fromUtf8(back.part(QStringLiteral("xl/worksheets/sheet1.xml")));
        QVERIFY(sheet.indexOf(QStringLiteral("<pageSetup")) < sheet.indexOf(QStringLiteral("<drawing")));
    }

    void secondPictureJoinsTheDrawing()
    {
        XlsxWorkbook back;
        QVERIFY(saveAndReopen(
            [](XlsxWorkbook& wb) {
                wb.addPicture(picture(10, 10), 0, 0);
                wb.addPicture(picture(20, 20), 4, 252);
            },
            back));
        const auto places = back.pictures();
        QCOMPARE(places.size(), 2);
        QCOMPARE(places[1].top, 252.0);
        // Each picture gets its own media part.
        QVERIFY(places[0].mediaPart != places[1].mediaPart);
    }

    void failuresLeaveNothingHalfWritten_data()
    {
        // An empty file name means the good template; empty bytes mean nothing is written, so the
        // file is missing.
        QTest::addColumn<QString>("templateFile"); // "" the good template
        QTest::addColumn<QByteArray>("templateBytes");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("status");
        QTest::newRow("missing template")
            << QStringLiteral("M1_EN.xlsx") << QByteArray() << false << int(SpreadsheetStatus::TemplateMissing);
        QTest::newRow("old binary template") << QStringLiteral("M2_EN.xlsx") << QByteArray("\xD0\xCF\x11\xE0") << false
                                             << int(SpreadsheetStatus::LegacyTemplate);
        QTest::newRow("not a workbook") << QStringLiteral("M3_EN.xlsx") << QByteArray("plain text") << false
                                        << int(SpreadsheetStatus::TemplateUnreadable);
        // This row uses the good template; the failure comes from saving while the lock file
        // exists.
        QTest::newRow("report open elsewhere")
            << QString() << QByteArray() << true << int(SpreadsheetStatus::OpenElsewhere);
    }
    void failuresLeaveNothingHalfWritten()
    {
        QFETCH(QString, templateFile);
        QFETCH(QByteArray, templateBytes);
        QFETCH(bool, locked);
        QFETCH(int, status);
        QString templatePath = m_template;
        if (!templateFile.isEmpty()) {
            templatePath = path(templateFile);
            if (!templateBytes.isEmpty()) {
                // The old binary format lies under .XLS; the other under the .xlsx name.
                const bool legacy = templateBytes.startsWith("\xD0\xCF");
                QFile f(legacy ? path(templateFile.chopped(5) + QStringLiteral(".XLS")) : templatePath);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(templateBytes);
            }
        }
        // An earlier report exists before each attempt, so the checks after can prove that a
        // failed save left it byte for byte, with no other file beside it.
        const QString report = path(QStringLiteral("Locked/report.xlsx"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("Locked"))));
        QFile earlier(report);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier report");
        earlier.close();
        QFile lock(officeLockFile(report));
        if (locked) {
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.close();
        }

        XlsxWorkbook wb;
        SpreadsheetOutcome outcome;
        // For the three template rows openTemplate already fails and sets the status, so
        // saveReport runs only in the lock row.
        const bool opened = openTemplate(wb, templatePath, outcome);
        if (opened)
            QVERIFY(!saveReport(wb, report, outcome));
        QCOMPARE(int(outcome.status), status);
        if (status == int(SpreadsheetStatus::LegacyTemplate))
            QVERIFY(outcome.templatePath.endsWith(QStringLiteral("M2_EN.XLS")));
        QFile after(report);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), QByteArray("earlier report"));
        QCOMPARE(
            QDir(path(QStringLiteral("Locked"))).entryList(QDir::Files), QStringList{ QStringLiteral("report.xlsx") });
        // The lock file is removed so the next data row starts unlocked.
        lock.remove();
    }

    void unwritableFolderIsReported()
    {
        const QString folder = path(QStringLiteral("ReadOnly"));
        QVERIFY(QDir().mkpath(folder));
        // Owner read and enter only. Some accounts or file systems still allow writing, so the
        // test is skipped there.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(folder).isWritable())
            QSKIP("running with rights that write anywhere");
        XlsxWorkbook wb;
        SpreadsheetOutcome outcome;
        QVERIFY(openTemplate(wb, m_template, outcome));
        QVERIFY(!saveReport(wb, folder + QStringLiteral("/r.xlsx"), outcome));
        QCOMPARE(outcome.status, SpreadsheetStatus::NotWritten);
        QVERIFY(!outcome.reason.isEmpty());
        // Hidden files are listed too, so a leftover temporary or partial file would fail the
        // test.
        QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestXlsxWorkbook)
#include "TestXlsxWorkbook.moc"
