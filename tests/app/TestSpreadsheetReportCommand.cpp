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
        SetProgramDir(m_dir.path());
        const QString source = qEnvironmentVariable("TAVRINE_SOURCE_DIR");
        QVERIFY(QFile::copy(source + QStringLiteral("/resources/eng.lgg"), ProgramDir() + QStringLiteral("eng.lgg")));
        LoadMessages(QStringLiteral("eng"));
        for (const char* t : { "REPORT_EN.xlsx", "ZDHDV.xlsx" })
            QVERIFY(QFile::copy(
                source + QStringLiteral("/resources/templates/") + QLatin1String(t), ProgramDir() + QLatin1String(t)));
    }

    void toldWhatHappened_data()
    {
        QTest::addColumn<QString>("templateName"); // "ZDHDV" the thickness workbook
        QTest::addColumn<bool>("opens");           // a program opens .xlsx files
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("told"); // part of the one message, "" none
        QTest::addColumn<int>("caption");
        QTest::newRow("opened") << "REPORT" << true << true << "" << 0;
        QTest::newRow("nothing opens it") << "REPORT" << false << true << "Report/REPORT.xlsx" << 44;
        QTest::newRow("template missing") << "TSV" << true << false << "TSV_EN.xlsx" << 44;
        QTest::newRow("workbook opened") << "ZDHDV" << true << true << "" << 0;
        QTest::newRow("workbook, nothing opens it") << "ZDHDV" << false << true << "Report/ZDHDV.xlsx" << 8;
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
        QCOMPARE(opened, written ? QStringList{ ReportPath(templateName) } : QStringList());
        if (told.isEmpty()) {
            QVERIFY(user.texts.isEmpty());
            return;
        }
        QCOMPARE(user.texts.size(), 1);
        QVERIFY2(user.texts[0].contains(QDir::toNativeSeparators(told)), qPrintable(user.texts[0]));
        QCOMPARE(int(user.captions[0]), caption);
    }

    void reportOpenElsewhereIsLeftAlone()
    {
        RecordingUser user;
        SpreadsheetReportCommand command(user);
        command.setOpener([](const QString&) { return true; });
        QVERIFY(command.produceReport(ReportSource{}, QStringLiteral("REPORT")));
        QFile lock(OfficeLockFile(ReportPath(QStringLiteral("REPORT"))));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QVERIFY(!command.produceReport(ReportSource{}, QStringLiteral("REPORT")));
        QCOMPARE(user.texts.size(), 1);
        QVERIFY2(user.texts[0].contains(QStringLiteral("open in another program")), qPrintable(user.texts[0]));
        lock.remove();
    }
};

QTEST_MAIN(TestSpreadsheetReportCommand)
#include "TestSpreadsheetReportCommand.moc"
