// Recordings: where the frames lie in the frames file, how a frame takes the
// place of a waveform's trace and results behind the parameter set, the
// playback clock, and a recording played on the main window.
#include "app/CacheCommands.h"
#include "app/CachePositionBar.h"
#include "app/MainWindow.h"
#include "app/PlaybackCommands.h"
#include "config/Interaction.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "data/DemoSet.h"
#include "data/Dispatch.h"
#include "data/FileLayout.h"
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

namespace {
InstrumentModel modelNamed(const char* designation)
{
    InstrumentModel m;
    SelectModel(m, QString::fromLatin1(designation));
    return m;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

DemoFile demoRecordingPart(const char* kind)
{
    for (const DemoFile& f : DemonstrationRecordings())
        if (f.name.endsWith(QLatin1String(kind)))
            return f;
    return {};
}
} // namespace

class TestRecording : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDir(m_dir.path());
        QFile::copy(QString::fromLocal8Bit(qgetenv("TAVRINE_SOURCE_DIR")) + QStringLiteral("/resources/eng.lgg"),
            ProgramDir() + QStringLiteral("eng.lgg"));
        writeFile(ProgramDir() + QStringLiteral("Tavrine.ini"),
            "[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=eng\n");
    }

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
        SelectModel(m, model);
        QCOMPARE(RecordingFrameSize(m), frameSize);
        QCOMPARE(RecordingFrameCount(2 + 3 * frameSize, frameSize), 3);
        QCOMPARE(RecordingFrameCount(1 + 3 * frameSize, frameSize), 2);
        QVERIFY(RecordingSizeFits(2 + 3 * frameSize, frameSize));
        QVERIFY(!RecordingSizeFits(1 + 3 * frameSize, frameSize));
        QCOMPARE(RecordingFrameCount(1, frameSize), 0);
        QCOMPARE(RecordingFrameOffset(1, frameSize), 1 + frameSize); // 991 on the small geometry
    }

    void times()
    {
        QCOMPARE(RecordingTimeText(50), QStringLiteral("00:00:10"));
        QCOMPARE(RecordingTimeText(25), QStringLiteral("00:00:05"));
        QCOMPARE(RecordingTimeText(5 * 3725), QStringLiteral("01:02:05"));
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
        const int frameSize = RecordingFrameSize(model);
        const QByteArray frame = rec.bytes.mid(RecordingFrameOffset(7, frameSize), frameSize);
        QVERIFY(PlaceRecordingFrame(file, frame, model));
        QVERIFY(!PlaceRecordingFrame(file, frame.chopped(1), model));
        QCOMPARE(file.validBytes(), QByteArrayView(set.bytes)); // the parameter set as it was

        const DecodedFile d
            = DispatchFile(QStringLiteral("REC0SM01.REC"), file, model, [](int n) { return QString::number(n); });
        QVERIFY(d.ok);
        QCOMPARE(EncodeTrace(d.records.trace, model.tracePoints), frame.left(4 * model.tracePoints));
        QCOMPARE(EncodeResults(d.records.results), frame.mid(4 * model.tracePoints));
        CurrentRecords fromSet;
        QString reason;
        QVERIFY(DecodeSetFile(set.bytes, model, fromSet, &reason));
        QCOMPARE(d.records.header.headerText, fromSet.header.headerText);
    }

    // A frames file cut in its last frame: reported as not fitting, and the
    // whole frames before the cut are still read.
    void cutFramesFile()
    {
        const InstrumentModel model = modelNamed("QMX80");
        const DemoFile rec = demoRecordingPart("SM01.REC");
        const QString path = m_dir.filePath("CUT.REC");
        writeFile(path, rec.bytes.left(rec.bytes.size() - 500));
        RecordingFrames frames;
        QString reason;
        QVERIFY(frames.open(path, model, &reason));
        QVERIFY(!frames.sizeFits());
        QCOMPARE(frames.count(), 49);
        QCOMPARE(frames.frame(48).size(), 990);
        QVERIFY(frames.frame(49).isEmpty());
        QVERIFY(frames.frame(-1).isEmpty());
        QVERIFY(!frames.open(m_dir.filePath("NONE.REC"), model, &reason));
        QVERIFY(reason.contains(QStringLiteral("NONE.REC")));
    }

    void playerClock()
    {
        RecordingPlayer p;
        QSignalSpy due(&p, &RecordingPlayer::frameDue);
        p.prepare();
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
        QCOMPARE(p.state(), RecordingPlayer::State::Prepared);
        QCOMPARE(p.index(), 0);
        QVERIFY(!p.isTimerRunning());

        // A file shorter than one frame ends at the first tick, showing nothing.
        due.clear();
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
            p.nextSpeed();
            labels << RecordingPlayer::speedLabel(p.speedStep());
            intervals << RecordingPlayer::intervalMs(p.speedStep());
        }
        QCOMPARE(labels, QStringList({ "X2", "X4", "X8", "" }));
        QCOMPARE(intervals, QList<int>({ 100, 50, 25, 200 }));
        p.nextSpeed();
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
        for (const DemoFile& f : DemonstrationRecordings()) {
            writeFile(folder.filePath(f.name), f.bytes);
            writeFile(folder.filePath(SideFilePath(f.name)), SideFileBytes(f.name.left(8), f.instrumentId));
        }
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data(ask);
        QVERIFY(data.open(ProgramDir() + QStringLiteral("play-test.mdb")));
        DataCache cache(ask);
        w.attachDatabase(&data, &cache);
        const QList<DemoFile> downloaded = DemonstrationSet().mid(0, 2);
        for (const DemoFile& f : downloaded)
            cache.appendReceivedFile(f.bytes, f.name, f.explain, f.instrumentId);
        w.cache().showCurrentRecord();
        w.showFilesArrived();
        QCOMPARE(w.state().file.fileName, downloaded[1].name);

        PlaybackCommands play(w);
        play.showWindow();
        PlaybackWindow* window = play.window();
        window->listFolder(folder.path());
        QCOMPARE(window->listing().files.size(), 2);
        window->selectRow(1); // REC0SM01, the small screen
        QCOMPARE(window->listing().files[1].identifier, QStringLiteral("U02012080001"));
        window->findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        QCOMPARE(window->player().state(), RecordingPlayer::State::Playing);
        QCOMPARE(window->player().frameCount(), 50);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("labFileTime"))->text(), QStringLiteral("00:00:10"));
        QCOMPARE(w.state().file.fileName, QStringLiteral("REC0SM01.REC"));
        QVERIFY(!w.commandButton(CommandButton::Print)->isEnabled());
        QCOMPARE(cache.count(), 2);
        QCOMPARE(w.unsavedFileCount(), 2);
        QCOMPARE(w.positionBar().shownCount(), 2);

        for (int i = 0; i < 26; ++i)
            window->player().tick();
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("labPlayTime"))->text(), QStringLiteral("00:00:05"));
        QCOMPARE(w.state().shown.kind, FileKind::Rec);
        QVERIFY(w.state().shown.ok);
        window->findChild<QPushButton*>(QStringLiteral("btnPause"))->click();
        QVERIFY(w.commandButton(CommandButton::Print)->isEnabled());
        window->close();
        QCOMPARE(window->player().state(), RecordingPlayer::State::Prepared);
        QCOMPARE(cache.count(), 2);
        QCOMPARE(w.unsavedFileCount(), 2);
        QCOMPARE(w.state().file.fileName, downloaded[1].name);
        QCOMPARE(w.state().file.validBytes().toByteArray(), downloaded[1].bytes);
        QVERIFY(w.commandButton(CommandButton::Save)->isEnabled());
        w.attachDatabase(nullptr, nullptr);
    }

    void listingStopsAt512()
    {
        QTemporaryDir folder;
        for (int i = 0; i < 513; ++i)
            writeFile(folder.filePath(QStringLiteral("R%1.REC").arg(i, 4, 10, QLatin1Char('0'))), "x");
        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        PlaybackWindow window(ask);
        window.listFolder(folder.path());
        QCOMPARE(window.listing().files.size(), 512);
        QCOMPARE(ask.messages, QList<Msg>({ Msg::TooManyLocalFiles }));
    }
};

QTEST_MAIN(TestRecording)
#include "TestRecording.moc"
