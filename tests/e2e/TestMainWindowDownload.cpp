// The main road through the main window: connect to the simulated
// instrument, download its demonstration files into the data cache, see the
// last one, store one, and find the counters, the unsaved count and the
// buttons where the inspector expects them.
#include "LinkRig.h"
#include "app/CachePositionBar.h"
#include "app/DataPages.h"
#include "app/DownloadToCache.h"
#include "app/LinkReport.h"
#include "app/MainWindow.h"
#include "app/ScreenPanel.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/ui/Panel.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"

#include <QLCDNumber>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestMainWindowDownload : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Points the program directory at a temporary folder once, before any test runs, so the
    // database file opened below is created there and goes away with the folder.
    void initTestCase() { setProgramDir(m_dir.path()); }

    void downloadIntoTheCacheAndStore()
    {
        // With --demo the simulator offers its demonstration files for download, and --no-pacing
        // makes it answer without a line-rate delay.
        auto sim = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--demo") });
        MainWindow w;
        ScriptedUser user;
        user.port = sim->portPath();
        w.setInteraction(&user);
        MeasurementDatabase data;
        QVERIFY(data.open(programDir() + QStringLiteral("e2e.mdb")));
        DataCache cache;
        w.attachDatabase(&data, &cache);
        DownloadToCache sink(w.cache(), w.commandBar(), cache);
        ScriptedDownload files;
        SystemClock clock;
        Comm comm(clock);
        // The link reports to the window and asks the scripted user what to do, so the window
        // shows the connection state without anyone clicking.
        InstrumentLink link(comm, clock, currentModel(), w, user);
        LinkReport report(link, w);
        link.setDownloadPrompts(&files);
        link.setDownloadSink(&sink);

        link.connectInstrument();
        QVERIFY(QTest::qWaitFor([&] { return link.connection().state() == ConnectionState::Connected; }, E2eWaitMs));
        QVERIFY(w.statusPanelText(0).startsWith(sim->portPath()));
        QVERIFY(w.commandButton(CommandButton::Connect)->isHidden());

        link.startDownload();
        // A download of several files takes longer than a connect, so this wait is longer than
        // E2eWaitMs.
        QVERIFY(QTest::qWaitFor([&] { return link.download().state() == DownloadState::Idle; }, 30000));
        // value(0) yields an empty list if no list of files was offered, so arrived is 0 and the
        // next check fails.
        const int arrived = static_cast<int>(files.lists.value(0).size());
        QVERIFY(arrived >= 3);
        QCOMPARE(user.messages, QList<Msg>{ Msg::TransferComplete });
        QCOMPARE(w.statusPanelText(1), QString());
        QCOMPARE(w.positionBar().shownPosition(), arrived);
        QCOMPARE(w.positionBar().shownCount(), arrived);
        QCOMPARE(w.unsavedFileCount(), arrived);
        // The last file is the one on display.
        QCOMPARE(w.pages().fileNamePanel->text(), files.lists[0].last().label);
        // A file whose label ends in ATH opens the auto-thickness page, and any other file opens
        // the parameters page.
        QVERIFY(w.pages().isTabVisible(
            files.lists[0].last().label.endsWith(QLatin1String("ATH")) ? PageAutoThickness : PageParameters));
        for (CommandButton b : { CommandButton::Save, CommandButton::Print, CommandButton::Clear })
            QVERIFY(w.commandButton(b)->isEnabled());

        // Storing the file on display leaves one file fewer unsaved.
        QCOMPARE(cache.saveCurrentRecord(data, {}), SaveResult::Saved);
        // The save goes through the cache rather than the window, so the window's counters are
        // recomputed before the unsaved count is read.
        w.updateCacheCounters();
        QCOMPARE(w.unsavedFileCount(), arrived - 1);

        link.disconnectInstrument();
        QVERIFY(QTest::qWaitFor([&] { return link.connection().state() == ConnectionState::Disconnected; }, E2eWaitMs));
        QVERIFY(!w.commandButton(CommandButton::Connect)->isHidden());
        QCOMPARE(w.statusPanelText(0), MessageTable(Msg::NotConnected));
        // The window is declared before user, data and cache, so it is destroyed after them;
        // detaching first keeps it from holding pointers to objects that are already gone.
        w.attachDatabase(nullptr, nullptr);
        w.setInteraction(nullptr);
    }
};

QTEST_MAIN(TestMainWindowDownload)
#include "TestMainWindowDownload.moc"
