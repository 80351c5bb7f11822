// Which report the print command makes: by the file kind, by the answers
// given in the two dialogs, and for a spreadsheet report by the instrument.
#include "reports/ReportRouting.h"

#include <QtTest>

namespace {

// Answers the dialogs as scripted and counts the questions; -1 is Cancel.
class ScriptedPrompts : public PrintPrompts {
public:
    int modeAnswer = -1;     // 0 quick, 1 spreadsheet
    int templateAnswer = -1; // the option 0..4
    // Each counter goes up whenever its question is put, whether it is answered or cancelled, so a
    // row can tell a question never asked from one that was cancelled.
    int modeAsked = 0;
    int templateAsked = 0;

    // Any negative answer means Cancel; 0 gives Quick, and any other value gives Spreadsheet.
    std::optional<ReportMode> chooseMode() override
    {
        ++modeAsked;
        if (modeAnswer < 0)
            return std::nullopt;
        return modeAnswer == 0 ? ReportMode::Quick : ReportMode::Spreadsheet;
    }
    // The answer is returned without a range check: 3 means M3, the fourth option on screen, as
    // templateForOption maps it.
    std::optional<int> chooseTemplate() override
    {
        ++templateAsked;
        if (templateAnswer < 0)
            return std::nullopt;
        return templateAnswer;
    }
};

} // namespace

class TestReportRouting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decision_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("modeAnswer");
        QTest::addColumn<int>("templateAnswer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<int>("modeAsked");
        QTest::addColumn<int>("templateAsked");

        // anyId is an identifier that, together with KX, chooses no form of its own; KX rows that
        // use it get the general form.
        const QString kx = QStringLiteral("KX");
        const QString anyId = QStringLiteral("U00000000001");
        using D = PrintDecision;
        // An empty file name means no file: nothing happens and nothing is asked.
        QTest::newRow("no file on screen") << "" << kx << anyId << 0 << 0 << int(D::Nothing) << "" << 0 << 0;
        QTest::newRow("parameter set") << "F0001.SET" << kx << anyId << 0 << 0 << int(D::NotPrintable) << "" << 0 << 0;
        QTest::newRow("crawler run") << "ZDHD0001.ATH" << kx << anyId << 0 << 0 << int(D::NotPrintable) << "" << 0 << 0;
        // Both answers would cancel, yet the result is Thickness and no question is counted, since
        // a thickness file goes to its page report directly.
        QTest::newRow("thickness file, nothing asked")
            << "PIPE0001.THK" << kx << anyId << -1 << -1 << int(D::Thickness) << "" << 0 << 0;
        // The kind is matched case-sensitively, so .wav counts as no kind and gives Nothing, not
        // Quick.
        QTest::newRow("kind in lower case is no kind")
            << "F0001.wav" << kx << anyId << 0 << 0 << int(D::Nothing) << "" << 0 << 0;
        QTest::newRow("waveform, quick") << "F0001.WAV" << kx << anyId << 0 << -1 << int(D::Quick) << "" << 1 << 0;
        QTest::newRow("recording frame prints like a waveform")
            << "F0001.REC" << kx << anyId << 0 << -1 << int(D::Quick) << "" << 1 << 0;
        // The template answer 0 is never used, because cancelling the mode stops before any
        // template question.
        QTest::newRow("print mode cancelled")
            << "F0001.WAV" << kx << anyId << -1 << 0 << int(D::Cancelled) << "" << 1 << 0;
        QTest::newRow("general instrument: general form")
            << "F0001.WAV" << kx << anyId << 1 << -1 << int(D::Spreadsheet) << "REPORT" << 1 << 0;
        // The designation ZQV350 chooses TSV by itself. The template answer -1 would cancel, and
        // the count of 0 shows the template question was never asked.
        QTest::newRow("ZQV350: its own form without asking")
            << "F0001.WAV"
            << "ZQV350" << anyId << 1 << -1 << int(D::Spreadsheet) << "TSV" << 1 << 0;
        QTest::newRow("second own form by identifier")
            << "F0001.REC" << kx << "U10317321037" << 1 << -1 << int(D::Spreadsheet) << "TSV1" << 1 << 0;
        // ZWT65 asks for the template; the answer 3 is the fourth option, M3.
        QTest::newRow("ZWT65 asks: option 4 is M3")
            << "F0001.WAV"
            << "ZWT65" << anyId << 1 << 3 << int(D::Spreadsheet) << "M3" << 1 << 1;
        QTest::newRow("choice by identifier: option 1 is the general form")
            << "F0001.WAV" << kx << "U01008030007" << 1 << 0 << int(D::Spreadsheet) << "REPORT" << 1 << 1;
        // Both questions are asked, and cancelling the template ends in Cancelled.
        QTest::newRow("ZWT65 template cancelled: no report")
            << "F0001.WAV"
            << "ZWT65" << anyId << 1 << -1 << int(D::Cancelled) << "" << 1 << 1;
        // With ZWT65 the template question is asked even with this identifier, and its answer 4,
        // M4, decides the form.
        QTest::newRow("the choice comes before a form of its own")
            << "F0001.WAV"
            << "ZWT65"
            << "U02818201014" << 1 << 4 << int(D::Spreadsheet) << "M4" << 1 << 1;
        // The result is the designation's TSV, and no template question is asked.
        QTest::newRow("the designation's form comes before the identifier's")
            << "F0001.WAV"
            << "ZQV350"
            << "U10418201021" << 1 << -1 << int(D::Spreadsheet) << "TSV" << 1 << 0;
    }

    // QTEST compares a value with the column of the same name in the current row; the kind is
    // passed as an int because that is how the data column holds it.
    void decision()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, designation);
        QFETCH(QString, identifier);
        QFETCH(int, modeAnswer);
        QFETCH(int, templateAnswer);
        ScriptedPrompts prompts;
        prompts.modeAnswer = modeAnswer;
        prompts.templateAnswer = templateAnswer;
        const PrintDecision d = decidePrint(fileName, designation, identifier, prompts);
        QTEST(int(d.kind), "kind");
        QTEST(d.templateName, "templateName");
        QTEST(prompts.modeAsked, "modeAsked");
        QTEST(prompts.templateAsked, "templateAsked");
    }

    // Options 0 to TemplateOptionCount-1 map to names in screen order; one step past either end
    // gives an empty name.
    void templateOptionsInScreenOrder()
    {
        const QStringList expected = { "REPORT", "M1", "M2", "M3", "M4" };
        for (int i = 0; i < TemplateOptionCount; ++i)
            QCOMPARE(templateForOption(i), expected[i]);
        QVERIFY(templateForOption(TemplateOptionCount).isEmpty());
        QVERIFY(templateForOption(-1).isEmpty());
    }
};

// No widget is made, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReportRouting)
#include "TestReportRouting.moc"
