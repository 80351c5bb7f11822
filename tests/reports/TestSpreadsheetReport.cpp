// Spreadsheet reports written into the shipped templates and read back from
// the saved workbook.
#include "config/ProgramDir.h"
#include "reports/SpreadsheetReport.h"
#include "reports/XlsxWorkbook.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Message 48 is the date format. Every other number n comes back as "M<n>", so each cell shows
// which message it used: the title in A1 reads M95, and the workbook title reads M47.
const MessageLookup Messages(
    [](int n) { return n == 48 ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("M%1").arg(n); });
// A fixed time makes the date cell predictable: formatted with message 48, it gives exactly the
// text that generalReport expects in C2.
const QDateTime Now(QDate(2026, 3, 9), QTime(14, 5));

// A black RGB32 image of the given size; only its size matters to the placement checks.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// Every field says where it comes from: "text:cxText1", "caption:Label2".
ReportSource labelledSource(bool printHeader)
{
    ReportSource s;
    s.fileName = QStringLiteral("F0003.WAV");
    s.modelName = QStringLiteral("KX350");
    s.modelId = QStringLiteral("U02818201014");
    s.instrumentModel = QStringLiteral("KX350 model");
    // Field i holds "header" followed by i+1. So field 10 is header11, the report number in B2,
    // and field 9 is header10, the reviewer in D16.
    for (int i = 0; i < 11; ++i)
        s.header.fields[i] = QStringLiteral("header%1").arg(i + 1);
    s.header.printHeader = printHeader;
    // The result uses CRLF line ends; the report keeps both lines but writes a plain \n between
    // them, as B14 shows.
    s.header.result = QStringLiteral("no flaw\r\nsecond line");
    s.header.notion = QStringLiteral("accept");
    // Marked with the names the window's controls have, to see each field's place.
    s.parameters.range = QStringLiteral("text:cxText1");
    s.parameters.velocity = QStringLiteral("text:cxText2");
    s.parameters.probeType = QStringLiteral("text:cxText4");
    s.parameters.transferCorrection = QStringLiteral("text:cxText9");
    s.parameters.txRxMode = QStringLiteral("text:cxText13");
    s.parameters.rectification = QStringLiteral("text:cxText14");
    s.results.soundPathA = QStringLiteral("text:panResult1");
    s.results.projectionA = QStringLiteral("text:panResult3");
    s.results.heightB = QStringLiteral("text:panResult8");
    s.file.fileName = QStringLiteral("text:pnlFileName");
    s.file.date = QStringLiteral("text:pnlTime");
    s.file.probeName = QStringLiteral("text:pProbeID");
    s.captions.parameters.range = QStringLiteral("caption:cxlParaName1");
    s.captions.header.opinion = QStringLiteral("caption:cxlParaName18");
    s.captions.header.headerFields[0] = QStringLiteral("caption:cxlParaName19");
    s.captions.header.headerFields[9] = QStringLiteral("caption:cxlParaName28");
    s.captions.results.depthA = QStringLiteral("caption:Label2");
    // allParameters gets AllParameterRows entries named param0, param1 and so on; TSV puts param11
    // in E7 and param60 in I14.
    for (int r = 0; r < AllParameterRows; ++r)
        s.allParameters << QStringLiteral("param%1").arg(r);
    // The image is 320 x 240 pixels; the general form places it 240 points wide, at 0.75 point per
    // pixel.
    s.screen = picture(320, 240);
    // One visible series of three points, over a bottom axis that runs to 100; TSV draws this
    // chart as its picture.
    ChartData chart;
    chart.bottomMax = 100;
    chart.series[0].visible = true;
    chart.series[0].points = { { 0, 0 }, { 50, 80 }, { 100, 10 } };
    s.chart = chart;
    return s;
}

} // namespace

// m_dir is the program directory for the whole class: the templates are copied there once, and the
// user's own templates are saved there as well.
class TestSpreadsheetReport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The template `name` with `cells` set first, as a user's own template
    // might hold them.
    QString templateWith(const QString& name, const QList<SheetCell>& cells)
    {
        // Opens the shipped template, writes the given cells and saves the result as
        // own_<name>.xlsx in m_dir; any failure gives an empty path, which the callers check.
        XlsxWorkbook wb;
        QString reason;
        if (!wb.open(TemplatePath(name), &reason))
            return {};
        for (const SheetCell& c : cells)
            wb.setCellText(c.row, c.column, c.text);
        const QString path = m_dir.filePath(QStringLiteral("own_") + name + QStringLiteral(".xlsx"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(wb.toBytes(&reason)) <= 0)
            return {};
        return path;
    }

    // Builds the content with the fixed messages and time. It writes into the user's template when
    // one is given, or the shipped one otherwise, and always to ReportPath(name), then opens the
    // result. A failed write logs its status and reason.
    bool writeAndRead(const ReportSource& s, const QString& name, XlsxWorkbook& back, const QString& own = {})
    {
        const SpreadsheetContent content = spreadsheetReportContent(s, name, Messages, Now);
        const SpreadsheetOutcome outcome
            = writeSpreadsheet(content, own.isEmpty() ? TemplatePath(name) : own, ReportPath(name));
        if (!outcome.ok()) {
            qWarning() << int(outcome.status) << outcome.reason;
            return false;
        }
        QString reason;
        // Every form's first sheet is named REPORT, so this check holds for TSV, TSV1 and M1 to M4
        // too.
        return back.open(ReportPath(name), &reason) && back.firstSheetName() == QLatin1String("REPORT");
    }

private Q_SLOTS:
    // The shipped .xlsx templates are copied into the program directory, where TemplatePath looks
    // for them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        setProgramDir(m_dir.path());
        const QDir shipped(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/templates"));
        for (const QString& f : shipped.entryList({ QStringLiteral("*.xlsx") }))
            QVERIFY(QFile::copy(shipped.filePath(f), programDir() + f));
        QVERIFY(QFileInfo::exists(TemplatePath(QStringLiteral("REPORT"))));
    }

    void generalReport_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("text");
        // The title is message 95 from the lookup above.
        QTest::newRow("title") << "A1"
                               << "M95";
        QTest::newRow("report number") << "B2"
                                       << "header11";
        QTest::newRow("date in the language's format") << "C2"
                                                       << "2026-03-09 14:05";
        QTest::newRow("instrument model") << "B3"
                                          << "KX350 model";
        QTest::newRow("caption") << "C3"
                                 << "caption:cxlParaName1";
        QTest::newRow("value") << "D3"
                               << "text:cxText1";
        QTest::newRow("file name") << "B6"
                                   << "text:pnlFileName";
        QTest::newRow("result panel") << "F10"
                                      << "text:panResult3";
        QTest::newRow("DA label") << "E9"
                                  << "caption:Label2";
        QTest::newRow("opinion") << "E13"
                                 << "accept";
        QTest::newRow("result, lines kept") << "B14"
                                            << "no flaw\nsecond line";
        QTest::newRow("reviewer") << "D16"
                                  << "header10";
    }
    // Each row writes the whole report again, then checks its own cell plus the facts every row
    // shares: one picture at (20, 297), 240 points wide, and the title.
    void generalReport()
    {
        QFETCH(QString, ref);
        QFETCH(QString, text);
        XlsxWorkbook back;
        QVERIFY(writeAndRead(labelledSource(true), QStringLiteral("REPORT"), back));
        // "D3" gives column 'D'-'A'+1 = 4 and row 3; only one-letter columns are used.
        const int column = ref.front().unicode() - 'A' + 1;
        QCOMPARE(back.cellText(ref.mid(1).toInt(), column), text);
        const auto pictures = back.pictures();
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(QPointF(pictures[0].left, pictures[0].top), QPointF(20, 297));
        QCOMPARE(pictures[0].width, 240.0); // 320 pixels at its own size
        QCOMPARE(back.title(), QStringLiteral("M47"));
        // Spreadsheet programs read a sheet's parts in their fixed order.
        const QString sheet = QString::fromUtf8(back.part(QStringLiteral("xl/worksheets/sheet1.xml")));
        // The sheet XML is read raw so the order of its elements can be checked: sheetPr first,
        // then dimension, then sheetViews.
        QVERIFY2(sheet.indexOf(QStringLiteral("<sheetPr")) < sheet.indexOf(QStringLiteral("<dimension")),
            qPrintable(sheet.left(400)));
        QVERIFY(sheet.indexOf(QStringLiteral("<dimension")) < sheet.indexOf(QStringLiteral("<sheetViews")));
    }

    // Without the header the header cells keep the template's content; the
    // file's data, the model and the memos are written either way.
    void headerNotPrintedKeepsTheTemplatesCells()
    {
        // B2, B4 and D16 are header cells; with the header off, they must keep these texts.
        const QString own = templateWith(QStringLiteral("REPORT"),
            { { 2, 2, QStringLiteral("kept B2") }, { 4, 2, QStringLiteral("kept B4") },
                { 16, 4, QStringLiteral("kept D16") } });
        QVERIFY(!own.isEmpty());
        XlsxWorkbook back;
        QVERIFY(writeAndRead(labelledSource(false), QStringLiteral("REPORT"), back, own));
        QCOMPARE(back.cellText(2, 2), QStringLiteral("kept B2"));
        QCOMPARE(back.cellText(4, 2), QStringLiteral("kept B4"));
        QCOMPARE(back.cellText(16, 4), QStringLiteral("kept D16"));
        // The model in B3 and the result in B14 are written even without the header.
        QCOMPARE(back.cellText(3, 2), QStringLiteral("KX350 model"));
        QCOMPARE(back.cellText(14, 2), QStringLiteral("no flaw\nsecond line"));
    }

    // The places the inspector fills in by hand are emptied on every report,
    // whatever the template holds; two of them only with the header.
    void detectionRecordEmptiesItsPlaces_data()
    {
        QTest::addColumn<bool>("printHeader");
        QTest::newRow("header printed") << true;
        QTest::newRow("header not printed") << false;
    }
    void detectionRecordEmptiesItsPlaces()
    {
        QFETCH(bool, printHeader);
        // Every cell in the first list lies above row 24 and is emptied on each report; G24 and
        // I25 are emptied only when the header is printed.
        const QStringList always
            = { "C2", "E2", "E3", "C4", "E4", "I5", "E6", "I6", "C7", "C18", "E18", "G18", "C20", "E20", "G20", "I20" };
        const QStringList withHeader = { "G24", "I25" };
        QList<SheetCell> filled;
        for (const QString& ref : always + withHeader)
            filled << SheetCell{ ref.mid(1).toInt(), ref.front().unicode() - 'A' + 1, QStringLiteral("filled") };
        const QString own = templateWith(QStringLiteral("TSV"), filled);
        XlsxWorkbook back;
        QVERIFY(writeAndRead(labelledSource(printHeader), QStringLiteral("TSV"), back, own));
        for (const SheetCell& c : filled) {
            // For example, C18 (row 18) is always emptied, while G24 keeps "filled" when
            // printHeader is false.
            const bool emptied = c.row < 24 || printHeader;
            QCOMPARE(back.cellText(c.row, c.column), emptied ? QString() : QStringLiteral("filled"));
        }
        // param11 goes to E7, param60 to I14, and the result heights of B to I16.
        QCOMPARE(back.cellText(7, 5), QStringLiteral("param11"));
        QCOMPARE(back.cellText(14, 9), QStringLiteral("param60"));
        QCOMPARE(back.cellText(16, 9), QStringLiteral("text:panResult8"));
        // The opinion in E22 is written only with the header.
        QCOMPARE(back.cellText(22, 5), printHeader ? QStringLiteral("accept") : QString());
        const auto pictures = back.pictures();
        QCOMPARE(pictures.size(), 1);
        // On TSV, the chart picture's top-left corner is at (15, 410).
        QCOMPARE(QPointF(pictures[0].left, pictures[0].top), QPointF(15, 410));
        // The chart at the size the form has room for: 520 x 320 pixels.
        QCOMPARE(QSizeF(pictures[0].width, pictures[0].height), QSizeF(390, 240));
    }

    // The curve columns: the waveform always, the DAC curve only when the
    // file has one; rows the grids do not hold stay empty.
    void curveColumns_data()
    {
        QTest::addColumn<int>("dacMode");
        QTest::addColumn<int>("dacPoints");
        QTest::addColumn<bool>("curve");
        QTest::newRow("DAC with points") << 1 << 3 << true;
        QTest::newRow("DAC off") << 0 << 3 << false;
        QTest::newRow("one DAC point") << 1 << 1 << false;
    }
    void curveColumns()
    {
        QFETCH(int, dacMode);
        QFETCH(int, dacPoints);
        QFETCH(bool, curve);
        ReportSource s = labelledSource(true);
        s.tracePoints = 3; // six rows of points, the tables hold two columns (four rows)
        s.tcgDacMode = dacMode;
        s.dacPointCount = dacPoints;
        s.trace.paths = { 10, 20 };
        s.trace.samples = { 1, 2, 3, 4 }; // each column's first half-wave, then the second's
        s.dac.paths = s.trace.paths;
        s.dac.lines = { QList<double>{ 1.5, 2.5 }, QList<double>{ 3.5, 4.5 }, QList<double>{ 5.5, 6.5 } };
        s.captions.parameters.rejectionLine = QStringLiteral("DAC");
        s.captions.parameters.sizingLine = QStringLiteral("+dB");
        s.captions.parameters.assessmentLine = QStringLiteral("-dB");
        XlsxWorkbook back;
        QVERIFY(writeAndRead(s, QStringLiteral("TSV1"), back));
        // In row 1, R1 keeps the template's heading, while T1 and V1 take the rejection and
        // assessment captions.
        QCOMPARE(back.cellText(1, 18), QStringLiteral("Sound path")); // the template's own heading
        QCOMPARE(back.cellText(1, 20), QStringLiteral("DAC"));
        QCOMPARE(back.cellText(1, 22), QStringLiteral("-dB"));
        // Path 10 is in R2 and path 20 in R5; S3 and S5 hold samples 3 and 4, the second half-wave
        // of each column in the sample order set above.
        QCOMPARE(back.cellText(2, 18), QStringLiteral("10"));
        QCOMPARE(back.cellText(3, 19), QStringLiteral("3"));
        QCOMPARE(back.cellText(5, 18), QStringLiteral("20"));
        QCOMPARE(back.cellText(5, 19), QStringLiteral("4"));
        QCOMPARE(back.cellText(6, 18), QString());
        // U3 holds 3.5, the second line's first value, and V5 holds 6.5, the third line's second
        // value. DAC mode 0, or a single DAC point, leaves both empty.
        QCOMPARE(back.cellText(3, 21), curve ? QStringLiteral("3.5") : QString());
        QCOMPARE(back.cellText(5, 22), curve ? QStringLiteral("6.5") : QString());
        QCOMPARE(back.cellText(7, 20), QString());
        // TSV1 places no picture.
        QVERIFY(back.pictures().isEmpty());
    }

    // Measured values and settings are numeric cells, so the spreadsheet
    // program sums and charts them; names, dates and the user's own texts
    // stay texts even when they are made of digits.
    void numbersAreNumericCells_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        // The enum is stored as an int so it can be a data column.
        const int number = int(XlsxWorkbook::CellType::Number);
        const int text = int(XlsxWorkbook::CellType::Text);
        // C10 comes from allParameters[0], "100.0", and is stored as a number with the format 0.0.
        QTest::newRow("range from the parameter list") << "C10" << number << "0.0";
        // "45.50 dB" in allParameters[15] becomes a numeric cell, and its unit moves into the
        // number format.
        QTest::newRow("gain") << "E9" << number << "0.00\" dB\"";
        QTest::newRow("sound path") << "C15" << number << "0.0";
        // heightA, "80 %", likewise becomes a number, with the % in its format.
        QTest::newRow("amplitude with its unit") << "I15" << number << "0\" %\"";
        QTest::newRow("probe type") << "C8" << text << "@";
        // C5 holds header field 0, "1024", and C6 holds field 1, "0012". Both are texts with the
        // format @, so the leading zeros survive.
        QTest::newRow("workpiece name of digits") << "C5" << text << "@";
        QTest::newRow("workpiece number with leading zeros") << "C6" << text << "@";
        // The file date stays text, even though it is made of digits.
        QTest::newRow("date") << "C3" << text << "@";
        QTest::newRow("caption of the sound path") << "B15" << text << "@";
        // R2, S3 and T2 come from the trace and the DAC curve set above.
        QTest::newRow("waveform: path") << "R2" << number << "0.00";
        QTest::newRow("waveform: amplitude") << "S3" << number << "0";
        QTest::newRow("DAC curve") << "T2" << number << "0.00";
        QTest::newRow("heading of the curve") << "T1" << text << "@";
    }
    void numbersAreNumericCells()
    {
        QFETCH(QString, ref);
        QFETCH(int, type);
        QFETCH(QString, format);
        ReportSource s = labelledSource(true);
        s.header.fields[0] = QStringLiteral("1024");
        s.header.fields[1] = QStringLiteral("0012");
        s.file.date = QStringLiteral("2026-03-09 10:00");
        s.parameters.probeType = QStringLiteral("Angle");
        s.results.soundPathA = QStringLiteral("48.5");
        s.results.heightA = QStringLiteral("80 %");
        s.captions.results.soundPathA = QStringLiteral("SA:");
        s.allParameters[0] = QStringLiteral("100.0");
        s.allParameters[15] = QStringLiteral("45.50 dB");
        s.tracePoints = 1;
        s.tcgDacMode = 1;
        s.dacPointCount = 2;
        s.trace.paths = { 0.25 };
        s.trace.samples = { 12, 80 };
        s.dac.paths = s.trace.paths;
        s.dac.lines = { QList<double>{ 60.5 }, QList<double>{ 72.1 }, QList<double>{ 48.3 } };
        s.captions.parameters.rejectionLine = QStringLiteral("DAC");
        XlsxWorkbook back;
        QVERIFY(writeAndRead(s, QStringLiteral("TSV1"), back));
        const int column = ref.front().unicode() - 'A' + 1;
        const int row = ref.mid(1).toInt();
        QCOMPARE(int(back.cellType(row, column)), type);
        QCOMPARE(back.cellNumberFormat(row, column), format);
    }

    void insulatorForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("velocity");
        QTest::addColumn<double>("top");
        // Every insulator form writes the model to C5, the identifier to G5 and the probe name to
        // J5. Only M1 and M3 write the velocity to J6, and M3's picture sits 4 points higher, at
        // 320 instead of 324.
        QTest::newRow("M1") << "M1" << true << 324.0;
        QTest::newRow("M2") << "M2" << false << 324.0;
        QTest::newRow("M3") << "M3" << true << 320.0;
        QTest::newRow("M4") << "M4" << false << 324.0;
    }
    void insulatorForms()
    {
        QFETCH(QString, name);
        QFETCH(bool, velocity);
        QFETCH(double, top);
        XlsxWorkbook back;
        QVERIFY(writeAndRead(labelledSource(true), name, back));
        QCOMPARE(back.cellText(5, 3), QStringLiteral("KX350 model"));
        QCOMPARE(back.cellText(5, 7), QStringLiteral("U02818201014"));
        QCOMPARE(back.cellText(5, 10), QStringLiteral("text:pProbeID"));
        QCOMPARE(back.cellText(6, 10), velocity ? QStringLiteral("text:cxText2") : QString());
        const auto pictures = back.pictures();
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(QPointF(pictures[0].left, pictures[0].top), QPointF(27, top));
    }

    // Writing the same form twice to its report path replaces the first file: the second shows the
    // new opinion and still holds one picture, not two.
    void secondReportReplacesTheFirst()
    {
        ReportSource s = labelledSource(true);
        XlsxWorkbook first;
        QVERIFY(writeAndRead(s, QStringLiteral("REPORT"), first));
        s.header.notion = QStringLiteral("second opinion");
        XlsxWorkbook second;
        QVERIFY(writeAndRead(s, QStringLiteral("REPORT"), second));
        QCOMPARE(second.cellText(13, 5), QStringLiteral("second opinion"));
        QCOMPARE(second.pictures().size(), 1);
        // Hidden files are included in the listing, so a hidden leftover beside REPORT.xlsx would
        // be counted too; exactly one REPORT file may remain.
        QVERIFY(QDir(reportFolder()).entryList(QDir::Files | QDir::Hidden).contains(QStringLiteral("REPORT.xlsx")));
        QCOMPARE(QDir(reportFolder()).entryList({ QStringLiteral("REPORT*") }, QDir::Files | QDir::Hidden).size(), 1);
    }
};

QTEST_MAIN(TestSpreadsheetReport)
#include "TestSpreadsheetReport.moc"
