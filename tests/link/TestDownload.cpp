// The download in virtual time: the instrument is the simulator's own
// protocol core run in-process behind the fake port, so faults land on an
// exact request and a 3-second time-out costs no real time. Covers replies
// that come late or in pieces, the user cancelling, the port going away, and
// when the data cache is emptied.
#include "LinkFixtures.h"
#include "SimInstrument.h"
#include "SimLog.h"
#include "StoredFiles.h"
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

#include <memory>

namespace {

QByteArray pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 29 + seed * 11 + (i >> 7)) & 0xFF);
    return b;
}

// Our side (the link over the fake port) and the instrument's side (the
// simulator's protocol core). Replies go out one after the other as on a real
// line: a reply held back by a delay fault holds back the ones behind it.
struct Bench {
    VirtualClock clock;
    FakeTransport port{ clock };
    RecordingShell shell;
    ScriptedUser user;
    ScriptedDownload files;
    InstrumentModel model;
    StoredFiles stored;
    SimLog log;
    std::unique_ptr<SimInstrument> instrument;
    std::unique_ptr<InstrumentLink> link;
    std::unique_ptr<LinkEvents> events;
    QList<QByteArray> contents;
    qint64 lineFreeAt = 0;
    int pageRequests = 0;

    explicit Bench(SimConfig config = {}, QList<int> sizes = { 2500, 5000, 700 })
    {
        if (config.identifier.isEmpty())
            config.identifier = "U02012080001";
        selectModelForIdentifier(config.model, QString::fromLatin1(config.identifier));
        for (int i = 0; i < sizes.size(); ++i) {
            contents << pattern(sizes[i], i + 1);
            stored.put(i, StoredFile{ QByteArray("FILE") + QByteArray::number(i + 1), "WAV", true, contents.last() });
        }
        instrument = std::make_unique<SimInstrument>(config, stored, log);
        link = std::make_unique<InstrumentLink>(port, clock, model, shell, user);
        events = std::make_unique<LinkEvents>(*link);
        link->setDownloadPrompts(&files);
        link->setDownloadSink(&files);
        QObject::connect(&port, &FakeTransport::frameWritten, &port, [this](const QByteArray& frame) {
            if (frame.at(Frame::LetterOffset) == Command::ReadPage)
                ++pageRequests;
            for (const SimReply& reply : instrument->receive(frame))
                send(reply);
        });
    }

    void send(const SimReply& reply)
    {
        const qint64 start = qMax(clock.nowMs() + 1 + reply.delayMs, lineFreeAt);
        const qint64 rel = start - clock.nowMs();
        if (reply.splitAt > 0) {
            port.receiveAfter(rel, reply.bytes.left(reply.splitAt));
            port.receiveAfter(rel + reply.splitPauseMs, reply.bytes.mid(reply.splitAt));
            lineFreeAt = start + reply.splitPauseMs + 1;
        } else {
            port.receiveAfter(rel, reply.bytes);
            lineFreeAt = start + 1;
        }
    }

    bool connectNow()
    {
        link->connectInstrument();
        clock.advance(1000);
        return link->connection().state() == ConnectionState::Connected;
    }
    // Starts a download and lets virtual time run until it has ended.
    bool downloadNow(qint64 limitMs = 120000)
    {
        link->startDownload();
        for (qint64 t = 0; t < limitMs; t += 50) {
            if (link->download().state() == DownloadState::Idle)
                return true;
            clock.advance(50);
        }
        return link->download().state() == DownloadState::Idle;
    }
    QList<QByteArray> arrived() const
    {
        QList<QByteArray> out;
        for (const auto& f : files.files)
            out << f.bytes;
        return out;
    }
};

SimConfig withFault(FaultKind kind, int from, int until, double probability = 1.0)
{
    SimConfig c;
    c.faults = { FaultRule{ kind, probability } };
    c.faultFrom = from;
    c.faultUntil = until;
    return c;
}

} // namespace

class TestDownload : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        setProgramDir(m_dir.path());
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));
        // The user's words come from the shipped English file.
        useShippedLanguage(m_dir.path(), QStringLiteral("eng"));
    }

    // Requests are counted by the instrument from 1: the identify is 1, the
    // directory's page 0 is 2 and its page 1 is 3, then the first file's
    // page 0 is 4 and its pages 1 to 3 are 5 to 7, and so on. Each case
    // runs against an instrument that names file and page in its replies
    // and one that leaves them zero.
    void aLateOrRepeatedReplyNeverBecomesAPage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("request");
        QTest::addColumn<bool>("echo");
        for (const bool echo : { true, false }) {
            const char* how = echo ? "" : ", no echo";
            const auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s%s", name, how); };
            row("late: directory page 0") << int(FaultKind::Delay) << 2 << echo;
            row("late: directory page 1") << int(FaultKind::Delay) << 3 << echo;
            row("late: page 0 of a file") << int(FaultKind::Delay) << 4 << echo;
            row("late: a page inside a file") << int(FaultKind::Delay) << 6 << echo;
            row("late: the last page of a file") << int(FaultKind::Delay) << 7 << echo;
            row("in two pieces: a page inside a file") << int(FaultKind::Split) << 6 << echo;
            row("checksum: a page inside a file") << int(FaultKind::Checksum) << 6 << echo;
            row("another letter: page 0") << int(FaultKind::OtherLetter) << 4 << echo;
            row("sent twice: page 0 of a file") << int(FaultKind::Repeat) << 4 << echo;
            row("sent twice: a page inside a file") << int(FaultKind::Repeat) << 6 << echo;
            row("sent twice: the last page of a file") << int(FaultKind::Repeat) << 7 << echo;
            row("noise before a page") << int(FaultKind::Noise) << 6 << echo;
        }
    }
    void aLateOrRepeatedReplyNeverBecomesAPage()
    {
        QFETCH(int, kind);
        QFETCH(int, request);
        QFETCH(bool, echo);
        SimConfig config = withFault(static_cast<FaultKind>(kind), request, request);
        config.echoRequest = echo;
        config.delayMs = 3300; // just past the 3000 ms response time
        Bench b(config);
        QVERIFY(b.connectNow());
        QVERIFY(b.downloadNow());
        QCOMPARE(b.arrived(), b.contents);
        QCOMPARE(b.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::Complete });
        // Let the stale reply (if any) arrive: the link stays idle.
        b.clock.advance(5000);
        QCOMPARE(b.link->protocol().state(), LinkState::Idle);
        QCOMPARE(b.files.files.size(), 3);
    }

    // A page whose checksum never fits is not kept however many tries the
    // setting allows (beyond three the link would otherwise take it as it
    // came): the download fails, says why and where, and the file is lost
    // to the cache rather than kept with a wrong byte.
    void aDamagedPageIsNeverKept_data()
    {
        QTest::addColumn<QString>("retime");
        QTest::newRow("three tries") << QStringLiteral("3");
        QTest::newRow("five tries") << QStringLiteral("5");
    }
    void aDamagedPageIsNeverKept()
    {
        QFETCH(QString, retime);
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), retime);
        Bench b(withFault(FaultKind::Checksum, 6, 0));
        QVERIFY(b.connectNow());
        QVERIFY(b.downloadNow());
        QCOMPARE(b.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::DamagedPage });
        const DownloadResult& result = b.events->downloads[0];
        QCOMPARE(result.fileName.trimmed(), QStringLiteral("FILE1.WAV"));
        QCOMPARE(result.page, 2);
        QVERIFY(b.files.files.isEmpty());
        QCOMPARE(b.pageRequests, 4 + retime.toInt()); // directory 0 and 1, file 0 and 1, then page 2's tries
    }

    // A download that fails says where: the file under way and the page that
    // got no answer. The files before it stay.
    void aFailedReadSaysWhereItStopped_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("kept");
        QTest::newRow("the directory's page 1") << 3 << QString() << 1 << 0;
        QTest::newRow("page 2 of the first file") << 6 << QStringLiteral("FILE1.WAV") << 2 << 0;
        QTest::newRow("page 0 of the second file") << 8 << QStringLiteral("FILE2.WAV") << 0 << 1;
    }
    void aFailedReadSaysWhereItStopped()
    {
        QFETCH(int, request);
        QFETCH(QString, file);
        QFETCH(int, page);
        QFETCH(int, kept);
        Bench b(withFault(FaultKind::Silent, request, 0));
        QVERIFY(b.connectNow());
        QVERIFY(b.downloadNow());
        QCOMPARE(b.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::NoAnswer });
        const DownloadResult& result = b.events->downloads[0];
        QCOMPARE(result.fileName.trimmed(), file);
        QCOMPARE(result.page, page);
        QCOMPARE(result.filesKept, kept);
        QCOMPARE(b.files.files.size(), kept);
        QCOMPARE(b.events->retries, (QList<int>{ 1, 2 }));
    }

    void aReplyInPiecesCostsNoTry()
    {
        // Every reply pauses 150 ms in the middle: longer than the chunk
        // rule's silence, so each arrives as two chunks. None is resent.
        Bench b(withFault(FaultKind::Split, 1, 0));
        QVERIFY(b.connectNow());
        QVERIFY(b.downloadNow());
        QCOMPARE(b.arrived(), b.contents);
        // Directory 2 requests, files 4 + 6 + 2.
        QCOMPARE(b.pageRequests, 2 + 4 + 6 + 2);
        QVERIFY(b.events->retries.isEmpty());
    }

    void cancellingKeepsTheWholeFilesAndTheLinkUsable()
    {
        Bench b;
        QVERIFY(b.connectNow());
        b.link->startDownload();
        // Run until the second file is under way, then cancel.
        for (int i = 0; i < 400 && b.files.files.size() < 1; ++i)
            b.clock.advance(1);
        QCOMPARE(b.files.files.size(), 1);
        b.clock.advance(2);
        QCOMPARE(b.link->download().state(), DownloadState::ReadingFile);
        b.link->download().cancel();
        QCOMPARE(b.link->download().state(), DownloadState::Idle);
        QVERIFY(!b.files.progressShown);
        QCOMPARE(b.files.filesArrivedStates, 1); // the file that arrived can be saved
        b.clock.advance(5000);
        QCOMPARE(b.arrived(), QList<QByteArray>{ b.contents[0] });
        QCOMPARE(b.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::Cancelled });
        QCOMPARE(b.events->downloads[0].filesKept, 1);

        // The link still works: a second download fetches everything.
        b.files.continueAfterNote = true;
        QVERIFY(b.downloadNow());
        QCOMPARE(b.arrived().mid(1), b.contents);
    }

    void theCacheIsEmptiedOnlyWhenChosenFilesAreRead()
    {
        Bench b;
        QVERIFY(b.connectNow());
        b.files.cached = 2;                                         // unsaved files from before
        b.files.choose = [](const FileListItem&) { return false; }; // the list is cancelled
        QVERIFY(b.downloadNow());
        QCOMPARE(b.files.notes, QList<int>{ 2 });
        QCOMPARE(b.files.clears, 0);
        QCOMPARE(b.files.cached, 2);
        QCOMPARE(b.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::NotStarted });

        b.files.choose = [](const FileListItem&) { return true; };
        QVERIFY(b.downloadNow());
        QCOMPARE(b.files.clears, 1);
        QCOMPARE(b.files.files.size(), 3);
    }

    void aPortThatGoesAwayEndsEverythingAtOnce()
    {
        Bench b;
        QVERIFY(b.connectNow());
        b.link->startDownload();
        for (int i = 0; i < 400 && b.files.files.size() < 1; ++i)
            b.clock.advance(1);
        b.clock.advance(2);
        const int writes = static_cast<int>(b.port.written.size());
        b.port.loseDevice(QStringLiteral("Input/output error"));

        QCOMPARE(b.link->download().state(), DownloadState::Idle);
        QCOMPARE(b.link->connection().state(), ConnectionState::Disconnected);
        QVERIFY(!b.files.progressShown);
        QVERIFY(b.shell.buttons.connectInFront());
        QVERIFY(!b.shell.buttons.connectedLamp());
        QCOMPARE(b.files.files.size(), 1); // the whole file stays
        QCOMPARE(b.events->lost, QStringList{ QStringLiteral("Input/output error") });
        // No resend into the dead port, no "transfer failed" afterwards.
        b.clock.advance(20000);
        QCOMPARE(b.port.written.size(), writes);
        QCOMPARE(b.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::PortLost });
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "TestDownload.moc"
