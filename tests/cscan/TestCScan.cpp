// The C-scan stream from an instrument on USB, against the simulated
// device: opening and recognising it, the settings block, frames read only
// when whole, a stream that slipped brought back in step, and the window
// whose frames the main window draws on its screen.
#include "app/MainWindow.h"
#include "config/Interaction.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "cscan/CScanSession.h"
#include "cscan/SimulatedUsbDevice.h"
#include "cscan/ui/CScanWindow.h"
#include "data/ParameterSet.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray Hello("\xA5", 1);
const QByteArray FrameRequest("\xD1\xD1", 2);
} // namespace

class TestCScan : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        setProgramDir(m_dir.path());
        QFile::copy(QString::fromLocal8Bit(qgetenv("TAVRINE_SOURCE_DIR")) + QStringLiteral("/resources/eng.lgg"),
            programDir() + QStringLiteral("eng.lgg"));
        QFile ini(programDir() + QStringLiteral("Tavrine.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=eng\n");
    }

    void openingAndRecognition()
    {
        SimulatedUsbDevice absent;
        absent.openResult = UsbDevice::OpenResult::NotFound;
        CScanSession none(absent);
        QCOMPARE(none.open(), CScanSession::OpenOutcome::CannotOpen);
        QVERIFY(absent.commands.isEmpty());
        QVERIFY(!none.initialise() && !none.start());
        QVERIFY(absent.commands.isEmpty());

        SimulatedUsbDevice device;
        device.identifier = 0x1234ABCD;
        CScanSession session(device);
        QCOMPARE(session.open(), CScanSession::OpenOutcome::Opened);
        QCOMPARE(session.deviceNumberText(), QStringLiteral("1234"));
        QCOMPARE(device.commands, QList<QByteArray>({ Hello }));

        SimulatedUsbDevice stranger;
        stranger.identifier = 0;
        CScanSession unknown(stranger);
        QCOMPARE(unknown.open(), CScanSession::OpenOutcome::Unrecognised);
        QCOMPARE(stranger.commands, QList<QByteArray>({ Hello })); // set up all the same
    }

    void settingsBlock()
    {
        SimulatedUsbDevice device;
        CScanSession session(device);
        session.open();
        QSignalSpy settings(&session, &CScanSession::settingsArrived);
        QVERIFY(session.initialise());
        QCOMPARE(device.commands.mid(1), QList<QByteArray>({ QByteArray("\xC0\xC0", 2), QByteArray("\xC0\xDF", 2) }));
        const QByteArray block = settings.first().at(0).toByteArray();
        QCOMPARE(block.size(), 896);
        QCOMPARE(decodeParameterBlock(QByteArrayView(block).sliced(128)).range, 100.0);
    }

    // Start finds no whole frame yet: no stream; pressed again later, it runs.
    // A frame with a packet too few or too many shows nothing, and the stream
    // is back in step at the next whole frame.
    void framesOnlyWhenWhole()
    {
        SimulatedUsbDevice device;
        CScanSession session(device);
        session.open();
        QSignalSpy frames(&session, &CScanSession::frameArrived);
        device.frameDelayQueries = 2;
        QVERIFY(!session.start());
        QVERIFY(!session.isStreaming());
        // Pressed again, the late frame and the new one wait together and are
        // drained; the press after that finds one whole frame.
        int presses = 1; // the presses that found no whole frame
        while (!session.start() && presses < 5)
            ++presses;
        QCOMPARE(presses, 2);
        QVERIFY(session.isStreaming());
        QCOMPARE(frames.last().at(0).toByteArray().size(), 2688);

        for (int error : { -1, +1 }) {
            const int before = static_cast<int>(frames.size());
            device.nextFramePacketError = error;
            QVERIFY(!session.tick());
            QCOMPARE(frames.size(), before);
            // The remains of the slipped frame are drained with the next one,
            // and the one after that is whole again.
            while (!session.tick()) {
                QVERIFY(session.drainedPackets() > 0);
                QVERIFY(frames.size() == before);
            }
            QCOMPARE(frames.size(), before + 1);
        }
    }

    void closingWhileStreaming()
    {
        SimulatedUsbDevice device;
        {
            CScanSession session(device);
            session.open();
            QVERIFY(session.start());
            session.close();
            QVERIFY(!session.isStreaming());
            QCOMPARE(device.commands.last(), QByteArray("\x5A", 1));
            QVERIFY(!device.isOpen());
        }
        QCOMPARE(device.commands.count(QByteArray("\x5A", 1)), 1);
    }

    // The window: the identifier and device number in its status bar, the
    // settings and frames drawn on the main window's screen, the lamp.
    void windowDrawsTheStream()
    {
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        SimulatedUsbDevice device;
        device.identifier = 0x1234ABCD;
        CScanWindow window(device, w.interaction(), &w);
        w.showStreamOf(window);
        window.openDevice();
        QVERIFY(ask.texts.isEmpty());
        QCOMPARE(window.statusText(0), QStringLiteral("U02814331011"));
        QCOMPARE(window.statusText(2), QStringLiteral("1234"));
        window.findChild<QPushButton*>(QStringLiteral("btnInit"))->click();
        const QImage background = w.state().screen.outputImage();
        window.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
        QVERIFY(window.session().isStreaming());
        if (!qEnvironmentVariableIsEmpty("TAVRINE_SHOTS")) {
            background.save(qEnvironmentVariable("TAVRINE_SHOTS") + QStringLiteral("/cscan-settings.png"));
            w.state().screen.outputImage().save(
                qEnvironmentVariable("TAVRINE_SHOTS") + QStringLiteral("/cscan-frame.png"));
        }
        QVERIFY(w.state().screen.outputImage() != background);
        window.reject();
        QVERIFY(!device.isOpen());

        SimulatedUsbDevice absent;
        absent.openResult = UsbDevice::OpenResult::NotFound;
        CScanWindow none(absent, w.interaction(), &w);
        w.showStreamOf(none);
        none.openDevice();
        QCOMPARE(ask.texts.size(), 1);
        QCOMPARE(none.statusText(0), QStringLiteral("Not connected"));
    }
};

QTEST_MAIN(TestCScan)
#include "TestCScan.moc"
