// The link protocol against an in-memory port and a virtual clock: which
// replies are taken, which are refused and sent for again, the RETIME count
// of tries read at every time-out, chunks while idle, and the lamps.
#include "LinkFixtures.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "link/FakeTransport.h"
#include "link/Frame.h"
#include "link/LinkProtocol.h"
#include "link/VirtualClock.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

struct Bench {
    VirtualClock clock;
    FakeTransport port{ clock };
    RecordingShell shell;
    LinkProtocol link{ port, clock, shell };
    RecordingExchange exchange;

    Bench() { port.openPort(); }
    void sendPageRequest() { link.sendFrame(Command::ReadPage, hex("02 00 00"), exchange); }
};

// A reply frame with a right checksum around `letter` and `payload`.
QByteArray reply(char letter, const QByteArray& payload)
{
    return buildCommandFrame(letter, payload);
}

QByteArray withWrongSum(QByteArray frame)
{
    frame[frame.size() - 3] = static_cast<char>(frame[frame.size() - 3] + 1);
    return frame;
}

} // namespace

class TestLinkProtocol : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    void setRetime(const char* value)
    {
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QLatin1String(value));
    }

private Q_SLOTS:
    void init()
    {
        setProgramDir(m_dir.path());
        setRetime("3");
    }

    void replyChecks_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QString>("outcome");

        const QByteArray page0 = reply('Q', hex("02 00 05"));
        QTest::newRow("good reply") << page0 << "handed over";
        QTest::newRow("wrong checksum") << withWrongSum(page0) << "sent again";
        QTest::newRow("error bit (0xD1) with a right checksum") << reply(char(0xD1), hex("02 00 05")) << "sent again";
        QTest::newRow("another command's letter") << reply('R', QByteArray()) << "sent again";
        // The start of a frame without its length: the rest is awaited.
        QTest::newRow("3-byte start of a reply") << hex("80 88 51") << "dropped";
        QTest::newRow("3-byte start of another letter") << hex("80 88 52") << "dropped";
        QTest::newRow("two bytes: no letter") << hex("80 88") << "dropped";
        QTest::newRow("half a reply") << reply('Q', hex("02 00 05")).left(6) << "dropped";
        // Without the start bytes the length cannot be read: judged as it came.
        QTest::newRow("no start bytes") << hex("00 00 51 00 03 02 00 05 DB DD AA") << "sent again";
        QTest::newRow("noise before a reply") << hex("13 37 00") + page0 << "handed over after the noise";
        QTest::newRow("zero letter") << hex("80 88 00 00 00 08 DD AA") << "dropped";
        QTest::newRow("1100 bytes fit the work area") << reply('Q', QByteArray(1092, '\x33')) << "handed over";
        QTest::newRow("1101 bytes do not") << reply('Q', QByteArray(1093, '\x33')) << "sent again";
    }
    void replyChecks()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(QString, outcome);
        Bench b;
        QSignalSpy retries(&b.link, &LinkProtocol::retrying);
        b.sendPageRequest();
        b.clock.advance(10);
        b.port.receive(chunk);
        b.clock.advance(200); // past the silence rule, well before the time-out

        if (outcome == QLatin1String("handed over after the noise")) {
            QCOMPARE(b.exchange.replies, QList<QByteArray>{ chunk.mid(3) });
            QCOMPARE(b.port.written.size(), 1);
        } else if (outcome == QLatin1String("handed over")) {
            QCOMPARE(b.exchange.replies, QList<QByteArray>{ chunk });
            QCOMPARE(b.link.state(), LinkState::Idle);
            QCOMPARE(b.link.expectedReply(), 0);
            QCOMPARE(b.port.written.size(), 1);
        } else if (outcome == QLatin1String("sent again")) {
            QVERIFY(b.exchange.replies.isEmpty());
            QCOMPARE(b.port.written.size(), 2);
            QCOMPARE(b.port.written[1], b.port.written[0]); // unchanged, sum and all
            QCOMPARE(b.link.retryCount(), 1);
            QCOMPARE(retries.takeFirst().value(0).toInt(), 1);
        } else {
            QVERIFY(b.exchange.replies.isEmpty());
            QCOMPARE(b.port.written.size(), 1);
            QCOMPARE(b.link.state(), LinkState::AwaitingReply);
            // The time-out still counts from the send, not from the stray bytes.
            b.clock.advance(3000 - 210 - 1);
            QCOMPARE(b.port.written.size(), 1);
            b.clock.advance(1);
            QCOMPARE(b.port.written.size(), 2);
        }
    }

    void triesBySetting_data()
    {
        QTest::addColumn<QByteArray>("retime");
        QTest::addColumn<int>("sends");
        QTest::addColumn<int>("givenUpAtMs");
        QTest::newRow("0: no resend") << QByteArray("0") << 1 << 3000;
        QTest::newRow("1: no resend") << QByteArray("1") << 1 << 3000;
        QTest::newRow("3: the default") << QByteArray("3") << 3 << 9000;
        QTest::newRow("5") << QByteArray("5") << 5 << 15000;
        QTest::newRow("above 99") << QByteArray("120") << 120 << 360000;
        QTest::newRow("a typo gives the default") << QByteArray("3x") << 3 << 9000;
    }
    void triesBySetting()
    {
        QFETCH(QByteArray, retime);
        QFETCH(int, sends);
        QFETCH(int, givenUpAtMs);
        setRetime(retime.constData());
        Bench b;
        b.sendPageRequest();
        b.clock.advance(givenUpAtMs - 1);
        QCOMPARE(b.exchange.giveUps, 0);
        b.clock.advance(1);
        QCOMPARE(b.exchange.giveUps, 1);
        QCOMPARE(b.port.written.size(), sends);
        QCOMPARE(b.link.state(), LinkState::Idle);
        b.clock.advance(60000);
        QCOMPARE(b.port.written.size(), sends);
        QCOMPARE(b.exchange.giveUps, 1);
    }

    void settingIsReadAtEveryTimeOut()
    {
        setRetime("5");
        Bench b;
        b.sendPageRequest();
        b.clock.advance(3000);
        QCOMPARE(b.port.written.size(), 2);
        setRetime("2"); // changed by hand while the program runs
        b.clock.advance(3000);
        QCOMPARE(b.exchange.giveUps, 1);
        QCOMPARE(b.port.written.size(), 2);
    }

    void afterThreeRejectionsADamagedReplyIsTaken()
    {
        setRetime("5");
        Bench b;
        b.sendPageRequest();
        const QByteArray damaged = withWrongSum(reply('Q', hex("02 00 05")));
        for (int i = 0; i < 3; ++i) {
            b.port.receive(damaged);
            b.clock.advance(150);
        }
        QCOMPARE(b.link.retryCount(), 3);
        QVERIFY(b.exchange.replies.isEmpty());
        b.port.receive(damaged);
        b.clock.advance(150);
        QCOMPARE(b.exchange.replies, QList<QByteArray>{ damaged });
        QCOMPARE(b.port.written.size(), 4);
    }

    void aRefusalIsNeverTakenAsTheAnswer()
    {
        // Past the checked tries the instrument's refusal still cannot answer
        // the request; it counts as another failed try.
        setRetime("5");
        Bench b;
        b.sendPageRequest();
        for (int i = 0; i < 5; ++i) {
            b.port.receive(reply(char(0xD1), hex("02 00 05")));
            b.clock.advance(150);
        }
        QVERIFY(b.exchange.replies.isEmpty());
        QCOMPARE(b.exchange.giveUps, 1);
        QCOMPARE(b.port.written.size(), 5);
    }

    void chunksWhileIdleOnlyBlinkTheLamp()
    {
        Bench b;
        b.port.receive(reply('Q', hex("02 00 05")));
        QVERIFY(b.link.receiveLampLit());
        QVERIFY(b.port.written.isEmpty());
        QVERIFY(b.exchange.replies.isEmpty());
        b.clock.advance(100);
        QVERIFY(!b.link.receiveLampLit());
        b.clock.advance(10000);
        QCOMPARE(b.exchange.giveUps, 0);
    }

    void lampsLightForOneHundredMs()
    {
        Bench b;
        QList<bool> transmit;
        connect(&b.link, &LinkProtocol::transmitLampChanged, this, [&](bool lit) { transmit << lit; });
        b.sendPageRequest();
        b.clock.advance(60);
        b.link.sendFrame(Command::ReadPage, hex("02 00 01"), b.exchange); // does not make it last longer
        b.clock.advance(40);
        QCOMPARE(transmit, (QList<bool>{ true, false }));
        // Page requests inside a file are sent without the lamp.
        b.link.sendFrame(Command::ReadPage, hex("02 00 02"), b.exchange, false);
        QVERIFY(!b.link.transmitLampLit());
        // A resend always blinks.
        b.clock.advance(3000);
        QVERIFY(b.link.transmitLampLit());
    }

    void aReplyInPiecesIsJudgedWhole_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("pauseMs");
        const int length = static_cast<int>(reply('Q', QByteArray(600, '\x21')).size());
        QTest::newRow("after the start bytes") << 2 << 150;
        QTest::newRow("inside the header") << 4 << 150;
        QTest::newRow("in the middle") << length / 2 << 150;
        QTest::newRow("before the end bytes") << length - 2 << 150;
        QTest::newRow("in the middle, a long pause") << length / 2 << 2500;
    }
    void aReplyInPiecesIsJudgedWhole()
    {
        QFETCH(int, cut);
        QFETCH(int, pauseMs);
        Bench b;
        const QByteArray whole = reply('Q', QByteArray(600, '\x21'));
        b.sendPageRequest();
        b.port.receiveAfter(10, whole.left(cut));
        b.port.receiveAfter(10 + pauseMs, whole.mid(cut));
        b.clock.advance(10 + pauseMs + 200);
        QCOMPARE(b.exchange.replies, QList<QByteArray>{ whole });
        QCOMPARE(b.port.written.size(), 1); // no try spent
        QCOMPARE(b.link.state(), LinkState::Idle);
    }

    void aPieceThatNeverCompletesIsJudgedAtTheTimeOut()
    {
        // An instrument whose length field claims more than it sends: its
        // reply is judged as it stands when the response time runs out.
        Bench b;
        QByteArray frame = reply('Q', hex("02 00 05"));
        frame[Frame::LengthOffset + 1] = 9; // says 9 payload bytes, sends 3
        frame[frame.size() - 3] = static_cast<char>(frameSum(frame, static_cast<int>(frame.size()) - 3));
        b.sendPageRequest();
        b.port.receiveAfter(10, frame);
        b.clock.advance(2999);
        QVERIFY(b.exchange.replies.isEmpty());
        b.clock.advance(1);
        QCOMPARE(b.exchange.replies, QList<QByteArray>{ frame });
        QCOMPARE(b.port.written.size(), 1);
    }

    void twoRepliesInOneChunkAreJudgedOneByOne()
    {
        // The tail of a late reply and the next one arrive together: the
        // first answers the request, the second finds the link idle.
        Bench b;
        const QByteArray first = reply('Q', hex("02 00 05"));
        const QByteArray second = reply('Q', hex("02 00 06"));
        b.sendPageRequest();
        b.port.receiveAfter(10, first.left(4));
        b.port.receiveAfter(200, first.mid(4) + second);
        b.clock.advance(400);
        QCOMPARE(b.exchange.replies, QList<QByteArray>{ first });
        QCOMPARE(b.link.state(), LinkState::Idle);
    }

    void aReplyToAnotherRequestIsDroppedAndTheWaitGoesOn()
    {
        Bench b;
        b.exchange.answers = [](const QByteArray& r) { return r.size() > 7 && r[7] == 2; };
        b.link.sendFrame(Command::ReadPage, hex("02 00 02"), b.exchange);
        b.port.receiveAfter(10, reply('Q', hex("02 00 01") + QByteArray(20, 'x'))); // the page before, again
        b.port.receiveAfter(500, reply('Q', hex("02 00 02") + QByteArray(20, 'y')));
        b.clock.advance(1000);
        QCOMPARE(b.exchange.replies.size(), 1);
        QCOMPARE(b.exchange.replies[0].mid(8, 20), QByteArray(20, 'y'));
        QCOMPARE(b.port.written.size(), 1);
    }

    // One gate for every sender: a request of another exchange while one is
    // out, or while an exchange holds the link between its requests, is
    // refused and said so; the request out is never pushed aside.
    void anotherExchangeIsRefusedNeverReplaced()
    {
        Bench b;
        RecordingExchange other;
        QSignalSpy refused(&b.link, &LinkProtocol::requestRefused);
        b.sendPageRequest();
        QVERIFY(!b.link.sendFrame(Command::Write, hex("00 01 00 07"), other));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(b.port.written.size(), 1);
        b.port.receive(reply('Q', hex("02 00 05")));
        QCOMPARE(b.exchange.replies.size(), 1);
        QCOMPARE(b.link.state(), LinkState::Idle);

        QVERIFY(b.link.hold(b.exchange));
        QVERIFY(!b.link.sendFrame(Command::Write, hex("00 01 00 07"), other));
        QVERIFY(!b.link.hold(other));
        QCOMPARE(refused.count(), 3);
        b.sendPageRequest(); // the holder itself goes on
        QCOMPARE(b.port.written.size(), 2);
        b.port.receive(reply('Q', hex("02 00 05")));
        b.link.release(b.exchange);
        QVERIFY(b.link.sendFrame(Command::Write, hex("00 01 00 07"), other));
        QVERIFY(other.giveUps == 0 && b.exchange.giveUps == 0);
    }

    // A reply complete sooner after the request than the request's and the
    // reply's bytes take on the line cannot answer it. 11 + 11 bytes at
    // 38400 baud take 5.7 ms: a reply at 3 ms is dropped for an exchange
    // that asks so, taken at 6 ms.
    void aReplyBeforeTheRequestCouldHaveArrivedIsEarly()
    {
        Bench b;
        b.port.setLineRate(38400);
        RecordingExchange exchange;
        struct Early : RecordingExchange {
            int dropped = 0;
            EarlyReply earlyReply() const override { return EarlyReply::Drop; }
            void earlyReplyDropped() override { ++dropped; }
        } careful;
        b.link.sendFrame(Command::ReadPage, hex("02 00 05"), careful);
        b.port.receiveAfter(3, reply('Q', hex("02 00 05")));
        b.port.receiveAfter(6, reply('Q', hex("02 00 05")));
        b.clock.advance(10);
        QCOMPARE(careful.dropped, 1);
        QCOMPARE(careful.replies.size(), 1);
        // By default the reply is taken, whenever it comes.
        b.link.sendFrame(Command::ReadPage, hex("02 00 05"), exchange);
        b.port.receiveAfter(1, reply('Q', hex("02 00 05")));
        b.clock.advance(10);
        QCOMPARE(exchange.replies.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLinkProtocol)
#include "TestLinkProtocol.moc"
