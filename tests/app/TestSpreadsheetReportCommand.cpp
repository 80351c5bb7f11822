// What the user is told after asking for a spreadsheet report or the
// thickness workbook: the report opened, where it lies when nothing opens
// it, or why it was not written.
#include "app/SpreadsheetReportCommand.h"
#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "reports/SpreadsheetFile.h"
#include "thickness/report/ThicknessWorkbook.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class RecordingUser : public Interaction {
public:
    void showMessage(const UserText& text, Msg caption, MessageIcon) override
    {
        texts << text.toString();
        captions << caption;
    }
    bool askYesNo(const UserText&, Msg) override { return false; }
    void showError(const QString& text) override { texts << text; }
    QStringList texts;
    QList<Msg> captions;
};

} // namespace

class TestSpreadsheetReportCommand : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        setProgramDir(m_dir.path());
        const QString source = qEnvironmentVariable("TAVRINE_SOURCE_DIR");
        QVERIFY(QFile::copy(source + QStringLiteral("/resources/eng.lgg"), programDir() + QStringLiteral("eng.lgg")));
        loadMessages(QStringLiteral("eng"));
        for (const char* t : { "REPORT_EN.xlsx", "ZDHDV.xlsx" })
            QVERIFY(QFile::copy(
                source + QStringLiteral("/resources/templates/") + QLatin1String(t), programDir() + QLatin1String(t)));
    }

    void toldWhatHappened_data()
    {
        QTest::addColumn<QString>("templateName"); // "ZDHDV" the thickness workbook
        QTest::addColumn<bool>("opens");           // a program opens .xlsx files
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("told"); // part of the one message, "" none
        QTest::addColumn<int>("caption");
        QTest::newRow("opened") << "REPORT" << true << true << "" << 0;
        QTest::newRow("nothing opens it") << "REPORT" << false << true << "Report/REPORT" << 44;
        QTest::newRow("template missing") << "TSV" << true << false << "TSV_EN.xlsx" << 44;
        QTest::newRow("workbook opened") << "ZDHDV" << true << true << "" << 0;
        QTest::newRow("workbook, nothing opens it") << "ZDHDV" << false << true << "Report/ZDHDV" << 8;
    }
    void toldWhatHappened()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, opens);
        QFETCH(bool, written);
        QFETCH(QString, told);
        QFETCH(int, caption);
        RecordingUser user;
        SpreadsheetReportCommand command(user);
        QStringList opened;
        command.setOpener([&](const QString& path) {
            opened << path;
            return opens;
        });
        const bool done = templateName == QLatin1String("ZDHDV") ? command.produceWorkbook(ThicknessWorkbookSource{})
                                                                 : command.produceReport(ReportSource{}, templateName);
        QCOMPARE(done, written);
        QCOMPARE(opened.size(), written ? 1 : 0);
        if (written) // a report without a file name is named after its form
            QVERIFY2(opened[0].startsWith(reportFolder() + QLatin1Char('/') + templateName), qPrintable(opened[0]));
        if (told.isEmpty()) {
            QVERIFY(user.texts.isEmpty());
            return;
        }
        QCOMPARE(user.texts.size(), 1);
        QVERIFY2(user.texts[0].contains(QDir::toNativeSeparators(told)), qPrintable(user.texts[0]));
        QCOMPARE(int(user.captions[0]), caption);
    }

    // Every report is named after its file and none replaces another: two
    // reports of one waveform, one of another, two workbooks of one run.
    // A report another program holds open is left alone as well.
    void reportsNeverReplaceEachOther()
    {
        RecordingUser user;
        SpreadsheetReportCommand command(user);
        QStringList opened;
        command.setOpener([&](const QString& path) {
            opened << path;
            return true;
        });
        ReportSource weld;
        weld.fileName = QStringLiteral("89---WELD1   .WAV");
        ReportSource pipe;
        pipe.fileName = QStringLiteral("PIPE/2.WAV");
        const QString folder = reportFolder() + QLatin1Char('/');
        QFile::remove(folder + QStringLiteral("89---WELD1.xlsx"));
        QVERIFY(command.produceReport(weld, QStringLiteral("REPORT")));
        QVERIFY(command.produceReport(weld, QStringLiteral("REPORT")));
        QVERIFY(command.produceReport(pipe, QStringLiteral("REPORT")));
        QFile lock(officeLockFile(folder + QStringLiteral("RUN1 (2).xlsx")));
        QVERIFY(lock.open(QIODevice::WriteOnly)); // open elsewhere: its name is taken
        lock.close();
        QVERIFY(command.produceWorkbook(ThicknessWorkbookSource{}, QStringLiteral("RUN1.ATH")));
        QVERIFY(command.produceWorkbook(ThicknessWorkbookSource{}, QStringLiteral("RUN1.ATH")));
        QCOMPARE(opened,
            QStringList({ folder + QStringLiteral("89---WELD1.xlsx"), folder + QStringLiteral("89---WELD1 (2).xlsx"),
                folder + QStringLiteral("PIPE_2.xlsx"), folder + QStringLiteral("RUN1.xlsx"),
                folder + QStringLiteral("RUN1 (3).xlsx") }));
        for (const QString& path : opened)
            QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
        QVERIFY(user.texts.isEmpty());
        lock.remove();
    }
};

QTEST_MAIN(TestSpreadsheetReportCommand)
#include "TestSpreadsheetReportCommand.moc"
