// The link against tavrine-sim over a pseudo-terminal: connect, identify and
// disconnect, a port that never answers, and the simulator's faults. The
// simulator writes without pacing except where pacing is the point.
#include "LinkRig.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "link/Comm.h"
#include "link/Frame.h"
#include "link/InstrumentLink.h"
#include "link/LinkFixtures.h"
#include "link/SerialPortList.h"
#include "link/SimulatorPorts.h"
#include "link/SystemClock.h"
#include "link/UploadImage.h"
#include "link/VirtualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

class TestLinkEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        setProgramDir(m_dir.path());
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));
    }

    void connectIdentifyAndDisconnect()
    {
        auto sim
            = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--id"), QStringLiteral("U02820171030") });
        QVERIFY(!sim->portPath().isEmpty());
        LinkRig rig(sim->portPath());

        rig.link->connectInstrument();
        QVERIFY(rig.waitFor(ConnectionState::Connected));
        QCOMPARE(rig.link->session().instrumentId, QStringLiteral("U02820171030"));
        QCOMPARE(rig.model.designation, QStringLiteral("LQA900"));
        QCOMPARE(rig.events->connectOutcomes(), QList<ConnectOutcome>{ ConnectOutcome::Connected });
        QCOMPARE(rig.events->connects[0].port, sim->portPath());
        QVERIFY(rig.shell.thresholdMenuVisible);
        QCOMPARE(sim->received(QLatin1Char('A')), QStringList{ QString() });

        rig.link->disconnectInstrument();
        QVERIFY(rig.waitFor(ConnectionState::Disconnected));
        QVERIFY(!rig.comm.isOpen());
        QCOMPARE(
            sim->received(QLatin1Char('B')), QStringList{ QString::fromLatin1(QByteArray("U02820171030").toHex()) });
        QCOMPARE(rig.events->connects.size(), 1);
        QVERIFY(rig.events->lost.isEmpty());
    }

    void aPacedReplyIsOneReply()
    {
        // At 38400 baud the reply trickles in over 5 ms in several reads; it
        // must still be taken whole, at the first try.
        auto sim = StartSimulator({});
        LinkRig rig(sim->portPath());
        rig.link->connectInstrument();
        QVERIFY(rig.waitFor(ConnectionState::Connected));
        QCOMPARE(sim->received(QLatin1Char('A')).size(), 1);
        QCOMPARE(rig.link->session().instrumentId, QStringLiteral("U02012080001"));
    }

    void aSilentPortGivesUpAfterThreeTimeOuts()
    {
        auto sim
            = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--fault"), QStringLiteral("silent:1") });
        VirtualClock linkClock;
        LinkRig rig(sim->portPath(), &linkClock);
        rig.link->connectInstrument();
        for (int sent = 1; sent <= 3; ++sent) {
            QVERIFY(QTest::qWaitFor([&] { return sim->received(QLatin1Char('A')).size() == sent; }, E2eWaitMs));
            QVERIFY(rig.events->connects.isEmpty());
            linkClock.advance(LinkProtocol::ResponseTimeoutMs);
        }
        QCOMPARE(rig.events->connectOutcomes(), QList<ConnectOutcome>{ ConnectOutcome::NoAnswer });
        QVERIFY(!rig.comm.isOpen());
        QCOMPARE(rig.state(), ConnectionState::Disconnected);
        QVERIFY(rig.shell.buttons.enabled(CommandButton::Connect));
    }

    void faults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("connects");
        // Every reply spoiled the same way: three tries, then message 32.
        QTest::newRow("wrong checksum") << "checksum:1" << 3 << false;
        QTest::newRow("error bit") << "error:1" << 3 << false;
        QTest::newRow("another letter") << "letter:1" << 3 << false;
        // A pause well beyond the silence rule, so that a busy machine still
        // sees two chunks: the pieces are joined, no try is spent.
        QTest::newRow("split by a pause") << "split:1 --split-pause 400" << 1 << true;
        // Only the first reply spoiled: the second try connects.
        QTest::newRow("one wrong checksum") << "checksum:1 --fault-until 1" << 2 << true;
        QTest::newRow("one refusal") << "error:1 --fault-until 1" << 2 << true;
        // A pause longer than the response time: the first piece is judged
        // at the time-out and refused; the rest arrives together with the
        // answer to the resend, which is found behind it and taken.
        QTest::newRow("split by a pause past the time-out")
            << "split:1 --fault-until 1 --split-pause 3400" << 2 << true;
    }
    void faults()
    {
        QFETCH(QString, fault);
        QFETCH(int, requests);
        QFETCH(bool, connects);
        auto sim = StartSimulator(
            QStringList{ QStringLiteral("--no-pacing"), QStringLiteral("--fault") } + fault.split(QLatin1Char(' ')));
        LinkRig rig(sim->portPath());
        rig.link->connectInstrument();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return rig.state() == ConnectionState::Connected
                    || rig.events->connectOutcomes().value(0, ConnectOutcome::Connected) != ConnectOutcome::Connected;
            },
            E2eWaitMs));
        QCOMPARE(rig.state() == ConnectionState::Connected, connects);
        QCOMPARE(
            rig.events->connectOutcomes().value(0), connects ? ConnectOutcome::Connected : ConnectOutcome::NoAnswer);
        QCOMPARE(sim->received(QLatin1Char('A')).size(), requests);
    }

    void aLateReplyAnswersTheResend()
    {
        // The reply comes after the time-out: the request has been sent again
        // by then, and the late reply is taken as the answer; the second
        // reply finds the link idle and is dropped.
        auto sim = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--fault"), QStringLiteral("delay:1"),
            QStringLiteral("--delay"), QStringLiteral("300") });
        VirtualClock linkClock;
        LinkRig rig(sim->portPath(), &linkClock);
        rig.link->connectInstrument();
        linkClock.advance(LinkProtocol::ResponseTimeoutMs);
        QVERIFY(rig.waitFor(ConnectionState::Identified));
        linkClock.advance(Connection::ShowIdentifiedMs);
        QCOMPARE(rig.state(), ConnectionState::Connected);
        QTest::qWait(400);
        QCOMPARE(sim->received(QLatin1Char('A')).size(), 2);
        QCOMPARE(rig.link->protocol().state(), LinkState::Idle);
        QCOMPARE(rig.events->connectOutcomes(), QList<ConnectOutcome>{ ConnectOutcome::Connected });
    }

    void writesAreAcknowledgedAndLogged()
    {
        auto sim = StartSimulator({ QStringLiteral("--no-pacing") });
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        RecordingExchange key;
        rig.link->protocol().sendFrame(Command::Write, hex("00 01 00 07"), key);
        QVERIFY(QTest::qWaitFor([&] { return !key.replies.isEmpty(); }, E2eWaitMs));
        QCOMPARE(key.replies[0].at(Frame::LetterOffset), Command::Write);
        QCOMPARE(sim->received(QLatin1Char('R')), QStringList{ QStringLiteral("00010007") });
    }

    // The instrument goes away while the link is idle (here the other end
    // of the pseudo-terminal closes): the connection ends within two
    // seconds, without a command to find out, and says so.
    void anInstrumentGoneWhileIdleIsNoticed()
    {
        auto sim = StartSimulator({ QStringLiteral("--no-pacing") });
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        sim->stop();
        QVERIFY(rig.waitFor(ConnectionState::Disconnected, 2000));
        QVERIFY(!rig.comm.isOpen());
        QCOMPARE(rig.events->lost.size(), 1);
        QVERIFY(!rig.shell.buttons.connectedLamp());
    }

    // A firmware image written through the real port onto the paced
    // simulator: the early rule and the count hold on a real line.
    void anUploadArrivesWhole()
    {
        QTemporaryDir written;
        auto sim = StartSimulator({ QStringLiteral("--upload-dir"), written.path() });
        LinkRig rig(sim->portPath());
        rig.comm.setLineRate(Comm::BaudRate);
        QVERIFY(rig.connectNow());
        QByteArray file(5000, '\0');
        for (int i = 0; i < file.size(); ++i)
            file[i] = static_cast<char>(i * 13 + 1);
        file[file.size() - 7] = 0; // trailer: start address 0
        file[file.size() - 6] = 0;
        file[file.size() - 5] = 0;
        UploadImage::Refusal refusal;
        const UploadImage image = UploadImage::firmware(file, &refusal);
        std::optional<UploadResult> result;
        QObject::connect(&rig.link->upload(), &Upload::finished, [&result](const UploadResult& r) { result = r; });
        QVERIFY(rig.link->upload().start(image));
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
        QCOMPARE(result->outcome, UploadOutcome::Complete);
        QFile stored(QDir(written.path()).filePath(QStringLiteral("firmware.bin")));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), image.paddedBytes());
    }

    void theSimulatorShowsUpInThePortList()
    {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QString port;
        {
            SimulatorProcess sim({ QStringLiteral("--no-pacing") });
            sim.setAnnounce(true);
            QString error;
            QVERIFY2(sim.start(&error), qPrintable(error));
            port = sim.portPath();
            QVERIFY(allPortCandidates().contains(port));
            SystemClock clock;
            Comm comm(clock);
            const QList<PortProbe> probes = probePorts(comm, { port });
            QCOMPARE(probes.size(), 1);
            QVERIFY(probes[0].openable);
        }
        QVERIFY(!SimulatorPorts::running().contains(port));
        qputenv("XDG_RUNTIME_DIR", saved);
    }
};

QTEST_GUILESS_MAIN(TestLinkEndToEnd)
#include "TestLinkEndToEnd.moc"
