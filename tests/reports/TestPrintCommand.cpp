// The main window's print command as a user meets it: the report by file
// kind, the print-mode dialog keeping its last choice, the preview and its
// PDF, what is gathered from the window, and Apply on the settings page.
#include "app/DataPages.h"
#include "app/MainWindow.h"
#include "app/PrintCommand.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "data/DemoSet.h"
#include "data/Dispatch.h"
#include "reports/DecodedReportSource.h"
#include "reports/PageReport.h"
#include "reports/ReportSource.h"
#include "reports/ThicknessReport.h"
#include "reports/ui/PrintModeDialog.h"
#include "reports/ui/ReportPreviewDialog.h"
#include "reports/ui/TemplateDialog.h"

#include "PdfFacts.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// Lets a ReportSource be held in a QVariant, which QSignalSpy needs to record signals that carry
// one; init also registers the type at run time, before any spy is made.
Q_DECLARE_METATYPE(ReportSource)

namespace {

// Picks the first demonstration file whose name ends with the given kind, so "WAV" matches any
// waveform; endsWith compares case-sensitively here, and a kind that no file has gives a default
// DemoFile.
DemoFile demoOfKind(const QString& kind)
{
    for (const DemoFile& f : demonstrationSet())
        if (f.name.endsWith(kind))
            return f;
    return {};
}

// Answers the next modal dialog once it is shown.
void AnswerNextDialog(const std::function<void(QDialog*)>& answer)
{
    // A zero-delay timer fires only when the event loop runs again, which happens inside the modal
    // dialog that the following print() opens; so the answer must be queued before print(), and
    // print() does not return until the dialog closes. A failing QVERIFY here returns from the
    // lambda only.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(dialog);
    });
}

// Checks the radio button with the given object name, then clicks btnYes to confirm or btnNo to
// cancel; that button decides whether print() goes on.
void ChooseMode(QDialog* dialog, const char* option, bool confirm)
{
    dialog->findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
    dialog->findChild<QPushButton*>(confirm ? QStringLiteral("btnYes") : QStringLiteral("btnNo"))->click();
}

} // namespace

// Each test function builds its own MainWindow with m_dir as the program directory; init rewrites
// the language file and the settings before every test, so what applyWritesTheHeader saves does
// not reach the other tests.
class TestPrintCommand : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Truncate drops whatever an earlier test or an Apply left in Tavrine.ini, so the settings are
    // exactly the given text.
    void writeSettings(const QByteArray& text)
    {
        QFile f(programDir() + QStringLiteral("Tavrine.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Does what opening a file does, without a file dialog. The instrument model is chosen from
    // the file's identifier first, and windowAndToolAgree decodes with currentModel() as well, so
    // the window and the tool work under the same model. Then the bytes, name and description go
    // into the window's state and are decoded and shown.
    void show(MainWindow& w, const DemoFile& f)
    {
        selectModelForIdentifier(currentModel(), f.instrumentId);
        w.state().file.assign(f.bytes);
        w.state().file.fileName = f.name;
        w.state().file.description = f.explain;
        QVERIFY(w.decodeAndShow(f.name));
    }

private Q_SLOTS:
    void init()
    {
        qRegisterMetaType<ReportSource>();
        setProgramDir(m_dir.path());
        // QFile::copy does not overwrite an existing file, so the copy left by the previous test
        // is removed first.
        QFile::remove(programDir() + QStringLiteral("eng.lgg"));
        QFile::copy(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/eng.lgg"),
            programDir() + QStringLiteral("eng.lgg"));
        // R-17 and Boiler 3 come back later: the report number as page field 11 and header field
        // 10, the workpiece name as page field 1. Page fields sit one place after header fields,
        // so page field 1 is header field 0.
        writeSettings("[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=eng\n"
                      "[REPORT_ID]\nreport_id=R-17\n[WORKPIECE_NAME]\nworkpiece_name=Boiler 3\n");
        // KX is the general instrument: its spreadsheet report uses the general form REPORT, which
        // waveformModesAndTheLastChoice expects.
        selectModel(currentModel(), QStringLiteral("KX"));
    }

    void kindsWithoutAPageReport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("told");
        QTest::newRow("parameter set") << "SET" << true;
        QTest::newRow("crawler run") << "ATH" << true;
    }
    // SilentInteraction keeps the messages instead of showing them. ui is declared after w and so
    // is destroyed first; setInteraction(nullptr) at the end stops the window from holding a
    // pointer to it.
    void kindsWithoutAPageReport()
    {
        QFETCH(QString, kind);
        QFETCH(bool, told);
        MainWindow w;
        SilentInteraction ui;
        w.setInteraction(&ui);
        show(w, demoOfKind(kind));
        QSignalSpy previews(&w.printCommand(), &PrintCommand::previewOpened);
        w.printCommand().print();
        // No dialog answer is queued in this test, so print() must return without opening a modal
        // dialog; the kind is told by a message and no preview opens.
        QCOMPARE(ui.messages.contains(Msg::NoReportForKind), told);
        QCOMPARE(previews.count(), 0);
        w.setInteraction(nullptr);
    }

    // With nothing decoded, print() does nothing at all: it shows no message and opens no preview,
    // matching the routing decision Nothing.
    void noFileNoAction()
    {
        MainWindow w;
        SilentInteraction ui;
        w.setInteraction(&ui);
        QSignalSpy previews(&w.printCommand(), &PrintCommand::previewOpened);
        w.printCommand().print();
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(previews.count(), 0);
        w.setInteraction(nullptr);
    }

    // A thickness file goes straight to the preview with no dialog. The PDF saved from that
    // preview is read back by PdfFacts and must have as many pages as the report says it has.
    void thicknessFileOpensItsPreviewAndPdf()
    {
        MainWindow w;
        SilentInteraction ui;
        w.setInteraction(&ui);
        const DemoFile f = demoOfKind(QStringLiteral("THK"));
        show(w, f);
        const ReportSource source = w.printCommand().reportSource();
        QVERIFY(!source.thicknessReadings.isEmpty());
        w.printCommand().print(); // no dialog is asked for a thickness file
        ReportPreviewDialog* preview = w.printCommand().lastPreview();
        QVERIFY(preview);
        // dynamic_cast gives null unless the preview's report is a ThicknessReport, so any other
        // kind of PageReport fails here.
        QVERIFY(dynamic_cast<const ThicknessReport*>(&preview->report()));
        const QString pdf = m_dir.filePath(QStringLiteral("thickness.pdf"));
        QVERIFY(preview->saveAsPdf(pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const PdfFacts facts = PdfFacts::of(file.readAll());
        QCOMPARE(facts.pages, preview->report().pageCount());
        preview->close();
        w.setInteraction(nullptr);
    }

    // The mode chosen last is offered again; Cancel makes nothing.
    void waveformModesAndTheLastChoice()
    {
        MainWindow w;
        SilentInteraction ui;
        w.setInteraction(&ui);
        show(w, demoOfKind(QStringLiteral("WAV")));
        // Three prints in turn: option 2 with OK asks for a spreadsheet, option 1 with Cancel
        // makes nothing, and option 1 with OK opens a quick preview.
        QSignalSpy sheets(&w.printCommand(), &PrintCommand::spreadsheetReportRequested);
        QSignalSpy previews(&w.printCommand(), &PrintCommand::previewOpened);

        // Each answer is queued just before its own print(), so it meets that print's dialog.
        AnswerNextDialog([](QDialog* d) { ChooseMode(d, "RadioButton2", true); });
        w.printCommand().print();
        QCOMPARE(sheets.count(), 1);
        // The emission's second argument is the template name. KX is the general instrument, so
        // the name is REPORT.
        QCOMPARE(sheets.at(0).at(1).toString(), QStringLiteral("REPORT"));
        // The mode dialog belongs to the print command and outlives each print, so the option
        // confirmed last stays checked for the next print.
        QVERIFY(w.printCommand().modeDialog().spreadsheetOption->isChecked());

        AnswerNextDialog([](QDialog* d) { ChooseMode(d, "RadioButton1", false); });
        w.printCommand().print();
        // Cancel left the spreadsheet count at one and opened no preview.
        QCOMPARE(sheets.count(), 1);
        QCOMPARE(previews.count(), 0);

        AnswerNextDialog([](QDialog* d) { ChooseMode(d, "RadioButton1", true); });
        w.printCommand().print();
        QCOMPARE(previews.count(), 1);
        // The quick report of this waveform file fills one page.
        QCOMPARE(w.printCommand().lastPreview()->report().pageCount(), 1);
        w.printCommand().lastPreview()->close();
        w.setInteraction(nullptr);
    }

    // The dialogs read their own sections of the language file; the main
    // window's translation, whose section also has a Label1 and a btnYes,
    // never reaches them, and their controls are none of the window's.
    void dialogsKeepTheirOwnTexts()
    {
        // No file is shown; the texts come from eng.lgg, which init copied into the program
        // directory.
        MainWindow w;
        QDialog& mode = w.printCommand().modeDialog();
        QCOMPARE(mode.windowTitle(), QStringLiteral("Print mode"));
        QCOMPARE(mode.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Choose the print mode:"));
        QCOMPARE(mode.findChild<QPushButton*>(QStringLiteral("btnYes"))->text(), QStringLiteral("OK"));
        QCOMPARE(w.printCommand().templateDialog().findChild<QLabel*>(QStringLiteral("Label1"))->text(),
            QStringLiteral("Choose the report template:"));
        // The window's own Label1 reads "SA:", not the dialog's text, so the same object name
        // finds different controls in the window and in the dialogs.
        QCOMPARE(w.controlText(QStringLiteral("Label1")), QStringLiteral("SA:"));
    }

    // What the window shows at the moment of printing, edits of the report
    // header and the conclusion included.
    void gathersTheWindowAsShown()
    {
        MainWindow w;
        show(w, demoOfKind(QStringLiteral("WAV")));
        DataPages& pages = w.pages();
        // The edit to page field 1 shows up in header field 0 at once. The source is read straight
        // from the controls, so Apply is not needed.
        pages.reportHeaderFields[1]->setText(QStringLiteral("edited, not applied"));
        pages.printHeaderBox->setChecked(false);
        pages.opinionMemo->setPlainText(QStringLiteral("line 1\nline 2"));
        pages.resultMemo->setPlainText(QStringLiteral("checked by hand"));
        const ReportSource s = w.printCommand().reportSource();
        QCOMPARE(s.header.fields[0], QStringLiteral("edited, not applied"));
        // Header field 10 is the report number that init wrote to the settings; the window shows
        // it in page field 11.
        QCOMPARE(s.header.fields[10], QStringLiteral("R-17"));
        QVERIFY(!s.header.printHeader);
        QCOMPARE(s.header.notion, QStringLiteral("line 1\nline 2"));
        QCOMPARE(s.kind(), QStringLiteral("WAV"));
        QCOMPARE(s.header.result, QStringLiteral("checked by hand"));
        // The decoded pages print as the window shows them, under the window's captions.
        QCOMPARE(s.file.fileName, w.controlText(QStringLiteral("pnlFileName")));
        QCOMPARE(s.parameters.velocity, w.controlText(QStringLiteral("cxText2")));
        QCOMPARE(s.results.soundPathA, w.controlText(QStringLiteral("panResult1")));
        QCOMPARE(s.captions.parameters.rejectionLine, w.controlText(QStringLiteral("cxlParaName10")));
        QCOMPARE(s.captions.parameters.range, w.controlText(QStringLiteral("cxlParaName1")));
        QCOMPARE(s.captions.results.heightA, w.controlText(QStringLiteral("Label4")));
        QCOMPARE(s.captions.header.headerFields[0], w.controlText(QStringLiteral("cxlParaName19")));
        // The instrument model is taken from page field 12.
        QCOMPARE(s.instrumentModel, pages.reportHeaderFields[12]->text());
        QVERIFY(!s.screen.isNull());
    }

    // The window and the tool build the report source the same way: the
    // same file gives the same pages, tables and captions, whatever the kind.
    void windowAndToolAgree_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("waveform") << "WAV";
        QTest::newRow("thickness") << "THK";
    }
    void windowAndToolAgree()
    {
        QFETCH(QString, kind);
        MainWindow w;
        const DemoFile f = demoOfKind(kind);
        show(w, f);
        const ReportSource window = w.printCommand().reportSource();
        // dispatchFile decodes the same bytes under the model that show() selected. The tool's
        // source is given the window's own report header, so only the decoded parts and the
        // captions can differ.
        const DecodedFile decoded = dispatchFile(f.name, f.bytes, f.name, f.explain, currentModel());
        const ReportSource tool
            = reportSourceOfDecodedFile(f.name, currentModel(), decoded, w.pages().reportHeader(), LanguageName());
        QVERIFY(window.file == tool.file);
        QVERIFY(window.parameters == tool.parameters);
        QVERIFY(window.results == tool.results);
        // allParameters is a list that QCOMPARE can print; the other parts are compared with their
        // own == operators.
        QCOMPARE(window.allParameters, tool.allParameters);
        QVERIFY(window.trace == tool.trace);
        QVERIFY(window.dac == tool.dac);
        QVERIFY(window.captions.parameters == tool.captions.parameters);
        QVERIFY(window.captions.results == tool.captions.results);
        QCOMPARE(window.header.result, tool.header.result);
        QCOMPARE(window.instrumentModel, tool.instrumentModel);
        // For thickness readings, only the number of readings is compared.
        QCOMPARE(window.thicknessReadings.size(), tool.thicknessReadings.size());
        if (kind == QLatin1String("WAV"))
            QCOMPARE(window.screen, tool.screen); // a thickness file has no screen to print
    }

    // Apply writes what is typed, empty fields as empty values; the next run
    // starts with them. Without Apply an edit lasts for this run only.
    void applyWritesTheHeader()
    {
        {
            // The inner block destroys the first window before the next one is built, as closing
            // the program and starting it again would.
            MainWindow w;
            // The report number comes from the settings that init wrote.
            QCOMPARE(w.pages().reportHeaderFields[11]->text(), QStringLiteral("R-17"));
            w.pages().reportHeaderFields[11]->clear();
            w.pages().reportHeaderFields[7]->setText(QStringLiteral("UT level II"));
            w.pages().printHeaderBox->setChecked(false);
            // Apply writes the fields as they are at this moment: field 11 empty, field 7 as
            // typed, and the header box unchecked.
            w.pages().applyButton->click();
            // This edit is made after Apply and is never written, so the next window shows Boiler
            // 3 from the settings again.
            w.pages().reportHeaderFields[1]->setText(QStringLiteral("not applied"));
        }
        MainWindow next;
        QCOMPARE(next.pages().reportHeaderFields[11]->text(), QString());
        QCOMPARE(next.pages().reportHeaderFields[7]->text(), QStringLiteral("UT level II"));
        QCOMPARE(next.pages().reportHeaderFields[1]->text(), QStringLiteral("Boiler 3"));
        QVERIFY(!next.pages().printHeaderBox->isChecked());
        // The default "missing" does not come back, so report_id is stored, and its value is
        // empty.
        QCOMPARE(readSetting(QStringLiteral("REPORT_ID"), QStringLiteral("report_id"), QStringLiteral("missing")),
            QString());
    }
};

// QTEST_MAIN creates the application object that the windows and dialogs need.
QTEST_MAIN(TestPrintCommand)
#include "TestPrintCommand.moc"
