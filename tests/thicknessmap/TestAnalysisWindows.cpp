// The windows over a stored analysis: the conclusion (typed in lines, stored
// as one on every group row; a run deleted meanwhile is said so and nothing
// is written) and the group and value tables with their corrections.
#include "config/ProgramDir.h"
#include "database/AnalysisTables.h"
#include "database/DatabaseFixture.h"
#include "thickness/ui/AnalysisTableWindows.h"
#include "thickness/ui/ConclusionDialog.h"

#include <QPlainTextEdit>
#include <QtTest>

class TestAnalysisWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoLinesStoredAsOneOnEveryGroup()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        setProgramDir(f.dir.path());
        f.addAnalysis(5);
        f.addAnalysis(5); // a second group row of the same run
        AnalysisTables tables(f.data);
        ConclusionDialog d(tables, f.ui, 5, QStringLiteral("old"));
        QCOMPARE(d.memo()->toPlainText(), QStringLiteral("old"));
        // Leading and trailing spaces are trimmed and the CRLF between the two lines is dropped
        // with no separator put in, so the comma after "6 m" runs straight into "repair", as the
        // expected text below shows.
        d.memo()->setPlainText(QStringLiteral("  Wall thinning at 6 m,\r\nrepair before refilling  "));
        QVERIFY(d.store());
        const QString joined = QStringLiteral("Wall thinning at 6 m,repair before refilling");
        QCOMPARE(d.storedText(), joined);
        // Both group rows added for run 5 carry the joined text in the "Explain" column, so the
        // conclusion is written once per group row, not once per run.
        QCOMPARE(f.count(QStringLiteral("tabZDHDData"), QStringLiteral("\"Explain\" = ?"), { joined }), 2);
    }

    void deletedRunIsNotWritten()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        setProgramDir(f.dir.path());
        AnalysisTables tables(f.data);
        // No analysis was added for run 9, so the dialog stands for a run that was deleted while
        // it was open.
        ConclusionDialog d(tables, f.ui, 9, QString());
        d.memo()->setPlainText(QStringLiteral("text"));
        QVERIFY(!d.store());
        // The refusal shows the user exactly one message through the fixture's ui, and the count
        // below shows the table stays empty.
        QCOMPARE(f.ui.texts.size(), 1);
        QCOMPARE(f.count(QStringLiteral("tabZDHDData")), 0);
    }

    void cutAtTheColumnLength()
    {
        // The fixture is never opened: the length cut happens in the editor itself, before
        // anything is stored.
        DatabaseFixture f;
        AnalysisTables tables(f.data);
        ConclusionDialog d(tables, f.ui, 1, QString());
        d.memo()->setPlainText(QString(300, QLatin1Char('x')));
        // The 300 typed characters are cut to MaximumLength, so a longer conclusion never reaches
        // the column.
        QCOMPARE(d.memo()->toPlainText().size(), ConclusionDialog::MaximumLength);
    }

    void correctionsAreStoredOnlyWhenValid()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        setProgramDir(f.dir.path());
        f.addAnalysis(3);
        AnalysisTables tables(f.data);
        AnalysisTableWindow groups(AnalysisTableWindow::Kind::Groups, tables, 3);
        QAbstractTableModel& g = groups.model();
        QCOMPARE(g.rowCount(), 1);
        const int span = 7;
        // Text that is not a number is refused for the span, and the stored row keeps its value.
        QVERIFY(!g.setData(g.index(0, span), QStringLiteral("wide")));
        const int period = 8;
        // "nan" parses as a number but is refused for the period, so no non-finite value reaches
        // the row.
        QVERIFY(!g.setData(g.index(0, period), QStringLiteral("nan")));
        QVERIFY(!g.setData(g.index(0, 0), QStringLiteral("P2"))); // the workpiece stays
        // Surrounding spaces are accepted and the span is stored as the integer 40, which the
        // table read back confirms.
        QVERIFY(g.setData(g.index(0, span), QStringLiteral(" 40 ")));
        QCOMPARE(tables.groups(3).first().span, 40);

        AnalysisTableWindow values(AnalysisTableWindow::Kind::Values, tables, 3);
        QAbstractTableModel& v = values.model();
        QVERIFY(!v.setData(v.index(0, 0), QStringLiteral("5"))); // X is as analysed
        // Words, infinities, NaN and "1e999", which overflows a double, are all refused for the
        // thickness in column 2.
        for (const char* refused : { "thin", "inf", "-inf", "nan", "1e999" })
            QVERIFY2(!v.setData(v.index(0, 2), QString::fromLatin1(refused)), refused);
        QVERIFY(v.setData(v.index(0, 2), QStringLiteral("7.25")));
        QCOMPARE(tables.values(3).first().thickness, 7.25);
    }
};

QTEST_MAIN(TestAnalysisWindows)
#include "TestAnalysisWindows.moc"
