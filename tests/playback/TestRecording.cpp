// Recordings: where the frames lie in the frames file, how a frame takes the
// place of a waveform's trace and results behind the parameter set, the
// frames shown over a parameter set kept from frame to frame, the playback
// clock, and a recording played on the main window.
#include "app/CacheCommands.h"
#include "app/CachePositionBar.h"
#include "app/LocalDataCommands.h"
#include "app/MainWindow.h"
#include "app/PlaybackCommands.h"
#include "config/Interaction.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "data/DemoSet.h"
#include "data/Dispatch.h"
#include "data/FileLayout.h"
#include "data/ParameterSetDisplay.h"
#include "data/RecordingFile.h"
#include "data/SideFile.h"
#include "data/Waveform.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "playback/RecordingPlayer.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Builds a model by its designation through selectModel and returns it by value, so each test slot
// gets its own copy.
InstrumentModel modelNamed(const char* designation)
{
    InstrumentModel m;
    selectModel(m, QString::fromLatin1(designation));
    return m;
}

// A failed open records the failure and returns from this helper only, so the calling test goes on
// and fails later on a missing file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns the first demonstration recording part whose name ends with the given text, so
// "SM01.SET" picks the parameter set of the SM01 recording; when none matches, a
// default-constructed DemoFile comes back.
DemoFile demoRecordingPart(const char* kind)
{
    for (const DemoFile& f : demonstrationRecordings())
        if (f.name.endsWith(QLatin1String(kind)))
            return f;
    return {};
}
} // namespace

// m_dir lives as long as the test object, so the program directory and its settings serve every
// slot.
class TestRecording : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    // QtTest runs this once before the other slots: the language file and the settings are in
    // place before any main window is built.
    void initTestCase()
    {
        setProgramDir(m_dir.path());
        QFile::copy(QString::fromLocal8Bit(qgetenv("TAVRINE_SOURCE_DIR")) + QStringLiteral("/resources/eng.lgg"),
            programDir() + QStringLiteral("eng.lgg"));
        writeFile(programDir() + QStringLiteral("Tavrine.ini"),
            "[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=eng\n");
    }

    // Each designation selects a geometry and the frame size expected from it, in bytes.
    void frameLayout_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("frameSize");
        QTest::newRow("small geometry") << "QMX80" << 990;
        QTest::newRow("large geometry") << "ZWT60" << 1870;
    }
    void frameLayout()
    {
        QFETCH(QString, model);
        QFETCH(int, frameSize);
        InstrumentModel m;
        selectModel(m, model);
        QCOMPARE(recordingFrameSize(m), frameSize);
        // A file holds one leading byte, then whole frames, then at least one closing byte: with
        // 990-byte frames, 2972 bytes give 3 frames, 2971 give 2 because the third lacks its
        // closing byte, and 1 byte gives none.
        QCOMPARE(recordingFrameCount(2 + 3 * frameSize, frameSize), 3);
        QCOMPARE(recordingFrameCount(1 + 3 * frameSize, frameSize), 2);
        QCOMPARE(recordingFrameCount(1, frameSize), 0);
        // Frame n starts at 1 + n × frameSize, past the leading byte.
        QCOMPARE(recordingFrameOffset(1, frameSize), 1 + frameSize); // 991 on the small geometry
    }

    // Frames are timed at five a second: 50 frames are 10 seconds, and 18625 frames are 3725
    // seconds, that is one hour, two minutes and five seconds.
    void times()
    {
        QCOMPARE(recordingTimeText(50), QStringLiteral("00:00:10"));
        QCOMPARE(recordingTimeText(25), QStringLiteral("00:00:05"));
        QCOMPARE(recordingTimeText(5 * 3725), QStringLiteral("01:02:05"));
    }

    // The first frame after the parameter set replaces the trace and the
    // results only: the parameters and the header text stay the recording's.
    void framePlacedBehindTheParameterSet()
    {
        const InstrumentModel model = modelNamed("QMX80");
        const DemoFile set = demoRecordingPart("SM01.SET");
        const DemoFile rec = demoRecordingPart("SM01.REC");
        CurrentFile file;
        QVERIFY(file.assign(set.bytes));
        const int frameSize = recordingFrameSize(model);
        // Frame 7 of the small geometry starts at byte 1 + 7 × 990 = 6931.
        const QByteArray frame = rec.bytes.mid(recordingFrameOffset(7, frameSize), frameSize);
        QVERIFY(placeRecordingFrame(file, frame, model));
        // A frame one byte short is refused; before and after both calls the file's valid bytes
        // are still the parameter set, so the frame is kept apart from them.
        QVERIFY(!placeRecordingFrame(file, frame.chopped(1), model));
        QCOMPARE(file.validBytes(), QByteArrayView(set.bytes)); // the parameter set as it was

        // The recording name routes the dispatch to the recording path; the lambda turns message
        // numbers into text.
        const DecodedFile d
            = dispatchFile(QStringLiteral("REC0SM01.REC"), file, model, [](int n) { return QString::number(n); });
        QVERIFY(d.ok);
        // The frame's first 4 × tracePoints bytes are the trace and the rest are the results, so
        // encoding the decoded values again must give back those bytes exactly.
        QCOMPARE(encodeTrace(d.records.trace, model.tracePoints), frame.left(4 * model.tracePoints));
        QCOMPARE(encodeResults(d.records.results), frame.mid(4 * model.tracePoints));
        CurrentRecords fromSet;
        QString reason;
        // The header text is checked against the parameter set decoded on its own, with no frame
        // placed.
        QVERIFY(decodeSetFile(set.bytes, model, fromSet, &reason));
        QCOMPARE(d.records.header.headerText, fromSet.header.headerText);
    }

    // The frames of a recording are shown over a parameter set kept from
    // the first frame: each shows exactly what a whole dispatch shows, and
    // a set that differs in one byte is never shown from the one kept.
    void framesOverAKeptParameterSet()
    {
        const InstrumentModel model = modelNamed("QMX80");
        const DemoFile set = demoRecordingPart("SM01.SET");
        const DemoFile rec = demoRecordingPart("SM01.REC");
        const int frameSize = recordingFrameSize(model);
        // A copy of the parameter set that differs from it in one byte only.
        QByteArray otherSet = set.bytes;
        // The gain (16.16 at 130 of the parameter block) one dB higher.
        otherSet[HeaderSize(model) + 130] = char(otherSet[HeaderSize(model) + 130] + 1);
        // Both dispatches use the same message text, so their displays can be compared field by
        // field.
        const auto messages = [](int n) { return QStringLiteral("M%1").arg(n); };

        // The kept display lives across the loop, so each dispatch after the first may reuse what
        // an earlier frame left in it.
        ParameterSetDisplay kept;
        const struct {
            const QByteArray* set;
            int frame;
        } shown[] = { { &set.bytes, 0 }, { &set.bytes, 1 }, { &set.bytes, 49 }, { &otherSet, 2 }, { &otherSet, 3 },
            { &set.bytes, 4 } };
        for (const auto& s : shown) {
            CurrentFile file;
            QVERIFY(file.assign(*s.set));
            file.fileName = QStringLiteral("REC0SM01.REC");
            QVERIFY(
                placeRecordingFrame(file, rec.bytes.mid(recordingFrameOffset(s.frame, frameSize), frameSize), model));
            const DecodedFile whole = dispatchFile(file.fileName, file, model, messages);
            // The kept display passed as the last argument; the whole dispatch above has none and
            // is the reference.
            const DecodedFile fromKept = dispatchFile(file.fileName, file, model, messages, nullptr, kept);
            QVERIFY(whole.ok && fromKept.ok);
            QCOMPARE(fromKept.records.header.settings.gain, whole.records.header.settings.gain);
            QCOMPARE(fromKept.records.trace, whole.records.trace);
            QCOMPARE(encodeResults(fromKept.records.results), encodeResults(whole.records.results));
            const DisplayContent& a = fromKept.display;
            const DisplayContent& b = whole.display;
            QVERIFY(a.file == b.file);
            QVERIFY(a.parameters == b.parameters);
            QVERIFY(a.results == b.results);
            QCOMPARE(a.headerLines, b.headerLines);
            QCOMPARE(a.conclusion, b.conclusion);
            QCOMPARE(a.allParameters, b.allParameters);
            QVERIFY(a.trace == b.trace);
            QVERIFY(a.dac == b.dac);
            QCOMPARE(a.dacLineNames, b.dacLineNames);
            QCOMPARE(a.chart.bottomTitle, b.chart.bottomTitle);
            QCOMPARE(a.chart.bottomMin, b.chart.bottomMin);
            QCOMPARE(a.chart.bottomMax, b.chart.bottomMax);
            // Chart series are numbered from 1 to ChartSeriesCount inclusive.
            for (int n = 1; n <= ChartSeriesCount; ++n) {
                QCOMPARE(a.chart.seriesNo(n).visible, b.chart.seriesNo(n).visible);
                QCOMPARE(a.chart.seriesNo(n).points, b.chart.seriesNo(n).points);
            }
        }
    }

    // The frames file holds a leading byte, the frames and at least one
    // closing byte; whatever follows is not read, so any longer file plays
    // its whole frames. A file without one whole frame is not opened, and
    // nor is anything but a regular file.
    void framesFileSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("frames");
        // With f = 990: 2972 and 2974 bytes give 3 frames, 2472 bytes give 2, and 991 bytes give
        // none, since one frame needs the leading byte, its 990 bytes and a closing byte.
        constexpr int f = 990; // the small geometry
        QTest::newRow("one closing byte") << 2 + 3 * f << int(RecordingOpen::Opened) << 3;
        QTest::newRow("a line end after the closing byte") << 4 + 3 * f << int(RecordingOpen::Opened) << 3;
        QTest::newRow("cut in its last frame") << 2 + 3 * f - 500 << int(RecordingOpen::Opened) << 2;
        QTest::newRow("one frame, no closing byte") << 1 + f << int(RecordingOpen::NoWholeFrame) << 0;
        QTest::newRow("empty") << 0 << int(RecordingOpen::NoWholeFrame) << 0;
    }
    void framesFileSizes()
    {
        QFETCH(int, size);
        QFETCH(int, frames);
        const InstrumentModel model = modelNamed("QMX80");
        const QString path = m_dir.filePath("SIZE.REC");
        // With truncation on, leftJustified cuts the demonstration recording to exactly size bytes
        // or pads it with zero bytes, so the file on disk has the size under test.
        writeFile(path, demoRecordingPart("SM01.REC").bytes.leftJustified(size, '\0', true));
        RecordingFrames opened;
        QString reason;
        QTEST(int(opened.open(path, model, &reason)), "status");
        QCOMPARE(opened.count(), frames);
        // A file is open only when it has at least one frame; the size is reported even when it is
        // refused.
        QCOMPARE(opened.isOpen(), frames > 0);
        QCOMPARE(opened.fileSize(), size);
        if (frames > 0) {
            // Indexes past the last frame or below zero give an empty frame.
            QCOMPARE(opened.frame(frames - 1).size(), 990);
            QVERIFY(opened.frame(frames).isEmpty());
            QVERIFY(opened.frame(-1).isEmpty());
        }
    }

    void framesFileThatCannotBeRead()
    {
        const InstrumentModel model = modelNamed("QMX80");
        RecordingFrames frames;
        QString reason;
        // A missing file reports CannotOpen and fills the reason.
        QCOMPARE(frames.open(m_dir.filePath("NONE.REC"), model, &reason), RecordingOpen::CannotOpen);
        QVERIFY(!reason.isEmpty());
        // A pipe named like a recording would block the read for ever.
        const QString fifo = m_dir.filePath("PIPE.REC");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The pipe is refused as not a regular file before any read starts.
        QCOMPARE(frames.open(fifo, model, &reason), RecordingOpen::NotRegularFile);
        QVERIFY(!frames.isOpen());
    }

    void playerClock()
    {
        RecordingPlayer p;
        // The spy counts every frameDue; its first argument is the frame index.
        QSignalSpy due(&p, &RecordingPlayer::frameDue);
        p.prepare();
        // Starting with a count of 3 frames; each tick emits one frame and moves the index on.
        p.start(3);
        QCOMPARE(p.state(), RecordingPlayer::State::Playing);
        p.tick();
        p.tick();
        QCOMPARE(due.size(), 2);
        QCOMPARE(p.index(), 2);
        p.pause();
        QVERIFY(!p.isTimerRunning());
        // The slider while paused shows that frame and does not start the clock.
        p.seek(0);
        QCOMPARE(due.size(), 3);
        QCOMPARE(due.last().at(0).toLongLong(), 0);
        QVERIFY(!p.isTimerRunning());
        QCOMPARE(p.state(), RecordingPlayer::State::Paused);
        p.resume();
        p.tick(); // frame 0
        p.tick(); // frame 1
        p.tick(); // frame 2, the last: finished
        // After the last frame the player goes back to Prepared with the index at 0 and the timer
        // stopped.
        QCOMPARE(p.state(), RecordingPlayer::State::Prepared);
        QCOMPARE(p.index(), 0);
        QVERIFY(!p.isTimerRunning());

        // A file shorter than one frame ends at the first tick, showing nothing.
        due.clear();
        // With no frames, the first tick ends the run without emitting anything.
        p.start(0);
        p.tick();
        QCOMPARE(due.size(), 0);
        QCOMPARE(p.state(), RecordingPlayer::State::Prepared);
    }

    void fastForwardCycle()
    {
        RecordingPlayer p;
        QStringList labels;
        QList<int> intervals;
        for (int i = 0; i < 4; ++i) {
            // Each step doubles the speed: X2, X4, X8 at 100, 50 and 25 ms, then the fourth step
            // is back to normal speed, with an empty label, at 200 ms, which is five frames a
            // second as in times().
            p.nextSpeed();
            labels << RecordingPlayer::speedLabel(p.speedStep());
            intervals << RecordingPlayer::intervalMs(p.speedStep());
        }
        QCOMPARE(labels, QStringList({ "X2", "X4", "X8", "" }));
        QCOMPARE(intervals, QList<int>({ 100, 50, 25, 200 }));
        p.nextSpeed();
        // Closing the player resets the speed step to 0 even after a step.
        p.close();
        QCOMPARE(p.speedStep(), 0);
    }

    // The demonstration recording played on the main window: its parameter
    // set first, then frames drawn as waveforms; printing only while paused.
    // The files downloaded before stay in the cache, unsaved, and the one on
    // display comes back when the window closes.
    void playOnTheMainWindow()
    {
        QTemporaryDir folder;
        for (const DemoFile& f : demonstrationRecordings()) {
            writeFile(folder.filePath(f.name), f.bytes);
            // Each part gets a side file whose instrument name is the first eight characters of
            // its file name.
            writeFile(folder.filePath(sideFilePath(f.name)), sideFileBytes(f.name.left(8), f.instrumentId));
        }
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data;
        QVERIFY(data.open(programDir() + QStringLiteral("play-test.mdb")));
        DataCache cache;
        w.attachDatabase(&data, &cache);
        // The first two demonstration files go into the cache as downloads; after they are shown,
        // the second one, the last appended, is on display.
        const QList<DemoFile> downloaded = demonstrationSet().mid(0, 2);
        for (const DemoFile& f : downloaded)
            cache.appendReceivedFile(f.bytes, f.name, f.explain, f.instrumentId);
        w.cache().showCurrentRecord();
        w.showFilesArrived();
        QCOMPARE(w.state().file.fileName, downloaded[1].name);

        // Playback works on the main window, its cache, command bar and position bar, so its
        // effect on them can be checked.
        PlaybackCommands play(w, w, w.cache(), w.commandBar(), w.positionBar());
        play.showWindow();
        PlaybackWindow* window = play.window();
        // With no ending given, the listing holds the recordings, here the two in the folder.
        window->listFolder(folder.path());
        QCOMPARE(window->listing().files.size(), 2);
        window->selectRow(1); // REC0SM01, the small screen
        QCOMPARE(window->listing().files[1].identifier, QStringLiteral("U02012080001"));
        window->findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        QCOMPARE(window->player().state(), RecordingPlayer::State::Playing);
        // 50 frames give 00:00:10, as recordingTimeText(50) does. Playing leaves the cache as it
        // was: two records, both unsaved and both on the position bar.
        QCOMPARE(window->player().frameCount(), 50);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("labFileTime"))->text(), QStringLiteral("00:00:10"));
        QCOMPARE(w.state().file.fileName, QStringLiteral("REC0SM01.REC"));
        QVERIFY(!w.commandButton(CommandButton::Print)->isEnabled());
        QCOMPARE(cache.count(), 2);
        QCOMPARE(w.unsavedFileCount(), 2);
        QCOMPARE(w.positionBar().shownCount(), 2);

        // After 26 ticks the play-time label reads the text recordingTimeText gives for 25 frames.
        for (int i = 0; i < 26; ++i)
            window->player().tick();
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("labPlayTime"))->text(), QStringLiteral("00:00:05"));
        QCOMPARE(w.state().shown.kind, FileKind::Rec);
        QVERIFY(w.state().shown.ok);
        window->findChild<QPushButton*>(QStringLiteral("btnPause"))->click();
        QVERIFY(w.commandButton(CommandButton::Print)->isEnabled());
        // Closing stops the player and puts the downloaded file back on display with its own
        // bytes.
        window->close();
        QCOMPARE(window->player().state(), RecordingPlayer::State::Prepared);
        QCOMPARE(cache.count(), 2);
        QCOMPARE(w.unsavedFileCount(), 2);
        QCOMPARE(w.state().file.fileName, downloaded[1].name);
        QCOMPARE(w.state().file.validBytes().toByteArray(), downloaded[1].bytes);
        QVERIFY(w.commandButton(CommandButton::Save)->isEnabled());
        w.attachDatabase(nullptr, nullptr);
    }

    // A recording named on the command line opens the playback window on it,
    // here as a stick formatted elsewhere leaves it: every ending in lower
    // case. A frames file without one whole frame is refused with its reason.
    void recordingFromTheCommandLine()
    {
        QTemporaryDir folder;
        for (const DemoFile& f : demonstrationRecordings()) {
            if (!f.name.startsWith(QLatin1String("REC0SM01")))
                continue;
            // left(9) keeps "REC0SM01." and only the three-letter ending is lower-cased.
            const QString lower = f.name.left(9) + f.name.right(3).toLower();
            writeFile(folder.filePath(lower), f.bytes);
            writeFile(
                folder.filePath(f.name.left(9) + QStringLiteral("log")), sideFileBytes(f.name.left(8), f.instrumentId));
        }
        // 991 bytes are the leading byte and one frame with no closing byte, so the file has no
        // whole frame; the refusal must name that size.
        writeFile(folder.filePath("SHORT.REC"), QByteArray(991, '\0'));
        writeFile(folder.filePath("SHORT.SET"), demoRecordingPart("SM01.SET").bytes);

        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data;
        QVERIFY(data.open(programDir() + QStringLiteral("command-line-test.mdb")));
        DataCache cache;
        w.attachDatabase(&data, &cache);

        // One recording path opens the playback window on its folder, which lists both recordings
        // there; the displayed name is in upper case.
        w.localData().openPaths({ folder.filePath("REC0SM01.rec") });
        auto* play = w.findChild<PlaybackCommands*>();
        QVERIFY(play && play->window() && play->window()->isVisible());
        PlaybackWindow* window = play->window();
        QCOMPARE(window->listing().files.size(), 2);
        QCOMPARE(window->listing().files[0].fileName, QStringLiteral("REC0SM01.rec"));
        QCOMPARE(window->listing().files[0].identifier, QStringLiteral("U02012080001"));
        window->findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        QCOMPARE(window->player().state(), RecordingPlayer::State::Playing);
        QCOMPARE(window->player().frameCount(), 50);
        QCOMPARE(w.state().file.fileName, QStringLiteral("REC0SM01.REC"));
        window->findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
        QVERIFY(ask.texts.isEmpty());

        // A second path reuses the open window; SHORT.REC is listed second.
        w.localData().openPaths({ folder.filePath("SHORT.REC") });
        QCOMPARE(window->listing().files[1].fileName, QStringLiteral("SHORT.REC"));
        window->findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        QVERIFY(window->player().state() != RecordingPlayer::State::Playing);
        QCOMPARE(ask.texts.size(), 1);
        QVERIFY2(ask.texts[0].contains(QStringLiteral("SHORT.REC")) && ask.texts[0].contains(QStringLiteral("991")),
            qPrintable(ask.texts[0]));
        window->close();
        w.attachDatabase(nullptr, nullptr);
    }

    void listingStopsAt512()
    {
        QTemporaryDir folder;
        // 513 files, R0000.REC to R0512.REC, one more than the listing keeps.
        for (int i = 0; i < 513; ++i)
            writeFile(folder.filePath(QStringLiteral("R%1.REC").arg(i, 4, 10, QLatin1Char('0'))), "x");
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        // The window is built on the interaction alone, with no database, so only the listing and
        // its message are tested.
        PlaybackWindow window(ask);
        window.listFolder(folder.path());
        QCOMPARE(window.listing().files.size(), 512);
        QCOMPARE(ask.messages, QList<Msg>({ Msg::TooManyLocalFiles }));
    }
};

// QTEST_MAIN supplies main() and runs the slots in declaration order; the .moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRecording)
#include "TestRecording.moc"
