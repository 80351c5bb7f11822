// The analysis conclusion: typed in lines, stored as one, on every group row
// of the run; a run deleted meanwhile is said so and nothing is written.
#include "config/ProgramDir.h"
#include "database/AnalysisTables.h"
#include "database/DatabaseFixture.h"
#include "thickness/ui/ConclusionDialog.h"

#include <QPlainTextEdit>
#include <QtTest>

class TestConclusionDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoLinesStoredAsOneOnEveryGroup()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        SetProgramDir(f.dir.path());
        f.addAnalysis(5);
        f.addAnalysis(5); // a second group row of the same run
        AnalysisTables tables(f.data);
        ConclusionDialog d(tables, f.ui, 5, QStringLiteral("old"));
        QCOMPARE(d.memo()->toPlainText(), QStringLiteral("old"));
        // The typed text has outer spaces and a CRLF line break; storing trims it and joins the
        // lines with nothing between them.
        d.memo()->setPlainText(QStringLiteral("  Wall thinning at 6 m,\r\nrepair before refilling  "));
        QVERIFY(d.store());
        const QString joined = QStringLiteral("Wall thinning at 6 m,repair before refilling");
        QCOMPARE(d.storedText(), joined);
        // Two rows hold the joined text, one for each group row added for run 5.
        QCOMPARE(f.count(QStringLiteral("tabZDHDData"), QStringLiteral("\"Explain\" = ?"), { joined }), 2);
    }

    void deletedRunIsNotWritten()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        SetProgramDir(f.dir.path());
        AnalysisTables tables(f.data);
        // Run 9 has no analysis rows here, so storing for it must fail as for a deleted run.
        ConclusionDialog d(tables, f.ui, 9, QString());
        d.memo()->setPlainText(QStringLiteral("text"));
        QVERIFY(!d.store());
        // One message is shown to the user, and no row is written to the table.
        QCOMPARE(f.ui.texts.size(), 1);
        QCOMPARE(f.count(QStringLiteral("tabZDHDData")), 0);
    }

    void cutAtTheColumnLength()
    {
        DatabaseFixture f;
        AnalysisTables tables(f.data);
        ConclusionDialog d(tables, f.ui, 1, QString());
        // The editor cuts the 300 characters to MaximumLength; the fixture never has to be opened
        // for this.
        d.memo()->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(d.memo()->toPlainText().size(), ConclusionDialog::MaximumLength);
    }
};

QTEST_MAIN(TestConclusionDialog)
#include "TestConclusionDialog.moc"
