// tavrine-tool report as an inspector runs it on the demonstration files:
// a PDF for each kind that has a page report, a spreadsheet report and the
// workbook of a crawler run, and the refusals.
#include "PdfFacts.h"
#include "reports/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// exitCode stays -1 when the tool did not finish in time or crashed, and no row expects -1.
struct Run {
    int exitCode = -1;
    QByteArray err;
    QByteArray out;
};

// Runs tavrine-tool from TAVRINE_BIN_DIR with the given arguments and waits up to 120000 ms, which
// is two minutes.
Run RunTool(const QStringList& args)
{
    QProcess p;
    p.start(qEnvironmentVariable("TAVRINE_BIN_DIR") + QStringLiteral("/tavrine-tool"), args);
    if (!p.waitForFinished(120000)) {
        // On time-out the process is killed and waited for before the QProcess is destroyed, and
        // an empty Run is returned.
        p.kill();
        p.waitForFinished();
        return {};
    }
    // A crash is reported as -1 instead of the exit code, which has no meaning after a crash.
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError(),
        p.readAllStandardOutput() };
}

} // namespace

// initTestCase runs only once, so the demonstration files and header.ini in m_dir are shared by
// every test function and every row.
class TestReportTool : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // The tool's demo command writes the demonstration files into m_dir; later rows refer to them
    // by file name only.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(RunTool({ QStringLiteral("demo"), QStringLiteral("--out"), m_dir.path() }).exitCode, 0);
        QFile header(path(QStringLiteral("header.ini")));
        QVERIFY(header.open(QIODevice::WriteOnly));
        // The C++ text \\n puts a backslash followed by n into the file, not a real line break,
        // inside the result value.
        header.write("[WORKPIECE_NAME]\nworkpiece_name=Boiler 3\n[SETPRINT]\nset print=False\n"
                     "[RESULT]\nresult=No flaw\\nfound\n");
    }

    void pdfOfEachKind_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSizeF>("paper");
        // Each row gives the paper size the first page must have: A4 for the waveform kinds and
        // Letter for the thickness file.
        QTest::newRow("waveform") << "DGS0LM01.WAV" << QStringList{} << A4Points;
        QTest::newRow("waveform in Chinese with a header file")
            << "DGS0LM01.WAV" << QStringList{ "--lang", "chs", "--header", "header.ini" } << A4Points;
        QTest::newRow("thickness file") << "TANK0001.THK" << QStringList{} << LetterPoints;
        // A recording prints one frame and needs --frame; refusals shows the tool rejecting a
        // recording without it.
        QTest::newRow("recording frame") << "REC0SM01.REC" << QStringList{ "--frame", "20" } << A4Points;
    }
    void pdfOfEachKind()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QSizeF, paper);
        // An option that names an .ini file is turned into its path in m_dir, so "header.ini"
        // becomes the header.ini in m_dir.
        for (QString& o : options)
            if (o.endsWith(QLatin1String(".ini")))
                o = path(o);
        const QString out = path(file + QStringLiteral(".pdf"));
        const Run r = RunTool(QStringList{ "report", path(file), "--pdf", out } + options);
        // On failure, the tool's standard error is shown as the message.
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QFile pdf(out);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const PdfFacts facts = PdfFacts::of(pdf.readAll());
        QVERIFY(facts.pages >= 1);
        QVERIFY(!facts.paper.isEmpty());
        // toSize rounds both sizes to whole numbers before comparing, so fractions in the PDF's
        // page size do not matter.
        QCOMPARE(facts.paper.first().toSize(), paper.toSize());
    }

    // The form's cells read back from the written workbook.
    void spreadsheets_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("cell"); // a cell the report fills
        QTest::addColumn<bool>("picture"); // one picture placed
        // On the general form, B6 holds the file name; the check below uses it for recordings.
        QTest::newRow("general form") << "DGS0LM01.WAV" << QStringList{} << "B6" << true;
        QTest::newRow("curve columns, no picture")
            << "DGS0LM01.WAV" << QStringList{ "--template", "TSV1" } << "R2" << false;
        // The crawler run gives a workbook whose first sheet is still REPORT, with the same title
        // cell.
        QTest::newRow("crawler run workbook") << "ZDHD0001.ATH" << QStringList{} << "A38" << true;
        QTest::newRow("recording frame") << "REC0LM01.REC" << QStringList{ "--frame", "74" } << "B6" << true;
    }
    void spreadsheets()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QString, cell);
        QFETCH(bool, picture);
        // The output is named after the data tag, so two rows never write to the same file.
        const QString out = path(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".xlsx"));
        const Run r = RunTool(QStringList{ "report", path(file), "--xlsx", out } + options);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        XlsxWorkbook back;
        QString reason;
        QVERIFY2(back.open(out, &reason), qPrintable(reason));
        QCOMPARE(back.firstSheetName(), QStringLiteral("REPORT"));
        QCOMPARE(back.cellText(1, 1), QStringLiteral("Ultrasonic Inspection Report"));
        // A one-letter reference splits into a row and a column: "A38" is row 38, column 'A'-'A'+1
        // = 1, and "R2" is row 2, column 18.
        QVERIFY(!back.cellText(cell.mid(1).toInt(), cell.front().unicode() - 'A' + 1).isEmpty());
        QCOMPARE(back.pictures().size(), picture ? 1 : 0);
        // A recording's frame is reported as the waveform it is: its file,
        // the date of its parameter set and a range in millimetres.
        if (file.endsWith(QLatin1String(".REC"))) {
            // The file name is read from row 6, column 2 (B6), and the date from B11.
            QCOMPARE(back.cellText(6, 2), file);
            QVERIFY2(QRegularExpression(QStringLiteral("^20\\d\\d-")).match(back.cellText(11, 2)).hasMatch(),
                qPrintable(back.cellText(11, 2)));
        }
        // The general form's captions are the main window's, as translated.
        if (options.isEmpty() && file.endsWith(QLatin1String(".WAV"))) {
            // C3 and A4 carry the translated captions.
            QCOMPARE(back.cellText(3, 3), QStringLiteral("Range:"));
            QCOMPARE(back.cellText(4, 1), QStringLiteral("Workpiece name:"));
        }
    }

    // A spreadsheet report never replaces a file: into a folder it is named
    // after the instrument file, and a name that is taken gets a number; the
    // path written is printed whenever it is not the one given.
    void spreadsheetReplacesNoFile()
    {
        const QString folder = path(QStringLiteral("reports"));
        QVERIFY(QDir().mkpath(folder));
        // Each call reports DGS0LM01.WAV as a spreadsheet into the given folder or file.
        const auto report = [this](const QString& out) {
            return RunTool(QStringList{ "report", path(QStringLiteral("DGS0LM01.WAV")), "--xlsx", out });
        };
        // The first report into the folder takes the instrument file's name with .xlsx; that
        // differs from the path given, so the tool prints it.
        const Run first = report(folder);
        QVERIFY2(first.exitCode == 0, first.err.constData());
        // QFile::encodeName turns the expected path into the local 8-bit encoding, to match the
        // bytes the tool writes to standard output.
        QCOMPARE(first.out.trimmed(), QFile::encodeName(folder + QStringLiteral("/DGS0LM01.xlsx")));
        // The same folder again: that name is now taken, so " (2)" is added before the extension.
        const Run second = report(folder);
        QCOMPARE(second.out.trimmed(), QFile::encodeName(folder + QStringLiteral("/DGS0LM01 (2).xlsx")));

        const QString own = folder + QStringLiteral("/mine.xlsx");
        QFile mine(own);
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("the inspector's own file");
        mine.close();
        // An existing file path is not replaced either: the report goes to "mine (2).xlsx", and
        // the inspector's bytes stay unchanged.
        const Run third = report(own);
        QVERIFY2(third.exitCode == 0, third.err.constData());
        QCOMPARE(third.out.trimmed(), QFile::encodeName(folder + QStringLiteral("/mine (2).xlsx")));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("the inspector's own file"));
        // A free file name is used as given, and nothing is printed.
        const Run fresh = report(folder + QStringLiteral("/new.xlsx"));
        QVERIFY(fresh.out.isEmpty());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/new.xlsx")));
    }

    // An argument that starts with @ names a file in m_dir. Wrong usage exits with 2, and an
    // output that cannot be written exits with 1; the reason is a piece of the error text.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("parameter set has no report")
            << QStringList{ "report", "@A60SMM01.SET", "--pdf", "@out.pdf" } << 2 << QByteArray("parameter set");
        QTest::newRow("thickness file has no spreadsheet")
            << QStringList{ "report", "@TANK0001.THK", "--xlsx", "@out.xlsx" } << 2 << QByteArray("only waveforms");
        QTest::newRow("no such form") << QStringList{ "report", "@DGS0LM01.WAV", "--xlsx", "@out.xlsx", "--template",
            "M5" } << 2 << QByteArray("no spreadsheet template");
        QTest::newRow("database without a crawler run") << QStringList{ "report", "@DGS0LM01.WAV", "--xlsx",
            "@out.xlsx", "--db", "@x.mdb" } << 2 << QByteArray("crawler run");
        QTest::newRow("both outputs") << QStringList{ "report", "@DGS0LM01.WAV", "--pdf", "@a.pdf", "--xlsx",
            "@b.xlsx" } << 2 << QByteArray("either");
        QTest::newRow("template without a spreadsheet") << QStringList{ "report", "@DGS0LM01.WAV", "--pdf", "@a.pdf",
            "--template", "M1" } << 2 << QByteArray("--template");
        QTest::newRow("header file missing") << QStringList{ "report", "@DGS0LM01.WAV", "--pdf", "@a.pdf", "--header",
            "@none.ini" } << 2 << QByteArray("header file");
        QTest::newRow("recording without a frame")
            << QStringList{ "report", "@REC0SM01.REC", "--pdf", "@a.pdf" } << 2 << QByteArray("--frame N");
        QTest::newRow("frame of a waveform") << QStringList{ "report", "@DGS0LM01.WAV", "--pdf", "@a.pdf", "--frame",
            "0" } << 2 << QByteArray("recordings (.REC) only");
        // pdfOfEachKind prints frame 20 of this same recording; frame 50 lies past its end.
        QTest::newRow("frame past the end") << QStringList{ "report", "@REC0SM01.REC", "--pdf", "@a.pdf", "--frame",
            "50" } << 2 << QByteArray("there is no frame 50");
        QTest::newRow("unwritable output") << QStringList{ "report", "@DGS0LM01.WAV", "--pdf", "@no/such/folder/a.pdf" }
                                           << 1 << QByteArray("cannot write");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        // "@out.pdf" becomes out.pdf in m_dir; arguments without @ pass through unchanged.
        for (QString& a : args)
            if (a.startsWith(QLatin1Char('@')))
                a = path(a.mid(1));
        const Run r = RunTool(args);
        QTEST(r.exitCode, "exitCode");
        QFETCH(QByteArray, reason);
        // Only a substring of standard error is required, so the wording around it may change.
        QVERIFY2(r.err.contains(reason), r.err.constData());
    }
};

// The tool runs as a separate process, so this test needs no GUI application.
QTEST_GUILESS_MAIN(TestReportTool)
#include "TestReportTool.moc"
