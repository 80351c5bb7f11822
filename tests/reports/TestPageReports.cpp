// The page reports: what the quick report prints in its header places, the
// lines of the thickness report, the pages and paper of the PDFs, the text
// a thickness report of two pages prints, and the report font of each
// language.
#include "reports/QuickReport.h"
#include "reports/ReportSource.h"
#include "reports/ReportTexts.h"
#include "reports/ThicknessReport.h"

#include "PdfFacts.h"

#include <QFontDatabase>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A waveform as the main window shows it, with every header field typed.
ReportSource waveformSource(bool printHeader)
{
    ReportSource s;
    s.fileName = QStringLiteral("F0001.WAV");
    s.instrumentModel = QStringLiteral("KX350");
    for (int i = 0; i < 11; ++i)
        s.header.fields[i] = QStringLiteral("field %1").arg(i + 1);
    s.header.printHeader = printHeader;
    s.header.result = QStringLiteral("No reportable flaw.");
    s.header.notion = QStringLiteral("Accept.");
    s.file.fileName = QStringLiteral("F0001.WAV");
    s.file.date = QStringLiteral("2026-12-1");
    // The parameter page's fields 1..15 in their page order.
    for (int i = 1; i <= 15; ++i)
        s.parameters.*ParameterFieldNames[size_t(i - 1)].field = QStringLiteral("value %1").arg(i);
    s.results.soundPathA = QStringLiteral("41.2");
    s.results.depthA = QStringLiteral("30.5");
    s.results.projectionA = QStringLiteral("27.7");
    s.captions.parameters.rejectionLine = QStringLiteral("DAC-U");
    s.captions.parameters.sizingLine = QStringLiteral("DAC-M");
    s.captions.parameters.assessmentLine = QStringLiteral("DAC-L");
    s.screen = QImage(440, 400, QImage::Format_RGB32);
    s.screen.fill(Qt::darkBlue);
    return s;
}

ReportSource thicknessSource(int readings)
{
    ReportSource s;
    s.fileName = QStringLiteral("PIPE0001.THK");
    for (int i = 0; i < readings; ++i)
        s.thicknessReadings.append({ QStringLiteral("P%1").arg(i + 1), QStringLiteral("5.%1").arg(i % 100), {} });
    return s;
}

// A page that keeps every text drawn on it, with where it went, as a printer
// would receive them: one item per line of a wrapped text.
class TextRecordingPage : public QPaintDevice {
public:
    struct DrawnText {
        QString text;
        QPointF baseline; // in device pixels
        double pointSize = 0;
    };
    static constexpr int Dpi = 300;

    QList<DrawnText> texts;
    QList<QRectF> pictures;

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 210 * Dpi * 10 / 254;
        case PdmHeight:
            return 297 * Dpi * 10 / 254;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return Dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecordingPage& page)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , m_page(page)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        Type type() const override { return QPaintEngine::User; }
        // Rules and frames are not looked at.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawPath(const QPainterPath&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            m_page.pictures << state->transform().mapRect(r);
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            m_page.texts << DrawnText{ item.text(), state->transform().map(p), item.font().pointSizeF() };
        }

    private:
        TextRecordingPage& m_page;
    };
    mutable Engine m_engine{ *this };
};
// The text of a PDF's pages as poppler's pdftotext reads them, in the
// layout of the page: a reader's view of what was printed, apart from the
// code that drew it.
QStringList pdfPageTexts(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A line as "position|thickness|letter|note|shade".
QString lineText(const ThicknessReportLine& l)
{
    return QStringList{ l.position, l.thickness, l.letter, l.note, l.darkShade ? "dark" : "light" }.join('|');
}

} // namespace

class TestPageReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The header places follow the check box "print"; the file's data, the
    // instrument model and the conclusion texts print either way.
    void headerPlaces_data()
    {
        QTest::addColumn<bool>("printHeader");
        QTest::newRow("print ticked") << true;
        QTest::newRow("print clear") << false;
    }
    void headerPlaces()
    {
        QFETCH(bool, printHeader);
        const auto c = QuickReportContent::fill(waveformSource(printHeader), ReportTexts(), QDate(2026, 12, 3));
        auto header
            = [printHeader](int field) { return printHeader ? QStringLiteral("field %1").arg(field) : QString(); };
        QCOMPARE(c.number, header(11));
        const int headerRows[] = { 1, 2, 4, 5, 6, 7 }; // column 1: workpiece .. method
        const int fields[] = { 1, 2, 3, 4, 5, 6 };
        for (int i = 0; i < 6; ++i)
            QCOMPARE(c.cells[headerRows[i]][0].value, header(fields[i]));
        QCOMPARE(c.signatures[0].value, header(7));
        QCOMPARE(c.signatures[1].value, header(8));
        QCOMPARE(c.signatures[2].value, header(9));
        QCOMPARE(c.signatures[3].value, header(10));

        QCOMPARE(c.cells[0][0].value, QStringLiteral("KX350"));
        QCOMPARE(c.cells[3][0].value, QStringLiteral("F0001.WAV"));
        QCOMPARE(c.cells[8][0].value, QStringLiteral("2026-12-1"));
        QCOMPARE(c.cells[0][1].value, QStringLiteral("value 1"));
        QCOMPARE(c.cells[8][2].value, QStringLiteral("value 13"));
        QCOMPARE(c.cells[5][2].value, QStringLiteral("41.2"));
        QCOMPARE(c.cells[7][2].value, QStringLiteral("27.7"));
        // The DAC lines print under the names the file gave them.
        QCOMPARE(c.cells[1][2].caption, QStringLiteral("DAC-U"));
        QCOMPARE(c.cells[3][2].caption, QStringLiteral("DAC-L"));
        QCOMPARE(c.result, QStringLiteral("No reportable flaw."));
        QCOMPARE(c.opinion, QStringLiteral("Accept."));
        QCOMPARE(c.date, QStringLiteral("2026年12月03日"));
        QVERIFY(!c.picture.isNull());
    }

    // Long texts are printed whole: a header value wraps in its cell, the
    // opinion and the result wrap in their boxes, in smaller type where they
    // must, never cut with an ellipsis or beyond the box, and never over the
    // screen picture.
    void longTextsPrintWhole()
    {
        ReportSource s = waveformSource(true);
        s.header.fields[0]
            = QStringLiteral("Feedwater preheater shell, north course, weld W7 between nozzle N3 and N4");
        QStringList opinion;
        for (int i = 1; i <= 12; ++i)
            opinion
                << QStringLiteral("Line %1 of the opinion on indication I%1, evaluated against the standard.").arg(i);
        s.header.notion = opinion.join(QLatin1Char('\n'));
        QStringList result;
        for (int i = 1; i <= 6; ++i)
            result << QStringLiteral("Result %1: indication R%1 recorded, length within the acceptance limit.").arg(i);
        s.header.result = result.join(QLatin1Char('\n'));
        const QuickReport report(s, ReportTexts(), ReportFont(QStringLiteral("eng")));
        TextRecordingPage page;
        QPainter painter(&page);
        report.paintPage(painter, PageSpace(TextRecordingPage::Dpi, report.pageLayout()), 0);
        painter.end();

        QString drawn;
        for (const auto& t : page.texts) {
            QVERIFY2(!t.text.contains(QChar(0x2026)), qPrintable(t.text));
            drawn += t.text + QLatin1Char(' ');
        }
        const QString words = drawn.simplified();
        for (const QString& text : { s.header.fields[0], s.header.notion, s.header.result })
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
                QVERIFY2(words.contains(word), qPrintable(word));

        // Every line of the opinion lies inside its box (92.9 x 61.2 mm from
        // 7 mm under the band's top at 143.9 mm), beside the picture.
        const double mm = TextRecordingPage::Dpi / 25.4;
        const double margin = 10 * mm; // the painter starts at the printable corner
        QCOMPARE(page.pictures.size(), 1);
        const QRectF picture = page.pictures.first();
        int opinionLines = 0;
        for (const auto& t : page.texts) {
            if (!t.text.contains(QLatin1String("opinion")))
                continue;
            ++opinionLines;
            const double y = t.baseline.y() + margin;
            QVERIFY2(y > (143.9 + 7) * mm && y < (143.9 + 7 + 61.2) * mm, qPrintable(t.text));
            QVERIFY(t.baseline.x() > picture.right());
            QVERIFY(t.pointSize >= 5);
        }
        QVERIFY(opinionLines >= 12);
    }

    // A report window cannot lose data, but it must not fail on a window
    // with nothing filled in: an empty source still draws its one page.
    void emptySourceStillDraws()
    {
        const QuickReport report(ReportSource(), ReportTexts(), ReportFont(QStringLiteral("chs")));
        const PdfFacts pdf = PdfFacts::of(reportPdf(report, report.title()));
        QCOMPARE(pdf.pages, 1);
    }

    void thicknessLines_data()
    {
        QTest::addColumn<QList<ReportSource::ThicknessReading>>("readings");
        QTest::addColumn<QStringList>("lines");
        using R = ReportSource::ThicknessReading;
        QTest::newRow("first reading with three notes") << QList<R>{
            { "A1", "5.02", { { "A", "weld" }, { "B", "pitting" }, { "C", "re-measure" } } }, { "A2", "4.98", {} }
        } << QStringList{ "A1|5.02|A|weld|light", "||B|pitting|dark", "||C|re-measure|light", "A2|4.98|||dark" };
        QTest::newRow("readings without notes")
            << QList<R>{ { "1", "3.00", {} }, { "2", "3.10", {} } } << QStringList{ "1|3.00|||light", "2|3.10|||dark" };
        QTest::newRow("no readings") << QList<R>{} << QStringList{};
    }
    void thicknessLines()
    {
        QFETCH(QList<ReportSource::ThicknessReading>, readings);
        QStringList got;
        for (const ThicknessReportLine& l : thicknessReportLines(readings))
            got << lineText(l);
        QTEST(got, "lines");
    }

    void pdfPagesAndPaper_data()
    {
        QTest::addColumn<bool>("thickness");
        QTest::addColumn<int>("readings");
        QTest::addColumn<int>("pages");
        const int perPage = ThicknessReport::linesPerPage();
        QTest::newRow("quick report: one A4 page") << false << 0 << 1;
        QTest::newRow("thickness without readings: the header page") << true << 0 << 1;
        QTest::newRow("thickness filling one page") << true << perPage << 1;
        QTest::newRow("thickness one line over") << true << perPage + 1 << 2;
        QTest::newRow("thickness of three pages") << true << 2 * perPage + 5 << 3;
    }
    void pdfPagesAndPaper()
    {
        QFETCH(bool, thickness);
        QFETCH(int, readings);
        QFETCH(int, pages);
        const QFont font = ReportFont(QStringLiteral("chs"));
        QByteArray bytes;
        if (thickness) {
            const ThicknessReport report(thicknessSource(readings), ReportTexts(), font);
            QCOMPARE(report.pageCount(), pages);
            bytes = reportPdf(report, report.title());
        } else {
            const QuickReport report(waveformSource(true), ReportTexts(), font);
            bytes = reportPdf(report, report.title());
        }
        QVERIFY(bytes.startsWith("%PDF"));
        const PdfFacts pdf = PdfFacts::of(bytes);
        QCOMPARE(pdf.pages, pages);
        QVERIFY(!pdf.paper.isEmpty());
        for (const QSizeF& paper : pdf.paper) {
            const QSizeF expected = thickness ? LetterPoints : A4Points;
            QVERIFY2(qAbs(paper.width() - expected.width()) < 1 && qAbs(paper.height() - expected.height()) < 1,
                qPrintable(QStringLiteral("%1 x %2").arg(paper.width()).arg(paper.height())));
        }
    }

    // A report of two pages with notes, read back from the PDF: each page
    // begins and ends with the right line and holds the lines between. A
    // reading with two notes prints its second note at the top of page two.
    void thicknessReportPrintsEveryLine()
    {
        using R = ReportSource::ThicknessReading;
        ReportSource source = thicknessSource(0);
        for (int i = 1; i <= 40; ++i) {
            R reading{ QStringLiteral("P%1").arg(i), QStringLiteral("4.%1").arg(i, 2, 10, QLatin1Char('0')), {} };
            if (i == 2 || i == 33)
                reading.notes.append({ QStringLiteral("A"), QStringLiteral("weld seam") });
            if (i == 33)
                reading.notes.append({ QStringLiteral("B"), QStringLiteral("pitting") });
            source.thicknessReadings.append(reading);
        }
        const ReportTexts texts;
        const ThicknessReport report(source, texts, ReportFont(QStringLiteral("chs")), QDate(2026, 12, 3));
        const QStringList pages = pdfPageTexts(reportPdf(report, report.title()));
        QVERIFY2(!pages.isEmpty(), "pdftotext (package poppler-utils) did not read the report");

        // Letter paper: the lines run from 69.2 mm to 269.4 mm, 6 mm each,
        // so a page holds 33 of the 41 lines.
        const struct {
            int lines;
            const char* first;
            const char* last;
        } expected[] = { { 33, "P1 4.01", "P33 4.33 A weld seam" }, { 8, "B pitting", "P40 4.40" } };
        QCOMPARE(pages.size(), 2);
        const QString heading = texts.thickness(QStringLiteral("ColumnPosition"));
        for (int page = 0; page < 2; ++page) {
            QStringList lines = pages[page].split(QLatin1Char('\n'));
            const qsizetype headingLine = std::find_if(lines.cbegin(), lines.cend(), [&](const QString& l) {
                return l.contains(heading);
            }) - lines.cbegin();
            QVERIFY2(headingLine < lines.size(), qPrintable(pages[page]));
            QStringList body;
            for (qsizetype i = headingLine + 1; i < lines.size(); ++i)
                if (!lines[i].trimmed().isEmpty())
                    body << lines[i].simplified();
            QVERIFY2(body.size() == expected[page].lines, qPrintable(body.join(QLatin1Char('\n'))));
            QCOMPARE(body.first(), QLatin1String(expected[page].first));
            QCOMPARE(body.last(), QLatin1String(expected[page].last));
            QVERIFY2(body.contains(QLatin1String("P2 4.02 A weld seam")) == (page == 0), qPrintable(body.join('|')));
        }
    }

    void reportFont_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("family");
        QTest::newRow("English: Times New Roman") << "English"
                                                  << "Times New Roman";
        QTest::newRow("eng keeps the design font") << "eng"
                                                   << "Arial";
        QTest::newRow("chs keeps the design font") << "chs"
                                                   << "Arial";
        QTest::newRow("chs_taiwan") << "chs_taiwan"
                                    << "细明体";
        QTest::newRow("jap") << "jap"
                             << "MS Mincho";
    }
    void reportFont()
    {
        QFETCH(QString, language);
        QTEST(wantedReportFamily(language), "family");
        // Whatever the language, an installed font covers Chinese, so the
        // report's Chinese captions never print as empty boxes.
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        bool covered = false;
        for (const QString& f : ReportFont(language).families())
            covered = covered || chinese.contains(f);
        QVERIFY2(covered, qPrintable(ReportFont(language).families().join(", ")));
    }
};

QTEST_MAIN(TestPageReports)
#include "TestPageReports.moc"
