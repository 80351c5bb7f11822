// Downloading stored files from tavrine-sim over a pseudo-terminal: several
// files byte for byte, the grouped labels of model class 4, a file with no
// pages, a second download in the same connection, a failure in the middle
// of a file, 255 pages, and a file too large for the received-file buffer.
#include "LinkRig.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "link/VirtualClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fills a buffer of the given size with bytes that depend on position and seed, so files of the
// same size still differ and a swapped file fails its comparison. The i >> 8 term adds one for
// each 256-byte block; without it the bytes would repeat every 256 positions, since 31 * 256 is 0
// modulo 256. With seed 1, byte 0 is 7 and byte 256 is 8.
QByteArray pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
    return b;
}

// A folder of stored files for the simulator; returns each file's bytes.
struct Folder {
    // Removed with its files when the Folder goes out of scope, so each test gets its own fresh
    // folder.
    QTemporaryDir dir;
    // Writes the file under the given name and returns its bytes for comparison. The four-digit
    // prefix is the number the simulator's page requests carry: 1024_D.SET is counted with
    // pageRequests(*sim, 1024). If the file cannot be opened, the bytes are still returned, and
    // the test then fails at its comparison.
    QByteArray put(const QString& name, int size, int seed = 1)
    {
        const QByteArray bytes = pattern(size, seed);
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return bytes;
    }
    QString path() const { return dir.path(); }
};

// Keeps the list's order, so a comparison also checks the order in which the list was offered.
QStringList labelsOf(const QList<FileListItem>& items)
{
    QStringList out;
    for (const FileListItem& i : items)
        out << i.label;
    return out;
}

// Requests for pages of one file, as the simulator logged them.
int pageRequests(const SimulatorProcess& sim, int fileNumber)
{
    // The file number as four lowercase hexadecimal digits, since each 'Q' payload begins with it.
    // For example, 512 gives "0200", matching the directory request "020000", and 4096 gives
    // "1000".
    const QString prefix = QStringLiteral("%1").arg(fileNumber, 4, 16, QLatin1Char('0'));
    int n = 0;
    // Each match adds the bool as 1.
    for (const QString& payload : sim.received(QLatin1Char('Q')))
        n += payload.startsWith(prefix);
    return n;
}

} // namespace

// m_programDir belongs to the object, so all tests share one program folder, and init rewrites its
// setting before each test.
class TestDownloadEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_programDir;

private Q_SLOTS:
    // Runs before every test, so each one starts with the same ReTime setting.
    void init()
    {
        setProgramDir(m_programDir.path());
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));
    }

    // From an instrument that names file and page in its page replies, and
    // from one that leaves them zero.
    void threeFilesArriveWhole_data()
    {
        // Each row runs the test once: with page replies that echo the request and with replies
        // that do not.
        QTest::addColumn<bool>("echo");
        QTest::newRow("echo") << true;
        QTest::newRow("no echo") << false;
    }
    void threeFilesArriveWhole()
    {
        QFETCH(bool, echo);
        Folder folder;
        const QByteArray set = folder.put(QStringLiteral("0000_SET1.SET"), 3000, 1);
        const QByteArray wav = folder.put(QStringLiteral("0001_WAV1.WAV"), 2500, 2);
        const QByteArray thk = folder.put(QStringLiteral("0002_THK1.THK"), 1500, 3);
        // Neither of these two files is in the expected labels, so the test also checks that they
        // are left out of the list.
        folder.put(QStringLiteral("0003_OLD.REC"), 100);
        folder.put(QStringLiteral("0004_GONE.WAV.deleted"), 100);
        QStringList options{ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path() };
        if (!echo)
            options << QStringLiteral("--no-echo");
        auto sim = StartSimulator(options);
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        // Cleared after connecting, so the outcomes and progress below record only the download.
        rig.events->clear();
        QVERIFY(rig.downloadNow());

        QCOMPARE(rig.files.lists.size(), 1);
        QCOMPARE(labelsOf(rig.files.lists[0]), (QStringList{ "SET1.SET", "WAV1.WAV", "THK1.THK" }));
        QCOMPARE(rig.files.fileNames(), (QStringList{ "SET1.SET", "WAV1.WAV", "THK1.THK" }));
        QCOMPARE(rig.files.files[0].bytes, set);
        QCOMPARE(rig.files.files[1].bytes, wav);
        QCOMPARE(rig.files.files[2].bytes, thk);
        QCOMPARE(rig.files.files[2].explain, QStringLiteral("THK1.THK"));
        QCOMPARE(rig.files.files[2].instrumentId, QStringLiteral("U02012080001"));
        QCOMPARE(rig.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::Complete });
        QCOMPARE(rig.files.filesArrivedStates, 1);
        // One less than each file's page count, with pages of 1024 bytes. For example, 3000 bytes
        // take 3 pages, giving a maximum of 2, and 1500 bytes take 2 pages, giving 1.
        QCOMPARE(rig.files.progressMaxima, (QList<int>{ 2, 2, 1 }));
        // The progress display is hidden again once the download ends.
        QVERIFY(!rig.files.progressShown);
        // Every page reply, with the page count known before it: the one-page
        // directory, then each file counting from its page 0.
        QCOMPARE(rig.events->progress,
            (QStringList{ "0/0", "1/1", "0/0", "1/3", "2/3", "3/3", "0/0", "1/3", "2/3", "3/3", "0/0", "1/2", "2/2" }));
        // The directory first: file 512 of this model, page 0.
        QCOMPARE(sim->received(QLatin1Char('Q')).value(0), QStringLiteral("020000"));
        QCOMPARE(rig.link->protocol().state(), LinkState::Idle);
        // The session learns from the replies whether they name the file and page, and this
        // follows the echo column.
        QCOMPARE(rig.link->session().pageRepliesNameRequest, echo);
    }

    // The id selects model class 4, whose labels number files within groups of 512. Position 0
    // becomes "1", 511 becomes "512", 512 starts again at "1", and 1024 is "1" as well. Names are
    // padded to eight characters.
    void groupedLabelsOfModelClass4()
    {
        Folder folder;
        folder.put(QStringLiteral("0000_A.SET"), 10);
        folder.put(QStringLiteral("0511_B.SET"), 10);
        folder.put(QStringLiteral("0512_C.SET"), 10);
        const QByteArray d = folder.put(QStringLiteral("1024_D.SET"), 1500, 4);
        auto sim = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--id"),
            QStringLiteral("U01210030004"), QStringLiteral("--folder"), folder.path() });
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        // Only the file at position 1024 is chosen, so it is the only file fetched.
        rig.files.choose = [](const FileListItem& item) { return item.position == 1024; };
        QVERIFY(rig.downloadNow());

        QCOMPARE(labelsOf(rig.files.lists.value(0)),
            (QStringList{ "1---A       .SET", "512---B       .SET", "1---C       .SET", "1---D       .SET" }));
        QCOMPARE(sim->received(QLatin1Char('Q')).value(0), QStringLiteral("100000")); // directory at 4096
        QCOMPARE(rig.files.fileNames(), QStringList{ "1---D       .SET" });
        QCOMPARE(rig.files.files[0].bytes, d);
        // Page 0 and then the two pages of its 1500 bytes.
        QCOMPARE(pageRequests(*sim, 1024), 3);
    }

    // The empty file ends the download at once. Y.SET is never requested, the outcome is Empty,
    // and X.SET is handed over but does not count as files having arrived.
    void aFileWithoutPagesEndsTheDownload()
    {
        Folder folder;
        folder.put(QStringLiteral("0000_X.SET"), 500);
        folder.put(QStringLiteral("0001_EMPTY.SET"), 0);
        folder.put(QStringLiteral("0002_Y.SET"), 500);
        auto sim = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path() });
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        QVERIFY(rig.downloadNow());
        QCOMPARE(rig.files.fileNames(), QStringList{ "X.SET" });
        QCOMPARE(rig.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::Empty });
        QCOMPARE(pageRequests(*sim, 2), 0);
        QCOMPARE(rig.files.filesArrivedStates, 0);
        QCOMPARE(rig.shell.calls.last(), QStringLiteral("restoreButtons"));
    }

    // A second download in the same connection reuses the directory read by the first. Only a new
    // connection reads it again.
    void theDirectoryIsReadOncePerConnection()
    {
        Folder folder;
        folder.put(QStringLiteral("0000_X.SET"), 500);
        auto sim = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path() });
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        QVERIFY(rig.downloadNow());
        QVERIFY(rig.downloadNow());
        QCOMPARE(rig.files.notes, QList<int>{ 1 }); // the Note window, with the file in the cache
        QCOMPARE(rig.files.clears, 2);
        QCOMPARE(rig.files.files.size(), 2);
        QCOMPARE(pageRequests(*sim, 512), 2); // page 0 and the one page, once

        // After reconnecting, the directory is read afresh, adding two more requests.
        rig.link->disconnectInstrument();
        QVERIFY(rig.waitFor(ConnectionState::Disconnected));
        QVERIFY(rig.connectNow());
        QVERIFY(rig.downloadNow());
        QCOMPARE(pageRequests(*sim, 512), 4);
    }

    void aFailureInTheMiddleOfAFile()
    {
        Folder folder;
        const QByteArray a = folder.put(QStringLiteral("0000_A.SET"), 2500, 1); // 3 pages
        folder.put(QStringLiteral("0001_B.SET"), 5000, 2);                      // 5 pages
        // Requests: identify 1, directory 2-3, A 4-7, B page 0 to 2 8-10; page 3 is never answered.
        auto sim = StartSimulator(
            { QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path(), QStringLiteral("--fault"),
                QStringLiteral("silent:1"), QStringLiteral("--fault-from"), QStringLiteral("11") });
        // The link's timers wait on this clock, so each time-out below happens only when the test
        // advances it.
        VirtualClock linkClock;
        LinkRig rig(sim->portPath(), &linkClock);
        rig.link->connectInstrument();
        QVERIFY(rig.waitFor(ConnectionState::Identified));
        // Moves the link past its wait in the Identified state so that a download can begin.
        linkClock.advance(Connection::ShowIdentifiedMs);
        rig.link->startDownload();
        QVERIFY(
            QTest::qWaitFor([&] { return rig.link->download().state() == DownloadState::ChoosingFiles; }, E2eWaitMs));
        linkClock.advance(0); // the file list
        // Pages 0 to 2 of B, plus the first send of page 3, which the fault leaves unanswered.
        QVERIFY(QTest::qWaitFor([&] { return pageRequests(*sim, 1) == 4; }, E2eWaitMs));
        QVERIFY(rig.files.progressShown);
        // Three time-outs. The short real wait between them lets each resend reach the simulator
        // before the clock moves on, and after the third the link gives up with NoAnswer.
        for (int timeOut = 0; timeOut < 3; ++timeOut) {
            QTest::qWait(50);
            linkClock.advance(LinkProtocol::ResponseTimeoutMs);
        }
        QCOMPARE(rig.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::NoAnswer });
        QCOMPARE(rig.files.fileNames(), QStringList{ "A.SET" }); // the half file never arrives
        QCOMPARE(rig.files.files[0].bytes, a);
        QVERIFY(!rig.files.progressShown);
        // The file that arrived whole stays in the cache and can be saved.
        QCOMPARE(rig.files.filesArrivedStates, 1);
        QCOMPARE(rig.link->download().state(), DownloadState::Idle);
        QCOMPARE(pageRequests(*sim, 1), 6); // page 3 sent three times
    }

    // A reply that pauses in the middle arrives in two chunks over the real
    // port and is joined: every file arrives whole and nothing twice. Replies
    // later than the response time are played in virtual time by the link's
    // own download tests.
    void repliesInTwoPiecesNeverSpoilAFile()
    {
        Folder folder;
        const QByteArray a = folder.put(QStringLiteral("0000_A.SET"), 2500, 1); // 3 pages
        const QByteArray b = folder.put(QStringLiteral("0001_B.SET"), 5000, 2); // 5 pages
        // split:1 makes the simulator pause partway through a reply.
        auto sim = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path(),
            QStringLiteral("--fault"), QStringLiteral("split:1") });
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        QVERIFY(rig.downloadNow());
        QCOMPARE(rig.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::Complete });
        QCOMPARE(rig.files.fileNames(), (QStringList{ "A.SET", "B.SET" }));
        QCOMPARE(rig.files.files[0].bytes, a);
        QCOMPARE(rig.files.files[1].bytes, b);
        QCOMPARE(rig.link->protocol().state(), LinkState::Idle);
    }

    // With 600-byte pages, this file takes exactly 255 pages. That means 256 requests, page 0
    // included, and a progress maximum of 254.
    void twoHundredFiftyFivePages()
    {
        Folder folder;
        const QByteArray big = folder.put(QStringLiteral("0000_BIG.WAV"), 255 * 600, 5);
        auto sim = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--page-size"), QStringLiteral("600"),
            QStringLiteral("--folder"), folder.path() });
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        QVERIFY(rig.downloadNow());
        QCOMPARE(rig.files.files.size(), 1);
        QCOMPARE(rig.files.files[0].bytes, big);
        QCOMPARE(pageRequests(*sim, 0), 256);
        QCOMPARE(rig.files.progressMaxima, QList<int>{ 254 });
    }

    void theScreenImagesAreServed_data()
    {
        QTest::addColumn<bool>("echo");
        QTest::newRow("echo") << true;
        QTest::newRow("no echo") << false;
    }
    // Reads files past the stored slots directly with a PagedRead, bypassing the download's file
    // list. Its buffer holds CommFileGroup::Capacity * 1024 bytes.
    void theScreenImagesAreServed()
    {
        // File numbers past the slots: the screen image (+3) in the model's
        // pixel format, and the keypad screen (+4), a waveform record.
        QFETCH(bool, echo);
        Folder folder;
        const QByteArray wav = folder.put(QStringLiteral("0003_W.WAV"), 2200, 9);
        QStringList options{ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path() };
        if (!echo)
            options << QStringLiteral("--no-echo");
        auto sim = StartSimulator(options);
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        // Every way a read can end sets done, so the wait stops on any outcome. Only readComplete
        // keeps bytes, so a failed read shows up as a size or content mismatch.
        struct Reader : PagedRead::Listener {
            QByteArray file;
            bool done = false;
            void readStarted(int) override { }
            void pageArrived() override { }
            void readComplete(const QByteArray& f) override
            {
                file = f;
                done = true;
            }
            void readEmpty() override { done = true; }
            void readTooLarge() override { done = true; }
            void readFailed() override { done = true; }
        };
        PagedRead read(rig.link->protocol(), rig.link->session(), CommFileGroup::Capacity * 1024);
        const int slots = rig.link->session().connectedModel.fileSlotCount;
        Reader screen;
        // The same PagedRead is started again only after the first read has ended.
        read.start(slots + 3, screen);
        QVERIFY(QTest::qWaitFor([&] { return screen.done; }, E2eWaitMs));
        // 320 * 240 pixels at half a byte each is 38,400 bytes.
        QCOMPARE(screen.file.size(), 320 * 240 / 2); // QMX80: 4 bits a pixel
        Reader keypad;
        read.start(slots + 4, keypad);
        QVERIFY(QTest::qWaitFor([&] { return keypad.done; }, E2eWaitMs));
        // The keypad screen is expected to carry the bytes of 0003_W.WAV.
        QCOMPARE(keypad.file, wav);
    }

    // Runs the command-line tool against the same simulator and checks that it saves files under
    // the same grouped labels as the link. Position 600 becomes label 89: 600 minus 512, plus one.
    void theToolFetchesTheSameFiles()
    {
        Folder folder;
        const QByteArray set = folder.put(QStringLiteral("0000_SET1.SET"), 3000, 1);
        const QByteArray wav = folder.put(QStringLiteral("0600_WELD1.WAV"), 2500, 2);
        auto sim = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--id"),
            QStringLiteral("U02820171030"), QStringLiteral("--folder"), folder.path() });
        QTemporaryDir out;
        // The tool is looked up in the simulator program's own folder.
        const QString tool = QFileInfo(SimulatorProcess::program()).dir().filePath(QStringLiteral("tavrine-tool"));
        // Waits up to 30 seconds for the tool to finish, then returns its exit code. That code is
        // 0 after the full download and 1 for a file name not in the list.
        const auto run = [&](const QStringList& args) {
            QProcess p;
            p.start(tool, QStringList{ QStringLiteral("download"), QStringLiteral("--port"), sim->portPath() } + args);
            p.waitForFinished(30000);
            return p.exitCode();
        };
        QCOMPARE(run({ QStringLiteral("--all"), QStringLiteral("--out"), out.path() }), 0);
        // A missing output file reads as empty, so its comparison fails instead of stopping the
        // test.
        const auto read = [&](const QString& name) {
            QFile f(out.filePath(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QCOMPARE(read(QStringLiteral("1---SET1    .SET")), set);
        QCOMPARE(read(QStringLiteral("89---WELD1   .WAV")), wav);
        // Alongside the waveform, the tool writes a .LOG file, which must match this byte string
        // exactly.
        QCOMPARE(read(QStringLiteral("89---WELD1   .LOG")), QByteArray("\x01WELD1   U02820171030"));
        QCOMPARE(run({ QStringLiteral("--file"), QStringLiteral("NOPE.SET"), QStringLiteral("--out"), out.path() }), 1);
    }

    // 160,000 bytes take 157 pages of 1024 bytes, more than the received-file buffer holds. The
    // file is refused, nothing is handed over, and the port returns to idle.
    void aFileLargerThanTheBufferIsRefused()
    {
        Folder folder;
        folder.put(QStringLiteral("0000_HUGE.WAV"), 160000, 6); // 157 pages of 1024 bytes
        auto sim = StartSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path() });
        LinkRig rig(sim->portPath());
        QVERIFY(rig.connectNow());
        QVERIFY(rig.downloadNow());
        QVERIFY(rig.files.files.isEmpty());
        QCOMPARE(rig.events->downloadOutcomes(), QList<DownloadOutcome>{ DownloadOutcome::TooLarge });
        QVERIFY(!rig.files.progressShown);
        // 150 pages fill 153,600 bytes; page 151 would not fit and nothing follows it.
        QCOMPARE(pageRequests(*sim, 0), 152);
        QCOMPARE(rig.link->protocol().state(), LinkState::Idle);
    }
};

// Runs the tests without a GUI application object. The .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDownloadEndToEnd)
#include "TestDownloadEndToEnd.moc"
