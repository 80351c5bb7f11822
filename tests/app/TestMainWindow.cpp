// The main window's state rules: start-up state, button save/restore,
// connected and disconnected sets, menus by settings, window size by
// language and as the user left it, the keyboard paths, the language menu,
// the close confirmation and the single instance.
#include "RunningInstance.h"
#include "app/CacheCommands.h"
#include "app/CachePositionBar.h"
#include "app/DataPages.h"
#include "app/ExportCommands.h"
#include "app/LocalDataCommands.h"
#include "app/MainWindow.h"
#include "app/ScreenPanel.h"
#include "app/SingleInstance.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/ui/Panel.h"
#include "data/DemoSet.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
using B = CommandButton;

// Reads the enabled flag of every command button in enum order, 0 up to CommandButtonCount - 1, so
// whole sets compare in one QCOMPARE; the expected lists below rely on that order.
QList<bool> enabledStates(MainWindow& w)
{
    QList<bool> out;
    for (int i = 0; i < CommandButtonCount; ++i)
        out << w.commandButton(static_cast<B>(i))->isEnabled();
    return out;
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Replaces the whole settings file; an empty array leaves an empty file, which is how the
    // "defaults" row gets no settings at all. A failed open fails the test but returns only from
    // this helper.
    void writeSettings(const QByteArray& text)
    {
        QFile f(programDir() + QStringLiteral("Tavrine.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private Q_SLOTS:
    // Runs before each test: m_dir is shared by every test, so the settings file is removed and
    // rewritten each time and the English language file is copied in from the source tree named by
    // the environment variable.
    void init()
    {
        setProgramDir(m_dir.path());
        QFile::remove(programDir() + QStringLiteral("Tavrine.ini"));
        QFile::copy(QString::fromLocal8Bit(qgetenv("TAVRINE_SOURCE_DIR")) + QStringLiteral("/resources/eng.lgg"),
            programDir() + QStringLiteral("eng.lgg"));
        writeSettings("[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=eng\n");
    }

    void startsDisconnectedWithOnlySettingsTab()
    {
        MainWindow w;
        // 906 by 511 is both the start size and the minimum for English; the traditional-Chinese
        // test expects a larger pair.
        QCOMPARE(w.size(), QSize(906, 511));
        QCOMPARE(w.minimumSize(), QSize(906, 511));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tavrine for KX"));
        QVERIFY(w.pages().isTabVisible(0));
        // Only tab 0, the settings tab, is visible; tabs 1 to 7 stay hidden until something is
        // connected or loaded.
        for (int i = 1; i < 8; ++i)
            QVERIFY(!w.pages().isTabVisible(i));
        QVERIFY(w.pages().resultMemo->toPlainText().isEmpty());
        QVERIFY(w.pages().opinionMemo->toPlainText().isEmpty());
        QCOMPARE(w.statusPanelText(0), MessageTable(6));
        // With no company in the settings, panel 2 shows the company name from brand row 0.
        QCOMPARE(w.statusPanelText(2), brandTableRow(0).companyName[1]);
        // At creation: Recall, Connect, Stop and Option enabled; Connect in front.
        const QList<bool> expected = { false, true, false, false, true, true, false, false, false, true, false };
        QCOMPARE(enabledStates(w), expected);
        // Connect and Stop share one place: only one of them is visible, Connect while
        // disconnected.
        QVERIFY(!w.commandButton(B::Connect)->isHidden());
        QVERIFY(w.commandButton(B::Stop)->isHidden());
        // Nothing has been downloaded yet, so nothing is unsaved.
        QCOMPARE(w.unsavedFileCount(), 0);
        QCOMPARE(currentModel().designation, QStringLiteral("KX"));
        // The all-parameters table has 81 rows; the last one, index 80, carries table message 280
        // in its first column.
        QCOMPARE(w.pages().allParameters->rowCount(), 81);
        QCOMPARE(w.pages().allParameters->item(80, 0)->text(), MessageTable(280));
    }

    void restoreGivesBackSavedStates()
    {
        MainWindow w;
        w.showConnectedState(QStringLiteral("U02012345678"));
        const QList<bool> before = enabledStates(w);
        // A save disables every button; the restore after it brings back exactly the connected set
        // captured in before.
        w.saveAndDisableButtons();
        QCOMPARE(enabledStates(w), QList<bool>(CommandButtonCount, false));
        w.restoreButtons();
        QCOMPARE(enabledStates(w), before);
    }

    void restoreWithoutSaveDisablesAll()
    {
        MainWindow w;
        // A restore with nothing saved leaves every button disabled rather than going back to the
        // start-up set.
        w.restoreButtons();
        QCOMPARE(enabledStates(w), QList<bool>(CommandButtonCount, false));
    }

    void connectedAndDisconnectedSets()
    {
        MainWindow w;
        // showConnectedState is called after a save, as a real connect would be, and still sets
        // its own buttons.
        w.saveAndDisableButtons();
        w.showConnectedState(QStringLiteral("U02820171030"));
        QVERIFY(w.commandButton(B::Connect)->isHidden());
        QVERIFY(!w.commandButton(B::Stop)->isHidden());
        for (B b : { B::Download, B::CopyImage, B::Update, B::Com })
            QVERIFY(w.commandButton(b)->isEnabled());
        // Option is disabled while connected and comes back on disconnect.
        QVERIFY(!w.commandButton(B::Option)->isEnabled());
        // The Online DAC menu follows the identifier given: shown for this one, hidden for the one
        // given on the second connect, so it is worked out again at each connect.
        QVERIFY(w.menuAction(QStringLiteral("menuOnlineDAC"))->isVisible());

        w.saveAndDisableButtons();
        w.showDisconnectedState();
        QVERIFY(!w.commandButton(B::Connect)->isHidden());
        for (B b : { B::Download, B::CopyImage, B::Update, B::Com })
            QVERIFY(!w.commandButton(b)->isEnabled());
        QVERIFY(w.commandButton(B::Option)->isEnabled());

        w.showConnectedState(QStringLiteral("U02812345678"));
        QVERIFY(!w.menuAction(QStringLiteral("menuOnlineDAC"))->isVisible());
    }

    void menusBySettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("autoThick");
        QTest::newRow("defaults") << QByteArray() << false << false;
        // The admin menus need the key under ADMIN_KEY and the auto-thickness menus need
        // auto_thickness=true; the wrong-case row shows that "True" is not taken.
        QTest::newRow("both") << QByteArray("[ADMIN_KEY]\nadmin=61740253\n[AUTO_THICK]\nauto_thickness=true\n") << true
                              << true;
        QTest::newRow("wrong case") << QByteArray("[AUTO_THICK]\nauto_thickness=True\n") << false << false;
    }
    void menusBySettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, admin);
        QFETCH(bool, autoThick);
        writeSettings(settings);
        MainWindow w;
        // All four admin menus follow admin together and both auto-thickness menus follow
        // autoThick.
        for (const char* n : { "menuOption2", "menuCScan", "menuSkin", "menuExport" })
            QCOMPARE(w.menuAction(QString::fromLatin1(n))->isVisible(), admin);
        for (const char* n : { "menuPartInfo", "menuFilter" })
            QCOMPARE(w.menuAction(QString::fromLatin1(n))->isVisible(), autoThick);
    }

    void taiwanWindowIsLarger()
    {
        // A traditional-Chinese file of its own (the shipped Chinese one will do here).
        QFile::copy(QString::fromLocal8Bit(qgetenv("TAVRINE_SOURCE_DIR")) + QStringLiteral("/resources/chs.lgg"),
            programDir() + QStringLiteral("chs_taiwan.lgg"));
        writeSettings("[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=chs_taiwan\n");
        MainWindow w;
        // 1133 by 630 against English's 906 by 511, both as start size and minimum.
        QCOMPARE(w.size(), QSize(1133, 630));
        QCOMPARE(w.minimumSize(), QSize(1133, 630));
    }

    // The window grows; the instrument's screen is drawn at the largest whole
    // multiple of its size that the room beside the pages allows, and the
    // size the user left is the size of the next start. A window never
    // resized writes no settings.
    void windowGrowsAndIsRemembered()
    {
        {
            // The inner block destroys the window before the settings are read back.
            MainWindow w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // At the designed size the picture is drawn once; at 1900 by 1000 there is room for
            // twice, and the image is 880 by 800, double a 440 by 400 picture.
            QCOMPARE(w.screenPanel().pictureScale(), 1);
            w.resize(1900, 1000);
            // QTRY_COMPARE polls because the new size reaches the layout only through the event
            // loop.
            QTRY_COMPARE(w.screenPanel().pictureScale(), 2);
            QCOMPARE(w.screenPanel().screenImage->size(), QSize(880, 800));
            w.close();
        }
        // The file already existed from init, so it is the size check below that shows the size
        // was written.
        QVERIFY(QFile(programDir() + QStringLiteral("Tavrine.ini")).open(QIODevice::ReadOnly));
        MainWindow again;
        QCOMPARE(again.size(), QSize(1900, 1000));

        // With the file gone, its absence after an untouched show and close proves nothing was
        // written.
        QFile::remove(programDir() + QStringLiteral("Tavrine.ini"));
        {
            MainWindow untouched;
            untouched.show();
            untouched.close();
        }
        QVERIFY(!QFile::exists(programDir() + QStringLiteral("Tavrine.ini")));
    }

    void pictureScale_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<int>("scale");
        // The rows fit a 440 by 400 picture with 8 pixels of room each way: scale n needs 440n+8
        // by 400n+8, so 888 by 808 gives 2, one pixel less height gives 1, 2000 by 700 is too low
        // for 2, and 2500 by 1950 fits 4 (1768 by 1608) but not 5 (2208 by 2008).
        QTest::newRow("the designed window") << QSize(448, 408) << 1;
        QTest::newRow("less than the picture") << QSize(300, 200) << 1;
        QTest::newRow("wide but low") << QSize(2000, 700) << 1;
        QTest::newRow("just twice") << QSize(888, 808) << 2;
        QTest::newRow("one pixel short of twice") << QSize(888, 807) << 1;
        QTest::newRow("a 4K screen") << QSize(2500, 1950) << 4;
    }
    void pictureScale()
    {
        QFETCH(QSize, room);
        QFETCH(int, scale);
        // pictureScaleFor is static, so the rule is checked without building a window.
        QCOMPARE(ScreenPanel::pictureScaleFor(room), scale);
    }

    // Every command has a keyboard path: Tab reaches the buttons, and the
    // desktop's keys for save, print and help press theirs.
    void commandsFromTheKeyboard()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < CommandButtonCount; ++i)
            QVERIFY(w.commandButton(static_cast<B>(i))->focusPolicy() & Qt::TabFocus);
        // Ctrl+P presses Print only while it is enabled: the first press is counted, the one after
        // disabling leaves the count at 1.
        w.commandButton(B::Print)->setEnabled(true);
        QSignalSpy print(w.commandButton(B::Print), &QToolButton::clicked);
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(print.size(), 1);
        w.commandButton(B::Print)->setEnabled(false);
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(print.size(), 1);
    }

    // The language is chosen among the files found and applies at the next
    // start, which the user is told.
    void languageChosenForTheNextStart()
    {
        // m_dir outlives every test, so the file copied by the traditional-Chinese test would
        // otherwise show up in the menu.
        QFile::remove(programDir() + QStringLiteral("chs_taiwan.lgg")); // of an earlier test
        QFile::copy(QString::fromLocal8Bit(qgetenv("TAVRINE_SOURCE_DIR")) + QStringLiteral("/resources/chs.lgg"),
            programDir() + QStringLiteral("chs.lgg"));
        MainWindow w;
        SilentInteraction told;
        w.setInteraction(&told);
        auto* menu = w.menuAction(QStringLiteral("menuLanguage"))->menu();
        QVERIFY(menu);
        QCOMPARE(w.menuAction(QStringLiteral("menuLanguage"))->text(), QStringLiteral("Lan&guage"));
        // The menu is filled when it is about to show, so the signal is emitted by hand before
        // reading it.
        Q_EMIT menu->aboutToShow();
        QStringList items;
        QAction* chinese = nullptr;
        for (QAction* a : menu->actions()) {
            // A checked item gets " *" appended, so one list comparison covers both the texts and
            // which item is checked.
            items << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
            if (a->data().toString() == QLatin1String("chs"))
                chinese = a;
        }
        // First the system choice, then one item per language file found, with the current English
        // checked.
        QCOMPARE(items, QStringList({ "As the system", "简体中文 (chs)", "English (eng) *" }));
        chinese->trigger();
        // After the trigger chooseLanguageName gives "chs", and exactly one message mentions the
        // next start.
        QCOMPARE(chooseLanguageName(LangEnglishUs), QStringLiteral("chs"));
        QCOMPARE(told.texts.size(), 1);
        QVERIFY(told.texts[0].contains(QStringLiteral("next start")));
    }

    // A language without its file (a mistyped setting) falls back to the
    // shipped English file, and the user is told once which file is missing.
    void missingLanguageFallsBackToEnglish()
    {
        writeSettings("[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=fra\n");
        MainWindow w;
        // fra.lgg does not exist, so the language becomes eng and the status text and button
        // captions come out in English.
        QCOMPARE(LanguageName(), QStringLiteral("eng"));
        QCOMPARE(w.statusPanelText(0), QStringLiteral("Not connected"));
        QCOMPARE(w.commandButton(B::Save)->text(), QStringLiteral("&Save"));
        SilentInteraction ask;
        w.setInteraction(&ask);
        // Called twice, reported once.
        w.reportMissingLanguageFile();
        w.reportMissingLanguageFile();
        QCOMPARE(ask.texts.size(), 1);
        QVERIFY2(ask.texts[0].contains(QStringLiteral("fra.lgg")), qPrintable(ask.texts[0]));
        // The report must be fully composed, with no undefined-message placeholder left in it.
        QVERIFY(!ask.texts[0].contains(QLatin1String(MessageNotDefined)));

        // A language whose file is there is taken as it is, and nothing is said.
        writeSettings("[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=eng\n");
        MainWindow plain;
        SilentInteraction quiet;
        plain.setInteraction(&quiet);
        plain.reportMissingLanguageFile();
        QVERIFY(quiet.texts.isEmpty());
    }

    // Save, Print and Clear follow the cache: a download that emptied it and
    // then failed gives back buttons that would act on nothing.
    void buttonsFollowTheCache()
    {
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data;
        // The database file lives in the program folder; attachDatabase hands the window both the
        // database and the cache.
        QVERIFY(data.open(programDir() + QStringLiteral("buttons-test.mdb")));
        DataCache cache;
        w.attachDatabase(&data, &cache);
        w.showConnectedState(QStringLiteral("U02012345678"));
        const DemoFile f = demonstrationSet().first();
        cache.appendReceivedFile(f.bytes, f.name, f.explain, f.instrumentId);
        // With one file in the cache, updating the counters and showing the arrival turn Save,
        // Print and Clear on.
        w.updateCacheCounters();
        w.showFilesArrived();
        for (B b : { B::Save, B::Print, B::Clear })
            QVERIFY(w.commandButton(b)->isEnabled());

        // Trace: the save captures Save, Print and Clear as enabled, showEmptyCache then turns
        // them off, and the restore does not bring them back, so the cache's state outranks the
        // saved set.
        w.saveAndDisableButtons(); // a second download begins
        cache.empty();
        w.showEmptyCache();
        w.restoreButtons(); // ... and fails
        for (B b : { B::Save, B::Print, B::Clear })
            QVERIFY(!w.commandButton(b)->isEnabled());
        // Option stays off because the window is still connected, while Download comes back from
        // the saved set.
        QVERIFY(!w.commandButton(B::Option)->isEnabled()); // still connected
        QVERIFY(w.commandButton(B::Download)->isEnabled());
        // data and cache were declared after w and are destroyed before it, so the window is
        // detached from them first.
        w.attachDatabase(nullptr, nullptr);
    }

    void skinNumberWrapsAt16()
    {
        MainWindow w;
        // The starting skin is the day of the month modulo 16; on the 20th it is 4.
        QCOMPARE(w.skinNumber(), QDate::currentDate().day() % 16);
        while (w.skinNumber() != 15)
            w.nextSkin();
        // Stepping on from 15 wraps to 0, and the menu text shows the new number.
        w.nextSkin();
        QCOMPARE(w.skinNumber(), 0);
        QCOMPARE(w.menuAction(QStringLiteral("menuSkin"))->text(), QStringLiteral("&Skin 0"));
    }

    void supportLabelOnlyForItsBrand()
    {
        MainWindow plain;
        QVERIFY(plain.findChild<QLabel*>(QStringLiteral("Label36"))->isHidden());
        // The Company setting holds the code of brand row SupportLabelBrandRow; only then is
        // Label36 shown, with that row's web field as its tooltip.
        writeSettings("[COMPANY]\nCompany=" + brandTableRow(SupportLabelBrandRow).code.toLatin1() + "\n");
        MainWindow branded;
        QVERIFY(!branded.findChild<QLabel*>(QStringLiteral("Label36"))->isHidden());
        QCOMPARE(
            branded.findChild<QLabel*>(QStringLiteral("Label36"))->toolTip(), brandTableRow(SupportLabelBrandRow).web);
    }

    void closeAsksOnlyWithUnsavedFiles()
    {
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        QCloseEvent nothingUnsaved;
        // With nothing unsaved the close is accepted and no question is asked.
        QApplication::sendEvent(&w, &nothingUnsaved);
        QVERIFY(nothingUnsaved.isAccepted());
        QVERIFY(ask.texts.isEmpty());

        // One downloaded file that was not stored.
        MeasurementDatabase data;
        QVERIFY(data.open(programDir() + QStringLiteral("close-test.mdb")));
        DataCache cache;
        w.attachDatabase(&data, &cache);
        const DemoFile f = demonstrationSet().first();
        cache.appendReceivedFile(f.bytes, f.name, f.explain, f.instrumentId);
        // Answering No leaves the close event unaccepted; the question is table message 49, the
        // count "1", then table message 50.
        ask.answerYes = false;
        QCloseEvent keep;
        QApplication::sendEvent(&w, &keep);
        QVERIFY(!keep.isAccepted());
        QCOMPARE(ask.texts.value(0), MessageTable(49) + QStringLiteral("1") + MessageTable(50));

        // Answering Yes to the same question lets the window close.
        ask.answerYes = true;
        QCloseEvent leave;
        QApplication::sendEvent(&w, &leave);
        QVERIFY(leave.isAccepted());
        w.attachDatabase(nullptr, nullptr);
    }

    // The cache keeps the identifier of the instrument that made each file;
    // the program selects that instrument's model when the file is shown.
    void shownCachedFileSelectsItsModel()
    {
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data;
        DataCache cache;
        w.attachDatabase(&data, &cache);
        const DemoFile f = demonstrationSet().first();
        InstrumentModel expected;
        // The model picked from the file's identifier must differ from the default, or the switch
        // checked below could not be seen.
        selectModelForIdentifier(expected, f.instrumentId);
        QVERIFY(expected.designation != QLatin1String("KX"));

        selectModel(currentModel(), QStringLiteral("KX"));
        cache.appendReceivedFile(f.bytes, f.name, f.explain, f.instrumentId);
        QCOMPARE(currentModel().designation, QStringLiteral("KX")); // storing in the cache selects nothing
        // Showing the record is what selects the model for the file's identifier.
        w.cache().showCurrentRecord();
        QCOMPARE(currentModel().designation, expected.designation);

        // The current model is shared beyond this window, so it is set back to the default for the
        // tests that follow.
        selectModel(currentModel(), QStringLiteral("KX"));
        w.attachDatabase(nullptr, nullptr);
        w.setInteraction(nullptr);
    }

    // "Save all unsaved files" under the Save button: one question, then the
    // whole download stored, each file under its own name, the one on
    // display showing the shared description, and one summary.
    void saveAllStoresTheWholeDownload()
    {
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data;
        QVERIFY(data.open(programDir() + QStringLiteral("save-all-test.mdb")));
        DataCache cache;
        w.attachDatabase(&data, &cache);
        // Answers counts how often the shared description is asked for and always returns "North
        // tank"; progressed returns true at every step.
        struct Answers : SaveAllPrompts {
            int asked = 0;
            std::optional<QString> askSharedDescription(int) override
            {
                ++asked;
                return QStringLiteral("North tank");
            }
            bool progressed(int, int) override { return true; }
        } answers;
        w.cache().setSaveAllPrompts(&answers);
        // The first three demonstration files arrive as one download, all unsaved.
        const QList<DemoFile> download = demonstrationSet().mid(0, 3);
        for (const DemoFile& f : download)
            cache.appendReceivedFile(f.bytes, f.name, f.explain, f.instrumentId);
        w.cache().showCurrentRecord();
        w.showFilesArrived();
        QCOMPARE(w.unsavedFileCount(), 3);
        QAction* saveAll = w.menuAction(QStringLiteral("menuSaveAll"));
        QVERIFY(saveAll);
        // The Save button's menu holds the save-all action and nothing else.
        QCOMPARE(w.commandButton(B::Save)->menu()->actions(), QList<QAction*>{ saveAll });
        QCOMPARE(saveAll->text(), QStringLiteral("Save &all unsaved files"));

        saveAll->trigger();
        // Three files cost one question; afterwards nothing is unsaved, the database holds 3 files
        // and the only text shown is the summary.
        QCOMPARE(answers.asked, 1);
        QCOMPARE(w.unsavedFileCount(), 0);
        QCOMPARE(data.storedFiles().size(), 3);
        QCOMPARE(ask.texts.size(), 1); // the summary alone
        QVERIFY2(ask.texts[0].startsWith(QStringLiteral("3 files stored; 0 already")), qPrintable(ask.texts[0]));
        // The file on display shows the shared description.
        QCOMPARE(w.pages().explainPanel->text(), QStringLiteral("North tank"));

        // Again: nothing left to store, and the user is told so.
        saveAll->trigger();
        // A second run asks nothing, so the count stays 1, and its last text is the SaveAllNothing
        // message.
        QCOMPARE(answers.asked, 1);
        QCOMPARE(ask.texts.last(), programText("SaveAllNothing"));
        w.attachDatabase(nullptr, nullptr);
        w.setInteraction(nullptr);
    }

    // Exporting writes P.kind and P.LOG from the path P chosen: the save
    // dialog never sees those names, so the program asks before replacing
    // either; No leaves them as they were.
    void exportAsksBeforeReplacing()
    {
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data;
        DataCache cache;
        w.attachDatabase(&data, &cache);
        DemoFile wav;
        // The last .WAV in the set is kept; the check after the loop fails if there is none.
        for (const DemoFile& f : demonstrationSet())
            if (f.name.endsWith(QLatin1String(".WAV")))
                wav = f;
        QVERIFY(!wav.bytes.isEmpty());
        cache.appendReceivedFile(wav.bytes, wav.name, wav.explain, wav.instrumentId);
        QTemporaryDir folder;
        ExportCommands exports(w, w, w.cache());
        // The chooser returns folder/89 without an extension, and the data file is expected at
        // 89.WAV.
        exports.setPathChooser(
            [&folder](const QString&, const QString&) { return folder.filePath(QStringLiteral("89")); });
        const QString dataFile = folder.filePath(QStringLiteral("89.WAV"));

        exports.exportCurrentFile();
        // On the first export nothing exists yet, so no question is asked and the file holds the
        // waveform's bytes.
        QVERIFY(ask.texts.isEmpty()); // nothing to replace: no question
        QFile written(dataFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), wav.bytes);
        written.close();
        // Overwriting with a marker lets the next two exports show whether the file was replaced.
        QVERIFY(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write("an earlier export");
        written.close();

        // With No, the single question names the file in native separators and the marker stays as
        // it was.
        ask.answerYes = false;
        exports.exportCurrentFile();
        QCOMPARE(ask.texts.size(), 1);
        QVERIFY2(ask.texts[0].contains(QDir::toNativeSeparators(dataFile)), qPrintable(ask.texts[0]));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("an earlier export"));
        written.close();

        // With Yes, the file holds the waveform's bytes again.
        ask.answerYes = true;
        exports.exportCurrentFile();
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), wav.bytes);
        w.attachDatabase(nullptr, nullptr);
        w.setInteraction(nullptr);
    }

    void secondStartActivatesTheFirst()
    {
        // The key carries the process id, so test runs at the same time never meet each other's
        // instance.
        const QString key = QStringLiteral("tavrine-test-%1").arg(QCoreApplication::applicationPid());
        SingleInstance nobody(key);
        // Nothing is listening under the key yet, so notifying finds no one.
        QVERIFY(!nobody.notifyRunningInstance());
        RunningInstance first(key);
        QVERIFY(first.listen());
        QSignalSpy activated(&first, &RunningInstance::activated);
        QSignalSpy files(&first, &RunningInstance::filesHandedOver);
        SingleInstance second(key);
        // The second start reaches the first, which signals activated within 2 seconds and hands
        // over no files, since none were named.
        QVERIFY(second.notifyRunningInstance());
        QVERIFY(activated.wait(2000));
        QCOMPARE(files.size(), 0);
    }

    // "tavrine FILE..." while the program runs: the running program gets the
    // files, whatever their names hold, as paths it can open from its own
    // folder, and reads them as files named on its command line.
    void secondStartHandsItsFilesOver()
    {
        const QString key = QStringLiteral("tavrine-test-files-%1").arg(QCoreApplication::applicationPid());
        RunningInstance first(key);
        // No other instance holds the key, so this start comes out First.
        QCOMPARE(first.start(500), SingleInstance::Start::First);
        QSignalSpy files(&first, &RunningInstance::filesHandedOver);
        // A relative name, a path with a space, a newline and "%20", and a path with non-Latin
        // characters.
        const QStringList named = { QStringLiteral("REC0SM01.REC"), QStringLiteral("/data/weld 1\n%20.WAV"),
            QStringLiteral("/data/检测/TANK0001.THK") };
        SingleInstance second(key);
        QCOMPARE(second.start(3000, named), SingleInstance::Start::OtherActivated);
        QVERIFY(files.wait(2000));
        // The relative name arrives made absolute against the current folder; the other two arrive
        // unchanged, with nothing split or decoded.
        QCOMPARE(files.first().first().toStringList(),
            QStringList({ QDir::current().absoluteFilePath(named[0]), named[1], named[2] }));

        // The main window reads what it is handed: a demonstration waveform
        // arrives in the cache.
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data;
        DataCache cache;
        w.attachDatabase(&data, &cache);
        QTemporaryDir folder;
        const DemoFile wav = demonstrationSet().first();
        QFile f(folder.filePath(wav.name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wav.bytes);
        f.close();
        // The window opens whatever paths are handed over; the connection ends when w is
        // destroyed.
        connect(&first, &RunningInstance::filesHandedOver, &w,
            [&w](const QStringList& paths) { w.localData().openPaths(paths); });
        // A third start hands over the demonstration file's path, and the window reads it into the
        // cache as one unsaved file.
        QCOMPARE(SingleInstance(key).start(3000, { f.fileName() }), SingleInstance::Start::OtherActivated);
        QVERIFY(files.wait(2000));
        QCOMPARE(cache.count(), 1);
        QCOMPARE(w.unsavedFileCount(), 1);
        w.attachDatabase(nullptr, nullptr);
        w.setInteraction(nullptr);
        // Removes the lock file for this key, so the next run starts without it.
        QFile::remove(SingleInstance::lockFilePath(key));
    }
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
