// The main window's words for the link's outcomes: which message box each
// ending of a connect or a download gets, and what the status bar shows
// while the link works.
#include "app/LinkReport.h"
#include "app/MainWindow.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "link/FakeTransport.h"
#include "link/InstrumentLink.h"
#include "link/LinkFixtures.h"
#include "link/VirtualClock.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Members are built in declaration order, so clock, port, model, window and user all exist before
// link takes references to them, and link exists before report; moving a member below one that
// uses it would hand over an unbuilt object.
struct Bench {
    VirtualClock clock;
    FakeTransport port{ clock };
    InstrumentModel model;
    MainWindow window;
    ScriptedUser user;
    InstrumentLink link{ port, clock, model, window, user };
    LinkReport report{ link, window };

    // The company name set here is what panel 2 falls back to after a disconnect, and the window
    // sends its message boxes to user, whose messages, texts and captions lists every test reads.
    Bench()
    {
        model.companyName = QStringLiteral("公司名称");
        window.setInteraction(&user);
    }
    // Members are destroyed in reverse order, so user goes before window; clearing the window's
    // interaction first keeps the window from pointing at a destroyed user.
    ~Bench() { window.setInteraction(nullptr); }
    QString panel(int i) const { return window.statusPanelText(i); }
};

} // namespace

class TestLinkReport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before all tests: the program folder becomes m_dir and the English language is
        // set up there, so every MessageTable comparison below compares against the same words the
        // report uses.
        setProgramDir(m_dir.path());
        useShippedLanguage(m_dir.path(), QStringLiteral("eng"));
    }

    void connectOutcomes_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QList<Msg>>("messages");
        QTest::addColumn<QString>("textHas"); // a composed text must hold this
        // Only an unanswered connect gets a fixed table message; the next two rows expect one
        // composed text naming the port or the system's error, and a cancel shows nothing at all.
        QTest::newRow("no answer") << int(ConnectOutcome::NoAnswer) << QList<Msg>{ Msg::InstrumentNotResponding }
                                   << QString();
        QTest::newRow("not an instrument")
            << int(ConnectOutcome::NotAnInstrument) << QList<Msg>{} << QStringLiteral("/dev/ttyUSB3");
        QTest::newRow("port lost") << int(ConnectOutcome::PortLost) << QList<Msg>{}
                                   << QStringLiteral("Input/output error");
        QTest::newRow("cancelled") << int(ConnectOutcome::Cancelled) << QList<Msg>{} << QString();
    }
    void connectOutcomes()
    {
        QFETCH(int, outcome);
        QFETCH(QList<Msg>, messages);
        QFETCH(QString, textHas);
        Bench b;
        // Every row sends the same port and error string with an empty identifier, so the
        // not-an-instrument row is recognised by the port name and the port-lost row by the error
        // text.
        Q_EMIT b.link.connection().connectFinished(ConnectResult{ static_cast<ConnectOutcome>(outcome),
            QStringLiteral("/dev/ttyUSB3"), {}, QStringLiteral("Input/output error") });
        QCOMPARE(b.user.messages, messages);
        // An empty textHas means no composed text may appear, not merely any text.
        QCOMPARE(b.user.texts.size(), textHas.isEmpty() ? 0 : 1);
        if (!textHas.isEmpty())
            QVERIFY2(b.user.texts[0].contains(textHas), qPrintable(b.user.texts[0]));
        // Whichever box a failed connect shows, its caption is the communication-error one; for
        // rows with no box the loop runs zero times.
        for (Msg caption : b.user.captions)
            QCOMPARE(caption, Msg::CommunicationErrorCaption);
    }

    void theStatusBarFollowsTheConnection()
    {
        Bench b;
        Q_EMIT b.link.connection().connectFinished(ConnectResult{
            ConnectOutcome::Connected, QStringLiteral("/dev/ttyUSB0"), QStringLiteral("U02000000001"), {} });
        // After a connect, panel 0 is the port followed by the connected suffix, panel 1 is
        // cleared and panel 2 is the identifier behind its prefix.
        QCOMPARE(b.panel(0), QStringLiteral("/dev/ttyUSB0") + MessageTable(Msg::ConnectedSuffix));
        QCOMPARE(b.panel(1), QString());
        QCOMPARE(b.panel(2), MessageTable(Msg::InstrumentIdPrefix) + QStringLiteral("U02000000001"));
        QVERIFY(b.user.messages.isEmpty());

        Q_EMIT b.link.connection().stateChanged(ConnectionState::Disconnecting);
        QCOMPARE(b.panel(1), MessageTable(Msg::Disconnecting));
        Q_EMIT b.link.connection().stateChanged(ConnectionState::Disconnected);
        // Disconnected resets all three panels: panel 0 to the not-connected text, panel 1 to
        // empty and panel 2 back to the company name set in Bench.
        QCOMPARE(b.panel(0), MessageTable(Msg::NotConnected));
        QCOMPARE(b.panel(1), QString());
        QCOMPARE(b.panel(2), QStringLiteral("公司名称"));

        // A connection that ends because the port went away is said so.
        Q_EMIT b.link.connection().connectionLost(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("No such device"));
        QCOMPARE(b.user.texts.size(), 1);
        QVERIFY(b.user.texts[0].contains(QStringLiteral("No such device")));
    }

    void downloadOutcomes_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QList<Msg>>("messages");
        QTest::addColumn<QList<Msg>>("captions");
        // none marks the outcomes for which the download report shows no box at all.
        const QList<Msg> none;
        QTest::newRow("complete") << int(DownloadOutcome::Complete) << QList<Msg>{ Msg::TransferComplete }
                                  << QList<Msg>{ Msg::InformationCaption };
        QTest::newRow("empty") << int(DownloadOutcome::Empty) << QList<Msg>{ Msg::NothingToTransfer }
                               << QList<Msg>{ Msg::InformationCaption };
        QTest::newRow("too large") << int(DownloadOutcome::TooLarge) << QList<Msg>{ Msg::FileTooLarge }
                                   << QList<Msg>{ Msg::TransferErrorCaption };
        QTest::newRow("no answer") << int(DownloadOutcome::NoAnswer) << QList<Msg>{ Msg::TransferFailed }
                                   << QList<Msg>{ Msg::TransferErrorCaption };
        QTest::newRow("cancelled") << int(DownloadOutcome::Cancelled) << none << none;
        QTest::newRow("not started") << int(DownloadOutcome::NotStarted) << none << none;
        // The download report stays silent on PortLost; the connection's connectionLost report,
        // checked in the status bar test above, is what tells the user.
        QTest::newRow("port lost: the connection speaks") << int(DownloadOutcome::PortLost) << none << none;
    }
    void downloadOutcomes()
    {
        QFETCH(int, outcome);
        QFETCH(QList<Msg>, messages);
        QFETCH(QList<Msg>, captions);
        Bench b;
        Q_EMIT b.link.download().stateChanged(DownloadState::ReadingDirectory);
        QCOMPARE(b.panel(1), MessageTable(Msg::Transferring));
        // TransferProgress{ 7, 2, 3 } shows as " 2/3" after the transferring text: only its last
        // two fields reach the panel.
        Q_EMIT b.link.download().progressed(TransferProgress{ 7, 2, 3 });
        QCOMPARE(b.panel(1), MessageTable(Msg::Transferring) + QStringLiteral(" 2/3"));
        Q_EMIT b.link.protocol().retrying(1);
        // A retry replaces the progress with the resending text and the attempt number after two
        // spaces, here "  1".
        QCOMPARE(b.panel(1), MessageTable(Msg::Resending) + QStringLiteral("  1"));

        DownloadResult result;
        result.outcome = static_cast<DownloadOutcome>(outcome);
        Q_EMIT b.link.download().finished(result);
        QCOMPARE(b.user.messages, messages);
        QCOMPARE(b.user.captions, captions);
        // Every outcome clears panel 1, whatever box it shows.
        QCOMPARE(b.panel(1), QString());
    }

    // A page that never arrived intact: the transfer failed, and where.
    void aDamagedPageSaysWhere()
    {
        Bench b;
        DownloadResult result;
        result.outcome = DownloadOutcome::DamagedPage;
        result.fileName = QStringLiteral("WELD1.WAV");
        result.page = 2;
        Q_EMIT b.link.download().finished(result);
        QCOMPARE(b.user.captions, QList<Msg>{ Msg::TransferErrorCaption });
        QCOMPARE(b.user.texts.size(), 1);
        const QString text = b.user.texts[0];
        // The composed text starts with the transfer-failed message and names both the file and
        // page 2, under the transfer-error caption.
        QVERIFY2(text.startsWith(MessageTable(Msg::TransferFailed)) && text.contains(QStringLiteral("WELD1.WAV"))
                && text.contains(QLatin1Char('2')),
            qPrintable(text));
    }
};

QTEST_MAIN(TestLinkReport)
#include "TestLinkReport.moc"
