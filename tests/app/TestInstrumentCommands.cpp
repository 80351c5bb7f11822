// The commands that write into the instrument, through the main window's
// own windows on the offscreen platform and the simulator's core in virtual
// time: the windows of one instrument go with its connection, and a firmware
// upgrade is checked, named and never stopped by one stray keystroke.
#include "app/InstrumentCommands.h"
#include "app/MainWindow.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "database/DataCache.h"
#include "link/SimulatedInstrumentBench.h"
#include "link/ui/DownloadProgressDialog.h"
#include "link/ui/DownloadWindows.h"
#include "link/ui/FileListDialog.h"
#include "link/ui/KeypadWindow.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The main window's side of the commands, on the bench's instrument.
struct Commands {
    SimulatedInstrumentBench& bench;
    MainWindow window;
    DataCache cache;
    ScriptedDownload descriptions;
    DownloadWindows windows{ bench.user, descriptions, nullptr, &window };
    InstrumentCommands commands{ window, window, *bench.link, cache, windows };

    explicit Commands(SimulatedInstrumentBench& b)
        : bench(b)
    {
        window.setInteraction(&bench.user);
        // The main window loads the language of its settings; the words
        // compared here are the English ones.
        useShippedLanguage(programDir(), QStringLiteral("eng"));
    }
    ~Commands() { window.setInteraction(nullptr); }
};

// An upgrade file of `size` bytes whose trailer names `address`.
QString upgradeFile(const QTemporaryDir& dir, int size, quint32 address)
{
    QByteArray b(size, '\x5A');
    b[size - 7] = static_cast<char>(address >> 16);
    b[size - 6] = static_cast<char>(address >> 8);
    b[size - 5] = static_cast<char>(address);
    const QString path = dir.filePath(QStringLiteral("KX.up"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(b);
    return path;
}

} // namespace

class TestInstrumentCommands : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        setProgramDir(m_dir.path());
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));
        useShippedLanguage(m_dir.path(), QStringLiteral("eng"));
    }

    // A keypad window left open would send the old model's key codes to the
    // next instrument connected.
    void theKeypadGoesWithTheConnection_data()
    {
        QTest::addColumn<bool>("portLost");
        QTest::newRow("disconnected") << false;
        QTest::newRow("port lost") << true;
    }
    void theKeypadGoesWithTheConnection()
    {
        QFETCH(bool, portLost);
        SimulatedInstrumentBench bench;
        Commands c(bench);
        QVERIFY(bench.connectNow());
        c.commands.openKeypad();
        const QList<KeypadWindow*> opened = c.window.findChildren<KeypadWindow*>();
        QCOMPARE(opened.size(), 1);
        QPointer<KeypadWindow> keypad = opened[0];
        QVERIFY(keypad->isVisible());

        if (portLost)
            bench.port.loseDevice();
        else
            bench.link->disconnectInstrument();
        bench.clock.advance(1000);
        QCOMPARE(bench.link->connection().state(), ConnectionState::Disconnected);
        QVERIFY(!keypad || !keypad->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(keypad.isNull());

        // The next instrument gets a window of its own.
        QVERIFY(bench.connectNow());
        c.commands.openKeypad();
        QCOMPARE(c.window.findChildren<KeypadWindow*>().size(), 1);
    }

    void theThresholdWindowGoesWithTheConnection()
    {
        SimConfig config;
        config.identifier = "U02820171030"; // an online instrument that takes thresholds
        SimulatedInstrumentBench bench(config);
        Commands c(bench);
        QVERIFY(bench.connectNow());
        bool shown = false;
        bool leftOpen = false;
        QTimer::singleShot(0, this, [&] {
            shown = QApplication::activeModalWidget() != nullptr;
            bench.port.loseDevice();
        });
        // Should the window stay, the test closes it rather than hang.
        QTimer::singleShot(5000, this, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                leftOpen = true;
                w->close();
            }
        });
        c.commands.setThresholds(); // returns when the window has closed
        QVERIFY(shown);
        QVERIFY(!leftOpen);
        QCOMPARE(bench.link->connection().state(), ConnectionState::Disconnected);
    }

    // The question names the file, its size, its start address and the
    // instrument; the progress window says what runs and which block; and
    // Escape only stops the upgrade when the user confirms.
    void anUpgradeIsNamedAndStopsOnlyWhenConfirmed()
    {
        SimulatedInstrumentBench bench;
        Commands c(bench);
        QVERIFY(bench.connectNow());
        QTemporaryDir files;
        const QString path = upgradeFile(files, 3 * 4096 + 100, 0x01A000);
        c.commands.setUpgradeFileChooser([&] { return path; });
        bench.user.yesNoAnswers = { true, false, true }; // upgrade; do not stop; stop
        c.commands.upgradeFirmware();
        // In small steps: the simulated instrument answers within a millisecond.
        for (int ms = 0; ms < 5000 && !bench.link->upload().active(); ++ms)
            bench.clock.advance(1);
        QVERIFY(bench.link->upload().active());

        const QString question = bench.user.texts.value(0);
        for (const QString& part : { path, QStringLiteral("12388"), QStringLiteral("0x01A000"),
                 bench.link->session().connectedModel.designation, QStringLiteral("U02012080001") })
            QVERIFY2(question.contains(part), qPrintable(question + QStringLiteral(" lacks ") + part));
        DownloadProgressDialog* progress = c.windows.progressWindow();
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->windowTitle(), programText("UpgradingFirmware"));
        QCOMPARE(progress->pageProgress->text(), programText("UpgradeBlockOf").arg(1).arg(4));

        QTest::keyClick(progress, Qt::Key_Escape); // answered no
        QCOMPARE(bench.user.texts.size(), 2);
        QVERIFY(bench.link->upload().active());
        bench.clock.advance(5);
        QVERIFY(bench.link->upload().active());
        QTest::keyClick(progress, Qt::Key_Escape); // answered yes
        QVERIFY(bench.runUntil([&] { return !bench.link->upload().active(); }, 30000));
        QVERIFY(!progress->isVisible());
        QCOMPARE(bench.user.texts.size(), 4); // the two questions and the incomplete upload
        QVERIFY(bench.instrument->writes().commits < 4);
        // The window serves downloads again under its own title.
        QVERIFY(progress->windowTitle() != programText("UpgradingFirmware"));
    }

    // A file that cannot be an upgrade for this instrument is refused before
    // the question, with the reason, and nothing is sent.
    void anUnfitUpgradeFileIsRefused_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<quint32>("address");
        QTest::newRow("shorter than its trailer") << 5 << quint32(0);
        QTest::newRow("past the last address") << 8192 << quint32(0xFFF000);
    }
    void anUnfitUpgradeFileIsRefused()
    {
        QFETCH(int, size);
        QFETCH(quint32, address);
        SimulatedInstrumentBench bench;
        Commands c(bench);
        QVERIFY(bench.connectNow());
        QTemporaryDir files;
        const QString path = size < 7 ? files.filePath(QStringLiteral("short.up")) : upgradeFile(files, size, address);
        if (size < 7) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(size, '\1'));
        }
        c.commands.setUpgradeFileChooser([&] { return path; });
        c.commands.upgradeFirmware();
        bench.clock.advance(1000);
        QVERIFY(!bench.link->upload().active());
        QCOMPARE(bench.user.texts.size(), 1); // the refusal, no question
        QVERIFY2(bench.user.texts[0].contains(path), qPrintable(bench.user.texts[0]));
        QVERIFY(bench.writeSteps().isEmpty());
    }
};

QTEST_MAIN(TestInstrumentCommands)
#include "TestInstrumentCommands.moc"
