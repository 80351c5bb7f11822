// Writing firmware and parameter sets into the instrument, in virtual time
// against the simulator's core: the block protocol, the frames on the line,
// what the instrument ends up holding, and what happens when replies fail.
#include "SimulatedInstrumentBench.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "data/FileLayout.h"
#include "link/Upload.h"
#include "link/UploadImage.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An upgrade file of `size` bytes whose trailer names `address`.
QByteArray upgradeFile(int size, quint32 address)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 31 + (i >> 9)) & 0xFF);
    b[size - 7] = static_cast<char>(address >> 16);
    b[size - 6] = static_cast<char>(address >> 8);
    b[size - 5] = static_cast<char>(address);
    return b;
}

UploadImage firmwareImage(const QByteArray& file)
{
    UploadImage::Refusal refusal;
    const UploadImage image = UploadImage::firmware(file, &refusal);
    Q_ASSERT(refusal == UploadImage::Refusal::None);
    return image;
}

// The instrument's firmware memory from `address`, as long as the blocks reach.
QByteArray storedFrom(const SimulatedInstrumentBench& bench, quint32 address)
{
    return bench.instrument->writes().firmware.mid(address);
}

struct UploadRun {
    QList<UploadResult> results;
    QStringList steps;      // "block/step" of every frame sent, as the status bar counts them
    QList<int> progressBar; // the progress bar's position at every address frame
};

UploadImage parameterSetImage(const QByteArray& set)
{
    UploadImage::Refusal refusal;
    const UploadImage image = UploadImage::parameterSet(
        QStringLiteral("PARA01.SET"), set, QStringLiteral("U02012080001"), QStringLiteral("U02012080001"), &refusal);
    Q_ASSERT(refusal == UploadImage::Refusal::None);
    return image;
}

// A parameter set of the bench's instrument: the size its model's sets
// have, a value of its own in every byte.
QByteArray modelSizedSet()
{
    InstrumentModel model;
    selectModelForIdentifier(model, QStringLiteral("U02012080001"));
    QByteArray set(setFileSize(model), '\0');
    for (int i = 0; i < set.size(); ++i)
        set[i] = static_cast<char>(i * 7);
    return set;
}

UploadRun uploadNow(SimulatedInstrumentBench& bench, const UploadImage& image)
{
    UploadRun run;
    Upload& upload = bench.link->upload();
    QObject::connect(&upload, &Upload::finished, [&run](const UploadResult& r) { run.results << r; });
    QObject::connect(&upload, &Upload::progressed, [&run](const UploadProgress& p) {
        run.steps << QStringLiteral("%1/%2").arg(p.block).arg(p.step);
        if (p.step == 1)
            run.progressBar << p.block + 1;
    });
    upload.start(image);
    bench.runUntil([&] { return !run.results.isEmpty(); });
    QObject::disconnect(&upload, nullptr, nullptr, nullptr);
    return run;
}

} // namespace

class TestUpload : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        setProgramDir(m_dir.path());
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));
    }

    // An image of S bytes takes S div 4096 + 1 blocks; the last block's
    // bytes beyond the file are zeros, whatever was uploaded before.
    void blocksOfAnImage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("blocks");
        QTest::newRow("5000 bytes") << 5000 << 2;
        QTest::newRow("8192 bytes, a last block beyond the file") << 8192 << 3;
    }
    void blocksOfAnImage()
    {
        QFETCH(int, size);
        QFETCH(int, blocks);
        SimulatedInstrumentBench bench;
        QVERIFY(bench.connectNow());
        // A longer image first, so that stale bytes would show in the tail.
        uploadNow(bench, firmwareImage(QByteArray(3 * 4096, '\x5A') + upgradeFile(7, 0x010000)));
        bench.written.clear();

        const QByteArray file = upgradeFile(size, 0x010000);
        const UploadImage image = firmwareImage(file);
        QCOMPARE(image.blockCount(), blocks);
        const UploadRun run = uploadNow(bench, image);

        QCOMPARE(run.results.size(), 1);
        QCOMPARE(run.results[0].outcome, UploadOutcome::Complete);
        QCOMPARE(run.results[0].blocksWritten, blocks);
        QStringList expected;
        for (int b = 0; b < blocks; ++b)
            for (int s = 1; s <= 6; ++s)
                expected << QStringLiteral("%1/%2").arg(b).arg(s);
        QCOMPARE(run.steps, expected);
        QCOMPARE(run.progressBar.last(), size / 4096 + 1);

        const QByteArray stored = storedFrom(bench, 0x010000);
        QCOMPARE(stored.left(size), file);
        QCOMPARE(stored.mid(size, blocks * 4096 - size), QByteArray(blocks * 4096 - size, '\0'));
        QCOMPARE(bench.shell.calls.mid(bench.shell.calls.size() - 2),
            (QStringList{ QStringLiteral("saveAndDisableButtons"), QStringLiteral("restoreButtons") }));
    }

    // The frames of a block byte for byte: address (block 1 of an image at
    // 0x010000 goes to 0x011000), the first data frame's head and length,
    // the commit.
    void framesOfABlock()
    {
        SimulatedInstrumentBench bench;
        QVERIFY(bench.connectNow());
        bench.written.clear();
        uploadNow(bench, firmwareImage(upgradeFile(5000, 0x010000)));
        QCOMPARE(bench.written.size(), 12);
        QCOMPARE(spaced(bench.written[6]), spaced(buildCommandFrame('R', hex("00 00 01 01 10 00"))));
        QCOMPARE(bench.written[6].size(), 14);
        QCOMPARE(spaced(bench.written[6].left(8)), QByteArray("80 88 52 00 06 00 00 01"));
        QCOMPARE(spaced(bench.written[7].left(8)), QByteArray("80 88 52 04 03 00 00 02"));
        QCOMPARE(bench.written[7].size(), 1035);
        QCOMPARE(spaced(bench.written[11]), spaced(hex("80 88 52 00 03 00 00 00 5D DD AA")));
    }

    // A reply spoilt at step 4 of the first block (the second data frame's
    // reply): a data frame makes the whole block start again from its
    // address frame, the progress bar stepping back; the image arrives whole
    // whatever became of the reply, a late one included.
    void spoiltReplyInABlock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("no reply") << int(FaultKind::Silent);
        QTest::newRow("wrong checksum") << int(FaultKind::Checksum);
        QTest::newRow("refused") << int(FaultKind::ErrorBit);
        QTest::newRow("another letter") << int(FaultKind::OtherLetter);
        QTest::newRow("in two pieces") << int(FaultKind::Split);
        QTest::newRow("late") << int(FaultKind::Delay);
    }
    void spoiltReplyInABlock()
    {
        QFETCH(int, kind);
        // Request 1 is the identify; 2 the address, 3 to 5 the steps 2 to 4.
        SimulatedInstrumentBench bench(faultOn(FaultKind(kind), 5, 5));
        QVERIFY(bench.connectNow());
        const QByteArray file = upgradeFile(5000, 0);
        const UploadRun run = uploadNow(bench, firmwareImage(file));
        QCOMPARE(run.results.value(0).outcome, UploadOutcome::Complete);
        QCOMPARE(storedFrom(bench, 0).left(5000), file);
        if (FaultKind(kind) == FaultKind::Split) {
            // A reply in pieces is joined, not a failure.
            QCOMPARE(run.progressBar, (QList<int>{ 1, 2 }));
            return;
        }
        QCOMPARE(run.steps.mid(0, 5), (QStringList{ "0/1", "0/2", "0/3", "0/4", "0/1" }));
        QCOMPARE(run.progressBar, (QList<int>{ 1, 1, 2 }));
    }

    // A failure of the address or commit frame starts the block again from
    // its address frame too: a block is written again whole, never a frame
    // of it alone.
    void spoiltAddressOrCommitReply_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("address") << 2 << QStringList{ "0/1", "0/1", "0/2" };
        QTest::newRow("commit") << 7 << QStringList{ "0/5", "0/6", "0/1", "0/2" };
    }
    void spoiltAddressOrCommitReply()
    {
        QFETCH(int, request);
        QFETCH(QStringList, steps);
        SimulatedInstrumentBench bench(faultOn(FaultKind::Delay, request, request));
        QVERIFY(bench.connectNow());
        const QByteArray file = upgradeFile(5000, 0);
        const UploadRun run = uploadNow(bench, firmwareImage(file));
        QCOMPARE(run.results.value(0).outcome, UploadOutcome::Complete);
        QCOMPARE(storedFrom(bench, 0).left(5000), file);
        QVERIFY2(run.steps.join(' ').contains(steps.join(' ')), qPrintable(run.steps.join(' ')));
    }

    // The commit goes only when the last data frame's response time has run
    // out with no other reply on the line; a reply that arrives in that wait
    // (here the repeat of the third data frame's acknowledgement, 400 ms
    // late, taken for the fourth's, whose own then follows) means the
    // frames were not answered one each, and the block starts again.
    void theCommitWaitsForACertainCount()
    {
        SimConfig config;
        config.faultScript = { { 5, FaultKind::Repeat } }; // the block's third data frame (step 4)
        config.repeatGapMs = 400;
        SimulatedInstrumentBench bench(config);
        QVERIFY(bench.connectNow());
        qint64 lastDataAt = -1;
        qint64 commitAt = -1;
        QObject::connect(&bench.link->upload(), &Upload::progressed, [&](const UploadProgress& p) {
            if (p.step == 5 && lastDataAt < 0)
                lastDataAt = bench.clock.nowMs();
            if (p.step == 6 && commitAt < 0)
                commitAt = bench.clock.nowMs();
        });
        const QByteArray file = upgradeFile(5000, 0);
        const UploadRun run = uploadNow(bench, firmwareImage(file));
        QCOMPARE(run.results.value(0).outcome, UploadOutcome::Complete);
        QCOMPARE(run.steps.mid(0, 6), (QStringList{ "0/1", "0/2", "0/3", "0/4", "0/5", "0/1" }));
        QVERIFY(commitAt - lastDataAt >= LinkProtocol::ResponseTimeoutMs);
        QCOMPARE(storedFrom(bench, 0).left(5000), file);
    }

    // Two faults in one upload of 20,000 bytes (5 blocks): a first fault at
    // an address, a data frame, the last data frame or a commit, and a
    // refusal at every one of the next requests. Whatever the instrument
    // does, the upload ends with the image written whole: a refusal is
    // never charged to the wrong frame, and no block is committed with a
    // frame missing. (Without the count, a reply sent twice at request 2 and
    // a refusal at request 12 ended "complete" with a kilobyte missing.) A
    // reply 20 s late holds back every reply behind it, so three tries of
    // an address frame get no answer in time: that upload may fail, with
    // its message, but never end complete with a wrong image.
    void twoFaultsNeverMakeAWrongImage_data()
    {
        QTest::addColumn<bool>("parameterSet");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<int>("repeatGapMs");
        QTest::addColumn<bool>("mayFail");
        const int repeat = int(FaultKind::Repeat);
        const int late = int(FaultKind::Delay);
        QTest::newRow("firmware: reply sent twice") << false << repeat << 0 << 0 << false;
        QTest::newRow("firmware: reply sent twice, 400 ms apart") << false << repeat << 0 << 400 << false;
        QTest::newRow("firmware: reply sent twice, 2.5 s apart") << false << repeat << 0 << 2500 << false;
        QTest::newRow("firmware: reply late by 1 s") << false << late << 1000 << 0 << false;
        QTest::newRow("firmware: reply late by 3.5 s") << false << late << 3500 << 0 << false;
        QTest::newRow("firmware: reply late by 4.5 s") << false << late << 4500 << 0 << false;
        QTest::newRow("firmware: reply late by 8 s") << false << late << 8000 << 0 << false;
        QTest::newRow("firmware: reply late by 20 s") << false << late << 20000 << 0 << true;
        QTest::newRow("firmware: noise before a reply") << false << int(FaultKind::Noise) << 0 << 0 << false;
        QTest::newRow("parameter set: reply sent twice") << true << repeat << 0 << 0 << false;
        QTest::newRow("parameter set: reply sent twice, 400 ms apart") << true << repeat << 0 << 400 << false;
        QTest::newRow("parameter set: reply late by 4.5 s") << true << late << 4500 << 0 << false;
    }
    void twoFaultsNeverMakeAWrongImage()
    {
        QFETCH(bool, parameterSet);
        QFETCH(int, kind);
        QFETCH(int, lateMs);
        QFETCH(int, repeatGapMs);
        QFETCH(bool, mayFail);
        // A parameter set must be one of the connected model's (its size), so
        // it fills fewer blocks than the 20,000-byte firmware image; the
        // faults below all fall on its first block and the commit.
        const UploadImage image
            = parameterSet ? parameterSetImage(modelSizedSet()) : firmwareImage(upgradeFile(20000, 0x004000));
        if (!parameterSet)
            QCOMPARE(image.blockCount(), 5);
        // Request 1 is the identify; 2 the first address, 4 a data frame,
        // 6 the last data frame, 7 the commit of block 0.
        for (const int first : { 2, 4, 6, 7 }) {
            for (int refused = first + 1; refused <= first + 12; ++refused) {
                SimConfig config;
                config.faultScript = { { first, FaultKind(kind) }, { refused, FaultKind::ErrorBit } };
                config.delayMs = lateMs;
                config.repeatGapMs = repeatGapMs;
                SimulatedInstrumentBench bench(config);
                QVERIFY(bench.connectNow());
                const UploadRun run = uploadNow(bench, image);
                const SimWrites& writes = bench.instrument->writes();
                const QByteArray stored = (parameterSet ? writes.parameterSet : writes.firmware).mid(image.address());
                const QString where = QStringLiteral("fault at request %1, refusal at %2").arg(first).arg(refused);
                QVERIFY2(run.results.size() == 1, qPrintable(where));
                if (mayFail && run.results[0].outcome == UploadOutcome::GaveUp)
                    continue;
                QVERIFY2(run.results[0].outcome == UploadOutcome::Complete, qPrintable(where));
                QVERIFY2(stored == image.paddedBytes(), qPrintable(where));
            }
        }
    }

    // It never loops for ever: an address frame that is never answered
    // gives up after the RETIME tries, a block whose data frames never get
    // through after its restarts run out.
    void givesUp_data()
    {
        QTest::addColumn<int>("lostStep");
        QTest::addColumn<int>("framesSent");
        QTest::newRow("address frame, three tries") << 1 << 3;
        QTest::newRow("data frame, block restarts") << 3 << (Upload::BlockRestartLimit + 1) * 3;
    }
    void givesUp()
    {
        QFETCH(int, lostStep);
        QFETCH(int, framesSent);
        SimulatedInstrumentBench bench;
        QVERIFY(bench.connectNow());
        bench.written.clear();
        bench.loseRequest = [lostStep](const QByteArray& f) {
            return f.at(Frame::LetterOffset) == Command::Write && static_cast<quint8>(f.at(7)) == lostStep;
        };
        const UploadRun run = uploadNow(bench, firmwareImage(upgradeFile(5000, 0)));
        QCOMPARE(run.results.size(), 1);
        QCOMPARE(run.results[0].outcome, UploadOutcome::GaveUp);
        QCOMPARE(run.results[0].blocksWritten, 0);
        QCOMPARE(bench.written.size(), framesSent);
        QCOMPARE(bench.link->protocol().state(), LinkState::Idle);
        QCOMPARE(bench.shell.calls.last(), QStringLiteral("restoreButtons"));
    }

    // Cancelling stops before the next block: every block written is whole.
    void cancelBetweenBlocks()
    {
        SimulatedInstrumentBench bench;
        QVERIFY(bench.connectNow());
        Upload& upload = bench.link->upload();
        QObject::connect(&upload, &Upload::progressed, &upload, [&upload](const UploadProgress& p) {
            if (p.block == 1 && p.step == 3)
                upload.cancel();
        });
        const UploadRun run = uploadNow(bench, firmwareImage(upgradeFile(3 * 4096 + 10, 0)));
        QCOMPARE(run.results.value(0).outcome, UploadOutcome::Cancelled);
        QCOMPARE(run.results[0].blocksWritten, 2);
        QCOMPARE(bench.instrument->writes().commits, 2);
        QCOMPARE(bench.writeSteps().last(), QStringLiteral("0/0"));
    }

    // What is refused before anything is sent.
    void refusals_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("storedBy");
        QTest::addColumn<int>("refusal");
        const QString qmx80 = QStringLiteral("U02012080001");
        using R = UploadImage::Refusal;
        QTest::newRow("firmware larger than the image buffer")
            << "" << int(UploadImage::BufferSize + 1) << "" << int(R::TooLarge);
        QTest::newRow("firmware that fills the buffer") << "" << int(UploadImage::BufferSize) << "" << int(R::None);
        QTest::newRow("empty upgrade file") << "" << 0 << "" << int(R::Empty);
        QTest::newRow("upgrade file shorter than its trailer") << "" << 6 << "" << int(R::NoTrailer);
        InstrumentModel connected;
        selectModelForIdentifier(connected, qmx80);
        const int set = setFileSize(connected);
        QTest::newRow("a waveform is no parameter set") << "FILE1.WAV" << set << qmx80 << int(R::NotParameterSet);
        QTest::newRow("set of another screen kind") << "FILE1.SET" << set << "U01712080001" << int(R::OtherScreenKind);
        QTest::newRow("set of another model, same screen") << "FILE1.SET" << set << "U02412080001" << int(R::None);
        QTest::newRow("set of the same instrument") << "FILE1.SET" << set << qmx80 << int(R::None);
        // The instrument takes whatever it is sent as its settings: only a
        // parameter set laid out as the connected model's goes.
        QTest::newRow("100 bytes named .SET") << "FILE1.SET" << 100 << qmx80 << int(R::NotSetOfModel);
        QTest::newRow("a set cut short") << "FILE1.SET" << set - 1 << qmx80 << int(R::NotSetOfModel);
        QTest::newRow("a set with bytes added") << "FILE1.SET" << set + 1 << qmx80 << int(R::NotSetOfModel);
        QTest::newRow("a waveform renamed .SET")
            << "FILE1.SET" << wavFileSize(connected) << qmx80 << int(R::NotSetOfModel);
    }
    void refusals()
    {
        QFETCH(QString, fileName);
        QFETCH(int, size);
        QFETCH(QString, storedBy);
        QFETCH(int, refusal);
        UploadImage::Refusal got;
        if (fileName.isEmpty())
            UploadImage::firmware(QByteArray(size, '\1'), &got);
        else
            UploadImage::parameterSet(fileName, QByteArray(size, '\1'), storedBy, QStringLiteral("U02012080001"), &got);
        QCOMPARE(int(got), refusal);
    }

    // An upgrade's last block must end inside the instrument's 3-byte
    // addresses: one reaching past them would wrap to its first bytes.
    void firmwareWithinTheAddresses_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<quint32>("address");
        QTest::addColumn<int>("refusal");
        using R = UploadImage::Refusal;
        QTest::newRow("one block ending at the last address") << 4095 << quint32(0xFFF000) << int(R::None);
        QTest::newRow("its second block past the end") << 4096 << quint32(0xFFF000) << int(R::BeyondAddresses);
        QTest::newRow("a trailer alone at the last address") << 7 << quint32(0xFFFFFF) << int(R::BeyondAddresses);
    }
    void firmwareWithinTheAddresses()
    {
        QFETCH(int, size);
        QFETCH(quint32, address);
        QFETCH(int, refusal);
        UploadImage::Refusal got;
        const UploadImage image = UploadImage::firmware(upgradeFile(size, address), &got);
        QCOMPARE(int(got), refusal);
        if (got != UploadImage::Refusal::None)
            QCOMPARE(image.size(), 0);
    }

    // A parameter set goes to target 2 at address 0.
    void parameterSet()
    {
        SimulatedInstrumentBench bench;
        QVERIFY(bench.connectNow());
        bench.written.clear();
        const QByteArray set = modelSizedSet();
        const UploadRun run = uploadNow(bench, parameterSetImage(set));
        QCOMPARE(run.results.value(0).outcome, UploadOutcome::Complete);
        QCOMPARE(spaced(bench.written[0].left(12)), QByteArray("80 88 52 00 06 00 02 01 00 00 00 63"));
        QCOMPARE(bench.instrument->writes().parameterSet.left(set.size()), set);
        QVERIFY(bench.instrument->writes().firmware.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUpload)
#include "TestUpload.moc"
