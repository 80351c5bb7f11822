// tavrine-tool report as an inspector runs it on the demonstration files:
// a PDF for each kind that has a page report, and the refusals.
#include "PdfFacts.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray err;
};

Run RunTool(const QStringList& args)
{
    QProcess p;
    p.start(qEnvironmentVariable("TAVRINE_BIN_DIR") + QStringLiteral("/tavrine-tool"), args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError() };
}

} // namespace

class TestReportTool : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(RunTool({ QStringLiteral("demo"), QStringLiteral("--out"), m_dir.path() }).exitCode, 0);
        QFile header(path(QStringLiteral("header.ini")));
        QVERIFY(header.open(QIODevice::WriteOnly));
        header.write("[WORKPIECE_NAME]\nworkpiece_name=Boiler 3\n[SETPRINT]\nset print=False\n"
                     "[RESULT]\nresult=No flaw\\nfound\n");
    }

    void pdfOfEachKind_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSizeF>("paper");
        QTest::newRow("waveform") << "DGS0LM01.WAV" << QStringList{} << A4Points;
        QTest::newRow("waveform in Chinese with a header file")
            << "DGS0LM01.WAV" << QStringList{ "--lang", "chs", "--header", "header.ini" } << A4Points;
        QTest::newRow("thickness file") << "TANK0001.THK" << QStringList{} << LetterPoints;
    }
    void pdfOfEachKind()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QSizeF, paper);
        for (QString& o : options)
            if (o.endsWith(QLatin1String(".ini")))
                o = path(o);
        const QString out = path(file + QStringLiteral(".pdf"));
        const Run r = RunTool(QStringList{ "report", path(file), "--pdf", out } + options);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QFile pdf(out);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const PdfFacts facts = PdfFacts::of(pdf.readAll());
        QVERIFY(facts.pages >= 1);
        QVERIFY(!facts.paper.isEmpty());
        QCOMPARE(facts.paper.first().toSize(), paper.toSize());
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("parameter set has no report")
            << QStringList{ "report", "@A60SMM01.SET", "--pdf", "@out.pdf" } << 2 << QByteArray("parameter set");
        QTest::newRow("spreadsheet not built yet")
            << QStringList{ "report", "@DGS0LM01.WAV", "--xlsx", "@out.xlsx" } << 2 << QByteArray("not built");
        QTest::newRow("both outputs") << QStringList{ "report", "@DGS0LM01.WAV", "--pdf", "@a.pdf", "--xlsx",
            "@b.xlsx" } << 2 << QByteArray("either");
        QTest::newRow("template without a spreadsheet") << QStringList{ "report", "@DGS0LM01.WAV", "--pdf", "@a.pdf",
            "--template", "M1" } << 2 << QByteArray("--template");
        QTest::newRow("header file missing") << QStringList{ "report", "@DGS0LM01.WAV", "--pdf", "@a.pdf", "--header",
            "@none.ini" } << 2 << QByteArray("header file");
        QTest::newRow("unwritable output") << QStringList{ "report", "@DGS0LM01.WAV", "--pdf", "@no/such/folder/a.pdf" }
                                           << 1 << QByteArray("cannot write");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        for (QString& a : args)
            if (a.startsWith(QLatin1Char('@')))
                a = path(a.mid(1));
        const Run r = RunTool(args);
        QTEST(r.exitCode, "exitCode");
        QFETCH(QByteArray, reason);
        QVERIFY2(r.err.contains(reason), r.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestReportTool)
#include "TestReportTool.moc"
