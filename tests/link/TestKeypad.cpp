// The remote keypad: the codes of both panels' buttons, the knob, the
// refresh that follows a key only after the key's own reply, the shutdown
// question, the PC's keys, the picture files of other languages, and the
// simulated instrument's screen following the keys.
#include "SimulatedInstrumentBench.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "data/DemoSet.h"
#include "data/FileLayout.h"
#include "data/ParameterSet.h"
#include "data/Waveform.h"
#include "link/KeypadLayout.h"
#include "link/RemoteKeypad.h"
#include "link/ui/KeypadWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

constexpr const char* ChannelPanelId = "U02820171030"; // an online instrument, class 7
constexpr const char* ArrowPanelId = "U02012080001";   // a portable one, class 3

// A demonstration waveform made for the screen of `identifier`: what the
// simulated instrument serves as its keypad screen.
QByteArray demoWaveform(const QByteArray& identifier)
{
    InstrumentModel ours;
    selectModelForIdentifier(ours, QString::fromLatin1(identifier));
    for (const DemoFile& f : demonstrationSet()) {
        InstrumentModel theirs;
        selectModelForIdentifier(theirs, f.instrumentId);
        if (theirs.screenKind == ours.screenKind && f.name.endsWith(QLatin1String(".WAV")))
            return f.bytes;
    }
    return QByteArray();
}

SimConfig instrument(const char* identifier, SimConfig config = {})
{
    config.identifier = identifier;
    config.keypadScreen = demoWaveform(config.identifier);
    return config;
}

// The key codes of the "R" frames sent (target 1), in order.
QList<int> keyCodes(const SimulatedInstrumentBench& bench)
{
    QList<int> codes;
    for (const QByteArray& f : bench.written)
        if (f.size() == 12 && f.at(Frame::LetterOffset) == Command::Write && f.at(6) == 1)
            codes << static_cast<quint8>(f.at(8));
    return codes;
}

int screenReads(const SimulatedInstrumentBench& bench)
{
    return static_cast<int>(std::count_if(bench.written.begin(), bench.written.end(), [](const QByteArray& f) {
        return f.at(Frame::LetterOffset) == Command::ReadPage && f.size() > 7 && f.at(7) == 0;
    }));
}

} // namespace

class TestKeypad : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        setProgramDir(m_dir.path());
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));
        useShippedLanguage(m_dir.path(), QStringLiteral("eng"));
        QDir(m_dir.path()).mkpath(QStringLiteral("ICON"));
    }

    // Which instruments have a keypad window.
    void panels_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("layout");
        QTest::newRow("class 7") << ChannelPanelId << int(KeypadLayout::ChannelPanel);
        QTest::newRow("class 3") << ArrowPanelId << int(KeypadLayout::ArrowPanel);
        QTest::newRow("class 2") << "U00712080001" << int(KeypadLayout::None);
    }
    void panels()
    {
        QFETCH(QString, identifier);
        QFETCH(int, layout);
        InstrumentModel m;
        selectModelForIdentifier(m, identifier);
        QCOMPARE(int(keypadLayoutOf(m)), layout);
    }

    // A click sends the button's code in a frame of 12 bytes; the same
    // button of the two panels sends different codes.
    void buttonCodes_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("arrow panel F4") << ArrowPanelId << "suibtnF4" << 7;
        QTest::newRow("arrow panel F2") << ArrowPanelId << "suibtnF2" << 8;
        QTest::newRow("arrow panel gate") << ArrowPanelId << "suibtnGate" << 27;
        QTest::newRow("arrow panel up") << ArrowPanelId << "suibtnUp" << 22;
        QTest::newRow("channel panel F4") << ChannelPanelId << "suibtnF4" << 9;
        QTest::newRow("channel panel F2") << ChannelPanelId << "suibtnF2" << 7;
        QTest::newRow("channel panel channel") << ChannelPanelId << "suibtnChannel" << 0;
        QTest::newRow("channel panel enter") << ChannelPanelId << "suibtnEnter" << 26;
    }
    void buttonCodes()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, button);
        QFETCH(int, code);
        SimulatedInstrumentBench bench(instrument(identifier.toLatin1().constData()));
        QVERIFY(bench.connectNow());
        bench.written.clear();
        KeypadWindow window(keypadLayoutOf(bench.link->session().connectedModel), bench.link->keypad(), bench.user,
            QStringLiteral("chs"));
        QVERIFY(window.button(button));
        window.button(button)->click();
        QVERIFY(bench.runUntil([&] { return !bench.link->keypad().busy(); }));
        QCOMPARE(bench.written.size(), 1);
        const QByteArray expected = hex("80 88 52 00 04 00 01 00") + QByteArray(1, char(code));
        QCOMPARE(spaced(bench.written[0]), spaced(buildCommandFrame('R', expected.mid(5))));
        QCOMPARE(bench.instrument->writes().keys, QList<int>{ code });
    }

    // The knob's halves send their codes and turn the picture; four clicks
    // on one half bring it back to where it started.
    void knob_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("turns");
        QTest::newRow("channel panel, left half") << ChannelPanelId << true << 17 << QList<int>{ 3, 2, 1, 0 };
        QTest::newRow("channel panel, right half") << ChannelPanelId << false << 5 << QList<int>{ 1, 2, 3, 0 };
        QTest::newRow("arrow panel, left half") << ArrowPanelId << true << 12 << QList<int>{ 3, 2, 1, 0 };
    }
    void knob()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, left);
        QFETCH(int, code);
        QFETCH(QList<int>, turns);
        SimulatedInstrumentBench bench(instrument(identifier.toLatin1().constData()));
        QVERIFY(bench.connectNow());
        bench.written.clear();
        KeypadWindow window(keypadLayoutOf(bench.link->session().connectedModel), bench.link->keypad(), bench.user,
            QStringLiteral("chs"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* half = window.knobHalf(left ? KeypadKey::KnobLeft : KeypadKey::KnobRight);
        QList<int> seen;
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(half, Qt::LeftButton, {}, QPoint(10, 40));
            seen << window.knobTurns();
            QVERIFY(bench.runUntil([&] { return !bench.link->keypad().busy(); }));
        }
        QCOMPARE(seen, turns);
        QCOMPARE(keyCodes(bench), QList<int>(4, code));
    }

    // With the refresh ticked, the screen is read about a second after a
    // key, and only after that key's reply or, when the reply is late, its
    // response time (the screen then shows whether the key arrived); never
    // after the shutdown key, which asks first and closes the window.
    void refreshAfterKey_data()
    {
        QTest::addColumn<bool>("lateReply");
        QTest::newRow("prompt reply") << false;
        QTest::newRow("late reply") << true;
    }
    void refreshAfterKey()
    {
        QFETCH(bool, lateReply);
        // Request 2 is the key; a late reply comes after the 3-second time-out.
        SimulatedInstrumentBench bench(
            instrument(ArrowPanelId, lateReply ? faultOn(FaultKind::Delay, 2, 2) : SimConfig()));
        QVERIFY(bench.connectNow());
        bench.written.clear();
        QList<ScreenCopyResult> screens;
        QObject::connect(&bench.link->keypad(), &RemoteKeypad::refreshFinished,
            [&screens](const ScreenCopyResult& r) { screens << r; });
        KeypadWindow window(KeypadLayout::ArrowPanel, bench.link->keypad(), bench.user, QStringLiteral("chs"));
        window.refreshAfterKeys->setChecked(true);
        window.button(QStringLiteral("suibtnF1"))->click();
        bench.clock.advance(900);
        QCOMPARE(screenReads(bench), 0);
        QVERIFY(bench.runUntil([&] { return !screens.isEmpty(); }));
        QCOMPARE(screens[0].outcome, ScreenCopyOutcome::Complete);
        // Nothing but the key's frames went before the screen was asked for.
        for (const QByteArray& f : bench.written.mid(0, bench.written.size() - 1))
            if (f.at(Frame::LetterOffset) == Command::ReadPage && f.at(7) == 0)
                break;
            else
                QCOMPARE(f.at(Frame::LetterOffset), Command::Write);

        bench.written.clear();
        window.show();
        window.button(QStringLiteral("suibtnShutdown"))->click();
        bench.clock.advance(5000);
        QCOMPARE(keyCodes(bench), QList<int>{ ShutdownKeyCode });
        QCOMPARE(screenReads(bench), 0);
        QVERIFY(window.isHidden());
        QCOMPARE(bench.user.texts.size(), 1); // the question
    }

    // The PC's own keys: arrows, + and -, Enter.
    void keyboard_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("arrow panel: up") << ArrowPanelId << int(Qt::Key_Up) << 22;
        QTest::newRow("arrow panel: left") << ArrowPanelId << int(Qt::Key_Left) << 12;
        QTest::newRow("arrow panel: +") << ArrowPanelId << int(Qt::Key_Plus) << 17;
        QTest::newRow("arrow panel: -") << ArrowPanelId << int(Qt::Key_Minus) << 14;
        QTest::newRow("channel panel: right turns the knob") << ChannelPanelId << int(Qt::Key_Right) << 5;
        QTest::newRow("channel panel: Enter") << ChannelPanelId << int(Qt::Key_Return) << 26;
        QTest::newRow("channel panel: -") << ChannelPanelId << int(Qt::Key_Minus) << 18;
    }
    void keyboard()
    {
        QFETCH(QString, identifier);
        QFETCH(int, key);
        QFETCH(int, code);
        SimulatedInstrumentBench bench(instrument(identifier.toLatin1().constData()));
        QVERIFY(bench.connectNow());
        bench.written.clear();
        KeypadWindow window(keypadLayoutOf(bench.link->session().connectedModel), bench.link->keypad(), bench.user,
            QStringLiteral("chs"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key(key));
        QVERIFY(bench.runUntil([&] { return !bench.link->keypad().busy(); }));
        QCOMPARE(keyCodes(bench), QList<int>{ code });
    }

    // Other languages take the arrow panel's 14 pictures from ICON/; the
    // missing ones are named and keep their drawn pictures.
    void pictureFiles()
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_dir.filePath(QStringLiteral("ICON/GainAdd.bmp")), "BMP"));
        SimulatedInstrumentBench bench(instrument(ArrowPanelId));
        RemoteKeypad& keypad = bench.link->keypad();
        KeypadWindow english(KeypadLayout::ArrowPanel, keypad, bench.user, QStringLiteral("eng"));
        QCOMPARE(english.button(QStringLiteral("suibtnGainAdd"))->iconSize(), QSize(40, 30));
        QCOMPARE(english.missingPictures().size(), 13);
        QVERIFY(!english.missingPictures().contains(QStringLiteral("ICON/GainAdd.bmp")));
        KeypadWindow chinese(KeypadLayout::ArrowPanel, keypad, bench.user, QStringLiteral("chs"));
        QVERIFY(chinese.missingPictures().isEmpty());
        QCOMPARE(chinese.button(QStringLiteral("suibtnGainAdd"))->iconSize(), QSize(44, 44));
        KeypadWindow channel(KeypadLayout::ChannelPanel, keypad, bench.user, QStringLiteral("eng"));
        QVERIFY(channel.missingPictures().isEmpty());
    }

    // The simulated instrument's screen follows the keys: gain up raises
    // the gain shown and the echoes, the gate key moves gate A.
    void instrumentScreenFollowsKeys()
    {
        SimulatedInstrumentBench bench(instrument(ArrowPanelId));
        QVERIFY(bench.connectNow());
        RemoteKeypad& keypad = bench.link->keypad();
        QList<QByteArray> screens;
        QObject::connect(&keypad, &RemoteKeypad::refreshFinished, [&screens](const ScreenCopyResult& r) {
            if (r.outcome == ScreenCopyOutcome::Complete)
                screens << r.pixels;
        });
        auto readScreen = [&] {
            const qsizetype before = screens.size();
            keypad.refresh();
            return bench.runUntil([&] { return screens.size() > before; });
        };
        QVERIFY(readScreen());
        QVERIFY(keypad.pressKey(17)); // gain up
        QVERIFY(keypad.pressKey(17)); // waits its turn
        QVERIFY(keypad.pressKey(27)); // gate
        QVERIFY(bench.runUntil([&] { return !keypad.busy(); }));
        QVERIFY(readScreen());
        const InstrumentModel& m = bench.link->session().connectedModel;
        const auto settings = [&](const QByteArray& s) {
            return decodeParameterBlock(QByteArrayView(s).sliced(parameterBlockOffset(m), ParameterBlockSize));
        };
        const auto echoes = [&](const QByteArray& s) {
            const TraceSampleList t = decodeTrace(s, TraceOffset(m), m.tracePoints);
            return std::accumulate(t.begin(), t.end(), 0LL);
        };
        QCOMPARE(settings(screens[1]).gain, settings(screens[0]).gain + 4.0);
        QVERIFY(settings(screens[1]).gateAStart > settings(screens[0]).gateAStart);
        QVERIFY(echoes(screens[1]) > echoes(screens[0]));
        QCOMPARE(bench.instrument->writes().keys, (QList<int>{ 17, 17, 27 }));
    }

    // One click, one key press. With a fifth of the acknowledgements lost,
    // damaged, refused, late, repeated or in pieces, every click sends its
    // key once and never again (the instrument cannot tell a resend from a
    // second press: gain up twice from one click); a key not confirmed is
    // reported so, and the keypad goes on with the next click.
    void oneClickOneKeyPress()
    {
        SimConfig faults = faultOn(FaultKind::Silent, 2, 0, 0.2);
        faults.faults = { FaultRule{ std::nullopt, 0.2 } };
        faults.faultLetters = "R";
        faults.seed = 7;
        SimulatedInstrumentBench bench(instrument(ArrowPanelId, faults));
        QVERIFY(bench.connectNow());
        bench.written.clear();
        RemoteKeypad& keypad = bench.link->keypad();
        int confirmed = 0;
        int unconfirmed = 0;
        QObject::connect(&keypad, &RemoteKeypad::keyFinished,
            [&](int, bool acknowledged) { ++(acknowledged ? confirmed : unconfirmed); });
        constexpr int Clicks = 20;
        for (int i = 0; i < Clicks; ++i) {
            QVERIFY(bench.runUntil([&] { return keypad.pressKey(17); }, 20000));
            QVERIFY(bench.runUntil([&] { return !keypad.busy(); }));
        }
        QCOMPARE(keyCodes(bench), QList<int>(Clicks, 17));
        QCOMPARE(confirmed + unconfirmed, Clicks);
        QVERIFY(unconfirmed > 0);
        QVERIFY(bench.instrument->writes().keys.size() <= Clicks);
    }

    // Download and Disconnect pressed while a key press, and then a curve
    // refresh, is out: each is refused and said so, the key and the refresh
    // end as they would have, and the keypad stays usable; once the link is
    // free both go through.
    void otherCommandsWaitForTheKeypad()
    {
        SimulatedInstrumentBench bench(instrument(ArrowPanelId));
        ScriptedDownload files;
        bench.link->setDownloadPrompts(&files);
        bench.link->setDownloadSink(&files);
        QVERIFY(bench.connectNow());
        RemoteKeypad& keypad = bench.link->keypad();
        QSignalSpy refused(&bench.link->protocol(), &LinkProtocol::requestRefused);
        QList<DownloadOutcome> downloads;
        QObject::connect(&bench.link->download(), &Download::finished,
            [&downloads](const DownloadResult& r) { downloads << r.outcome; });
        QList<bool> keys;
        QObject::connect(&keypad, &RemoteKeypad::keyFinished, [&keys](int, bool ok) { keys << ok; });
        QList<ScreenCopyOutcome> screens;
        QObject::connect(
            &keypad, &RemoteKeypad::refreshFinished, [&screens](const ScreenCopyResult& r) { screens << r.outcome; });

        QVERIFY(keypad.pressKey(17));
        bench.link->startDownload();
        QVERIFY(!bench.link->connection().disconnectInstrument());
        QCOMPARE(refused.count(), 2);
        QCOMPARE(downloads, QList<DownloadOutcome>{ DownloadOutcome::LinkBusy });
        QCOMPARE(bench.link->connection().state(), ConnectionState::Connected);
        QVERIFY(bench.runUntil([&] { return !keypad.busy(); }));
        QCOMPARE(keys, QList<bool>{ true });

        keypad.refresh();
        bench.link->startDownload();
        QVERIFY(!bench.link->connection().disconnectInstrument());
        QCOMPARE(refused.count(), 4);
        QVERIFY(bench.runUntil([&] { return !screens.isEmpty(); }));
        QCOMPARE(screens, QList<ScreenCopyOutcome>{ ScreenCopyOutcome::Complete });
        QVERIFY(keypad.pressKey(14));
        QVERIFY(bench.runUntil([&] { return !keypad.busy(); }));
        QCOMPARE(keys, (QList<bool>{ true, true }));
        QCOMPARE(bench.instrument->writes().keys, (QList<int>{ 17, 14 }));

        // The instrument holds no files: the download reads the directory
        // and ends at the empty list.
        bench.link->startDownload();
        QVERIFY(bench.runUntil([&] { return downloads.size() == 3; }));
        QCOMPARE(downloads.last(), DownloadOutcome::NotStarted);
        QVERIFY(bench.link->session().directoryRead);
        QVERIFY(bench.link->connection().disconnectInstrument());
        QVERIFY(bench.runUntil([&] { return bench.link->connection().state() == ConnectionState::Disconnected; }));
    }

    // A key never pushes another exchange aside.
    void keyRefusedWhileOtherwiseBusy()
    {
        SimulatedInstrumentBench bench(instrument(ArrowPanelId));
        QVERIFY(bench.connectNow());
        bench.written.clear();
        QVERIFY(bench.link->screenCopy().start());
        QVERIFY(!bench.link->keypad().pressKey(17));
        QCOMPARE(keyCodes(bench), QList<int>{});
    }
};

QTEST_MAIN(TestKeypad)
#include "TestKeypad.moc"
