// Connecting and disconnecting with an in-memory port and a virtual clock:
// the frames, the model the identifier selects, what the main window is told
// and when, and both give-ups.
#include "LinkFixtures.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "link/FakeTransport.h"
#include "link/Frame.h"
#include "link/InstrumentLink.h"
#include "link/VirtualClock.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Bench {
    VirtualClock clock;
    // Members are built in declaration order: the link needs the port, clock, model, shell and
    // user declared above it, and events must follow the link it connects to.
    FakeTransport port{ clock };
    RecordingShell shell;
    ScriptedUser user;
    InstrumentModel model;
    InstrumentLink link{ port, clock, model, shell, user };
    LinkEvents events{ link };
    // This is read at every write, so setting it after answerAs silences an instrument that is
    // already wired.
    bool silent = false;

    // A known company name lets a test tell whether identifying selected a model, since selecting
    // one replaces it.
    Bench() { model.companyName = QStringLiteral("公司名称"); }

    // The instrument answers "A" with `id` and "B" with an empty reply.
    void answerAs(const QByteArray& id, int delayMs = 5)
    {
        // Only the identify and disconnect commands get a reply; every other frame goes
        // unanswered. The reply comes delayMs after the write, and the tests advance by 5 ms to
        // receive it.
        QObject::connect(&port, &FakeTransport::frameWritten, &port, [this, id, delayMs](const QByteArray& f) {
            if (silent)
                return;
            if (f.at(Frame::LetterOffset) == Command::Identify)
                port.receiveAfter(delayMs, buildCommandFrame(Command::Identify, id));
            else if (f.at(Frame::LetterOffset) == Command::Disconnect)
                port.receiveAfter(delayMs, buildCommandFrame(Command::Disconnect, QByteArray()));
        });
    }
    void connectNow()
    {
        link.connectInstrument();
        // 1000 ms covers the 5 ms reply and the half-second pause that follows the identifier.
        clock.advance(1000);
    }
};

} // namespace

class TestConnection : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        setProgramDir(m_dir.path());
        // With ReTime set to 3, the give-up tests count three sends of 3000 ms each.
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));
        useShippedLanguage(m_dir.path(), QStringLiteral("eng"));
    }

    void connectAndIdentify_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("fileSlots");
        QTest::addColumn<bool>("thresholdMenu");
        QTest::newRow("online instrument 2017") << QByteArray("U02820171030") << "LQA900" << 4096 << true;
        QTest::newRow("online instrument 2021") << QByteArray("U02821050107") << "LQA900" << 4096 << true;
        // This differs from the 2021 identifier only in the last digit, yet the threshold menu
        // stays hidden.
        QTest::newRow("its neighbour") << QByteArray("U02821050108") << "LQA900" << 4096 << false;
        QTest::newRow("QMX80") << QByteArray("U02000000001") << "QMX80" << 512 << false;
        // An unrecognised identifier still connects, as a BWY with 512 file slots.
        QTest::newRow("unknown instrument") << QByteArray("XYZ000000000") << "BWY" << 512 << false;
    }
    void connectAndIdentify()
    {
        QFETCH(QByteArray, id);
        QFETCH(QString, designation);
        QFETCH(int, fileSlots);
        QFETCH(bool, thresholdMenu);
        Bench b;
        b.answerAs(id);
        // Preset to true so the test can see that connectInstrument resets it.
        b.link.session().directoryRead = true;

        b.link.connectInstrument();
        // connectInstrument writes exactly one frame before any time passes.
        QCOMPARE(b.port.written, QList<QByteArray>{ hex("80 88 41 00 00 49 DD AA") });
        QCOMPARE(b.shell.calls, QStringList{ QStringLiteral("saveAndDisableButtons") });
        QVERIFY(b.user.connectWindowShown);
        QVERIFY(!b.link.session().directoryRead);
        QCOMPARE(b.link.connection().state(), ConnectionState::Connecting);

        // The identifier shows at once; the wait window stays half a second.
        b.clock.advance(5);
        QCOMPARE(b.link.session().instrumentId, QString::fromLatin1(id));
        QCOMPARE(b.link.session().identifierBytes, id);
        QCOMPARE(b.model.designation, designation);
        QCOMPARE(b.model.identifier, QString::fromLatin1(id));
        QCOMPARE(b.model.fileSlotCount, fileSlots);
        // The Connected outcome is reported when the reply arrives at 5 ms, not after the pause.
        QCOMPARE(b.events.connectOutcomes(), QList<ConnectOutcome>{ ConnectOutcome::Connected });
        QCOMPARE(b.events.connects[0].port, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(b.events.connects[0].instrumentId, QString::fromLatin1(id));
        QVERIFY(b.user.connectWindowShown);
        // The pause counts from the reply at 5 ms: at 504 ms the window still shows, and at 505 ms
        // it closes.
        b.clock.advance(499);
        QVERIFY(b.user.connectWindowShown);
        b.clock.advance(1);
        QVERIFY(!b.user.connectWindowShown);
        QCOMPARE(b.shell.calls.last(), QStringLiteral("showConnectedState ") + QString::fromLatin1(id));
        QCOMPARE(b.shell.thresholdMenuVisible, thresholdMenu);
        QVERIFY(!b.shell.buttons.connectInFront());
        QVERIFY(b.shell.buttons.enabled(CommandButton::Download));
        QCOMPARE(b.link.connection().state(), ConnectionState::Connected);
        // The end of the pause emits no second result.
        QCOMPARE(b.events.connects.size(), 1);
    }

    // Without a wait window (the command-line tool) the link is connected
    // as soon as the identifier is in.
    void noPauseWithoutAWindow()
    {
        Bench b;
        b.answerAs("U02000000001");
        // A pause of 0 ms ends the wait with the reply itself.
        b.link.connection().setShowIdentifiedMs(0);
        b.link.connectInstrument();
        b.clock.advance(5);
        QCOMPARE(b.link.connection().state(), ConnectionState::Connected);
        QVERIFY(!b.user.connectWindowShown);
    }

    void cancellingThePortDialogChangesNothing()
    {
        Bench b;
        b.user.cancelPortDialog = true;
        b.link.connectInstrument();
        // 20 s is longer than any time-out, so a late send or event would show up here.
        b.clock.advance(20000);
        QVERIFY(b.port.written.isEmpty());
        QVERIFY(b.shell.calls.isEmpty());
        QVERIFY(b.events.connects.isEmpty());
        QVERIFY(!b.user.connectWindowShown);
        QCOMPARE(b.link.connection().state(), ConnectionState::Disconnected);
    }

    void aSilentPortGivesUpAfterThreeTimeOuts()
    {
        Bench b;
        b.link.connectInstrument();
        // Each send waits 3000 ms. By 8999 ms three sends are out and two retries are reported,
        // but no outcome yet.
        b.clock.advance(8999);
        QCOMPARE(b.port.written.size(), 3);
        QVERIFY(b.user.connectWindowShown);
        QCOMPARE(b.events.retries, (QList<int>{ 1, 2 }));
        QVERIFY(b.events.connects.isEmpty());
        // The third time-out at 9000 ms gives NoAnswer, closes the port and restores the buttons.
        b.clock.advance(1);
        QCOMPARE(b.events.connectOutcomes(), QList<ConnectOutcome>{ ConnectOutcome::NoAnswer });
        QVERIFY(!b.user.connectWindowShown);
        QVERIFY(!b.port.isOpen());
        QCOMPARE(b.shell.calls.last(), QStringLiteral("restoreButtons"));
        // "连接" is usable again.
        QVERIFY(b.shell.buttons.connectInFront());
        QVERIFY(b.shell.buttons.enabled(CommandButton::Connect));
        QCOMPARE(b.link.connection().state(), ConnectionState::Disconnected);
    }

    void disconnectSendsTheIdentifierBack()
    {
        Bench b;
        b.answerAs("U02820171030");
        b.connectNow();
        // Preset to true so the test can see that disconnectInstrument clears it at the start.
        b.link.session().directoryRead = true;
        b.shell.calls.clear();

        b.link.disconnectInstrument();
        // The last frame written must carry the connected identifier as its payload; spaced output
        // keeps a mismatch readable.
        QCOMPARE(
            spaced(b.port.written.last()), spaced(hex("80 88 42 00 0C 55 30 32 38 32 30 31 37 31 30 33 30 D3 DD AA")));
        QCOMPARE(b.link.connection().state(), ConnectionState::Disconnecting);
        QCOMPARE(b.shell.calls, QStringList{ QStringLiteral("saveAndDisableButtons") });
        QVERIFY(!b.link.session().directoryRead);

        // The empty reply at 5 ms completes the disconnect.
        b.clock.advance(5);
        QVERIFY(!b.port.isOpen());
        QCOMPARE(b.shell.calls.last(), QStringLiteral("showDisconnectedState"));
        QVERIFY(b.shell.buttons.connectInFront());
        QVERIFY(!b.shell.buttons.enabled(CommandButton::Download));
        QCOMPARE(b.link.connection().state(), ConnectionState::Disconnected);
    }

    void anUnansweredDisconnectDisconnectsSilently()
    {
        Bench b;
        b.answerAs("U02000000001");
        b.connectNow();
        b.silent = true; // the instrument falls silent
        b.link.disconnectInstrument();
        // Three sends of 3000 ms each: the link gives up at 9000 ms and ends as a plain
        // disconnect, so nothing counts as lost.
        b.clock.advance(9000);
        QCOMPARE(b.port.written.size(), 4); // "A", then "B" three times
        QVERIFY(!b.port.isOpen());
        QVERIFY(b.events.lost.isEmpty());
        QCOMPARE(b.shell.calls.last(), QStringLiteral("showDisconnectedState"));
        QCOMPARE(b.link.connection().state(), ConnectionState::Disconnected);
    }

    // Devices that answer but are not instruments of the family: the reply
    // must carry a printable identifier, or the port is closed again.
    void aDeviceThatIsNotAnInstrumentIsRefused_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // A device that echoes its input returns the request itself.
        QTest::newRow("echo of the request") << hex("80 88 41 00 00 49 DD AA");
        QTest::newRow("identifier too short") << buildCommandFrame(Command::Identify, "U0201");
        QTest::newRow("control bytes") << buildCommandFrame(
            Command::Identify, QByteArray("U0201\x01\x02\x03\x04\x05\x06\x07", 12));
        QTest::newRow("blanks only") << buildCommandFrame(Command::Identify, QByteArray(12, ' '));
        QTest::newRow("zeros") << buildCommandFrame(Command::Identify, QByteArray(12, '\0'));
    }
    void aDeviceThatIsNotAnInstrumentIsRefused()
    {
        QFETCH(QByteArray, reply);
        Bench b;
        // Every write gets the same reply after 5 ms, whatever the request was.
        QObject::connect(&b.port, &FakeTransport::frameWritten, &b.port,
            [&b, reply](const QByteArray&) { b.port.receiveAfter(5, reply); });
        b.link.connectInstrument();
        b.clock.advance(1000);
        QCOMPARE(b.link.connection().state(), ConnectionState::Disconnected);
        QVERIFY(!b.port.isOpen());
        QVERIFY(!b.user.connectWindowShown);
        QCOMPARE(b.events.connectOutcomes(), QList<ConnectOutcome>{ ConnectOutcome::NotAnInstrument });
        QCOMPARE(b.events.connects[0].port, QStringLiteral("/dev/ttyUSB0"));
        QVERIFY(b.shell.buttons.connectInFront());
        QVERIFY(b.shell.buttons.enabled(CommandButton::Connect));
        QCOMPARE(b.model.companyName, QStringLiteral("公司名称")); // no model was chosen
    }

    void theUserCancelsTheConnect()
    {
        Bench b; // a silent port: the wait would last 9 s
        b.link.connectInstrument();
        // 1200 ms falls before the first 3000 ms time-out, so only one frame has been sent.
        b.clock.advance(1200);
        b.link.connection().cancelConnect();
        QCOMPARE(b.link.connection().state(), ConnectionState::Disconnected);
        QVERIFY(!b.port.isOpen());
        QVERIFY(!b.user.connectWindowShown);
        QVERIFY(b.shell.buttons.enabled(CommandButton::Connect));
        b.clock.advance(20000);
        QCOMPARE(b.port.written.size(), 1); // no resend after the cancel
        QCOMPARE(b.events.connectOutcomes(), QList<ConnectOutcome>{ ConnectOutcome::Cancelled });
    }

    void aPortLostWhileConnectedDisconnectsAtOnce()
    {
        Bench b;
        b.answerAs("U02000000001");
        b.connectNow();
        // Loss of the device is acted on at once, with no time advanced; the reason is passed
        // through to lost.
        b.port.loseDevice(QStringLiteral("No such device"));
        QCOMPARE(b.link.connection().state(), ConnectionState::Disconnected);
        QCOMPARE(b.shell.calls.last(), QStringLiteral("showDisconnectedState"));
        QVERIFY(!b.shell.buttons.connectedLamp());
        QCOMPARE(b.events.lost, QStringList{ QStringLiteral("No such device") });
        // Connecting again works once the device is back.
        b.connectNow();
        QCOMPARE(b.link.connection().state(), ConnectionState::Connected);
    }

    // Unplugged while the link is idle: no read fails and no request is
    // out, yet the connection ends within two seconds, and the instrument
    // is sent nothing to find out.
    void aDeviceGoneWhileIdleIsNoticedWithoutSending()
    {
        Bench b;
        b.answerAs("U02000000001");
        b.connectNow();
        const qsizetype sent = b.port.written.size();
        b.clock.advance(10000); // a quiet, healthy port stays connected
        QCOMPARE(b.link.connection().state(), ConnectionState::Connected);
        // The device vanishes without a failed read or an error.
        b.port.loseDeviceQuietly();
        // Within 2000 ms the link notices on its own; the unchanged written count shows that no
        // frame was sent to check.
        b.clock.advance(2000);
        QCOMPARE(b.link.connection().state(), ConnectionState::Disconnected);
        QVERIFY(!b.port.isOpen());
        QVERIFY(!b.shell.buttons.connectedLamp());
        QCOMPARE(b.events.lost, QStringList{ QStringLiteral("No such device") });
        QCOMPARE(b.port.written.size(), sent);
    }

    void aPortLostWhileConnectingEndsTheAttempt()
    {
        Bench b; // a silent port: the identify request waits
        b.link.connectInstrument();
        b.clock.advance(100);
        // The loss comes at 100 ms while the identify request is still waiting for its reply.
        b.port.loseDevice(QStringLiteral("No such device"));
        QCOMPARE(b.events.connectOutcomes(), QList<ConnectOutcome>{ ConnectOutcome::PortLost });
        QCOMPARE(b.events.connects[0].reason, QStringLiteral("No such device"));
        QVERIFY(b.events.lost.isEmpty()); // never connected, so nothing was lost
        QVERIFY(!b.user.connectWindowShown);
        QVERIFY(b.shell.buttons.enabled(CommandButton::Connect));
        b.clock.advance(20000);
        // The attempt ended with the loss, so no resend follows.
        QCOMPARE(b.port.written.size(), 1);
    }

    void connectingAgainAfterADisconnect()
    {
        Bench b;
        b.answerAs("U02000000001");
        b.connectNow();
        b.link.disconnectInstrument();
        // 100 ms lets the 5 ms disconnect reply close the port before the next connect.
        b.clock.advance(100);
        b.connectNow();
        QCOMPARE(b.user.portDialogs, 2);
        // Each connect goes through the port dialog and opens the port again.
        QCOMPARE(b.port.openCount, 2);
        QCOMPARE(b.link.connection().state(), ConnectionState::Connected);
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "TestConnection.moc"
