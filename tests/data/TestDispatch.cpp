// Choosing the decoder by the name, the pages each kind shows, and refusing
// files that do not hold their layout.
#include "TestSupport.h"

#include "config/Language.h"
#include "config/ProgramDir.h"
#include "data/CurrentFile.h"

#include <QtTest>

using Pages = QList<int>;
// Registering the type lets a QList<int> serve as the pages data column.
Q_DECLARE_METATYPE(Pages)

namespace {
Pages visiblePages(const DecodedFile& f)
{
    // Collects the index of each page whose pageVisible entry is set, in rising order, so the list
    // compares directly with a Pages literal.
    Pages pages;
    for (int i = 0; i < DataPageCount; ++i) {
        if (f.pageVisible[static_cast<size_t>(i)])
            pages << i;
    }
    return pages;
}
} // namespace

class TestDispatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Refusal reasons come from the shipped English language file.
    void initTestCase()
    {
        // TAVRINE_SOURCE_DIR points the program directory at the source tree's resources.
        // loadMessages then reads the English texts that the refusal checks below match word for
        // word, so it has to run before any test that reads a refusal.
        setProgramDir(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources"));
        loadMessages(QStringLiteral("eng"));
    }

    void kindByName_data()
    {
        // Only the uppercase end of the name decides the kind, with or without a dot, and a
        // directory in the path makes no difference. The same waveform bytes go in every row. A
        // lowercase end, LOG or an empty name is not handled and gives FileKind::None.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("kind");
        QTest::newRow("with a dot") << "F0001.SET" << true << int(FileKind::Set);
        QTest::newRow("without a dot") << "F0001SET" << true << int(FileKind::Set);
        QTest::newRow("lower case is not a kind") << "F0001.set" << false << int(FileKind::None);
        QTest::newRow("only the end counts") << "SET.WAV" << true << int(FileKind::Wav);
        QTest::newRow("keypad screen") << "KEY.WAV" << true << int(FileKind::Wav);
        QTest::newRow("recording path") << "/data/rec/R1.REC" << true << int(FileKind::Rec);
        QTest::newRow("side file") << "F0001.LOG" << false << int(FileKind::None);
        QTest::newRow("empty") << "" << false << int(FileKind::None);
    }
    void kindByName()
    {
        QFETCH(QString, name);
        const InstrumentModel model = smallModel();
        const DecodedFile f = Dispatch(name, wavFile(plainParameters(), model), model);
        QTEST(f.handled, "handled");
        QTEST(int(f.kind), "kind");
        // The small model fills modelField with QMX80 whichever name is given, including the names
        // that are not handled.
        QCOMPARE(f.modelField, QStringLiteral("QMX80"));
    }

    void pages_data()
    {
        // SET shows pages 0 to 2 without a trace, WAV adds page 3, and REC shows pages 0 to 2 but
        // draws the trace.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Pages>("pages");
        QTest::addColumn<bool>("drawTrace");
        QTest::newRow("SET") << "A.SET" << Pages{ 0, 1, 2 } << false;
        QTest::newRow("WAV") << "A.WAV" << Pages{ 0, 1, 2, 3 } << true;
        QTest::newRow("REC") << "A.REC" << Pages{ 0, 1, 2 } << true;
    }
    void pages()
    {
        QFETCH(QString, name);
        const InstrumentModel model = largeModel();
        // Names ending in SET get parameter-set bytes. WAV and REC get the same waveform bytes, so
        // a recording is read here from a waveform-shaped frame.
        const QByteArray bytes = name.endsWith(QLatin1String("SET")) ? SetFile(plainParameters(), model)
                                                                     : wavFile(plainParameters(), model);
        const DecodedFile f = Dispatch(name, bytes, model);
        QVERIFY2(f.ok, qPrintable(f.refusal));
        QTEST(visiblePages(f), "pages");
        QTEST(f.drawTrace, "drawTrace");
        QVERIFY(f.redrawScreen);
        // Every kind asks for a redraw and opens on the parameters page. The panel states are
        // optionals: each must be set and equal, with the screen panel shown and the chart panel
        // hidden.
        QCOMPARE(f.activePage, int(PageParameters));
        QCOMPARE(f.screenPanelVisible, std::optional<bool>(true));
        QCOMPARE(f.chartPanelVisible, std::optional<bool>(false));
    }

    void modelField_data()
    {
        // An ARVO model leaves the field empty and QMX80 gives its designation. With x.txt and no
        // bytes nothing is decoded, yet the field is still filled from the model.
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("field");
        QTest::newRow("ARVO models leave it empty") << "ARVO50"
                                                    << "";
        QTest::newRow("QMX80") << "QMX80"
                               << "QMX80";
    }
    void modelField()
    {
        QFETCH(QString, designation);
        const DecodedFile f = Dispatch(QStringLiteral("x.txt"), {}, ModelNamed(designation));
        QVERIFY(!f.handled);
        QTEST(f.modelField, "field");
    }

    // A file shorter than its layout is refused with its size and the size needed.
    void shortFilesRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("cut");
        // 1329 and 6719 are the large model's parameter-set and waveform sizes, so a cut at 1329
        // leaves a waveform holding only its parameter-set part. The refusal must name the cut
        // size and say "too short".
        QTest::newRow("SET one byte short") << "A.SET" << 1329 - 1;
        QTest::newRow("WAV one byte short") << "A.WAV" << 6719 - 1;
        QTest::newRow("WAV cut after its parameters") << "A.WAV" << 1329;
        QTest::newRow("empty WAV") << "A.WAV" << 0;
    }
    void shortFilesRefused()
    {
        QFETCH(QString, name);
        QFETCH(int, cut);
        const InstrumentModel model = largeModel();
        const QByteArray whole = wavFile(plainParameters(), model);
        // The cut sizes in the rows assume this length, so the length is checked first.
        QCOMPARE(whole.size(), 6719);
        const DecodedFile f = Dispatch(name, whole.left(cut), model);
        QVERIFY(f.handled);
        QVERIFY(!f.ok);
        QVERIFY2(f.refusal.contains(QString::number(cut)) && f.refusal.contains(QStringLiteral("too short")),
            qPrintable(f.refusal));
    }

    // A parameter set or waveform has exactly the size of its model's layout.
    // A longer file (a large-screen waveform whose side file names a
    // small-screen model, a waveform with bytes appended) would decode into
    // values read from the wrong places: it is refused with the size expected
    // and, where the size is that of another layout, the geometry it belongs to.
    void filesOfAnotherSizeRefused_data()
    {
        // madeFor picks the model that writes the bytes and readAs the model Dispatch reads them
        // with. The expected refusal is matched in full, and the small sizes appear in it: 1020
        // for a parameter set and 3770 for a waveform.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("madeFor");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QString>("readAs");
        QTest::addColumn<QString>("reason");
        const QString large
            = QStringLiteral("of an instrument with 11 header lines of 51 characters and 440 trace points");
        const QString small
            = QStringLiteral("of an instrument with 7 header lines of 36 characters and 220 trace points");
        QTest::newRow("large waveform read as small")
            << "A.WAV"
            << "ZWT60" << 0 << "QMX80"
            << "the file has 6719 bytes, too long for a waveform of the model QMX80 (3770 bytes); "
               "6719 bytes is the size of a waveform "
                + large;
        QTest::newRow("small waveform read as large")
            << "A.WAV"
            << "QMX80" << 0 << "ZWT60"
            << "the file has 3770 bytes, too short for a waveform of the model ZWT60 (6719 bytes); "
               "3770 bytes is the size of a waveform "
                + small;
        QTest::newRow("large parameter set read as small")
            << "A.SET"
            << "ZWT60" << 0 << "QMX80"
            << "the file has 1329 bytes, too long for a parameter set of the model QMX80 (1020 bytes); "
               "1329 bytes is the size of a parameter set "
                + large;
        QTest::newRow("waveform one byte long")
            << "A.WAV"
            << "ZWT60" << 1 << "ZWT60"
            << "the file has 6720 bytes, too long for a waveform of the model ZWT60 (6719 bytes)";
        QTest::newRow("a waveform named SET")
            << "A.SET"
            << "QMX80" << 0 << "QMX80"
            << "the file has 3770 bytes, too long for a parameter set of the model QMX80 (1020 bytes); "
               "3770 bytes is the size of a waveform "
                + small;
    }
    void filesOfAnotherSizeRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, madeFor);
        QFETCH(int, extra);
        QFETCH(QString, readAs);
        const InstrumentModel maker = ModelNamed(madeFor);
        // A SET name gets parameter-set bytes only when the two models differ. Otherwise waveform
        // bytes are written, which gives the 3770-byte waveform under a SET name.
        QByteArray bytes = name.endsWith(QLatin1String("SET")) && madeFor != readAs ? SetFile(plainParameters(), maker)
                                                                                    : wavFile(plainParameters(), maker);
        // The extra bytes lengthen the file by that many, so one byte turns 6719 into 6720.
        bytes.append(QByteArray(extra, '\x55'));
        const DecodedFile f = Dispatch(name, bytes, ModelNamed(readAs));
        QVERIFY(f.handled);
        QVERIFY(!f.ok);
        QTEST(f.refusal, "reason");
    }

    // A recording may hold more than one frame: only the frame's places are read.
    void recordingLongerThanAFrame()
    {
        const InstrumentModel model = smallModel();
        // 500 bytes past a whole waveform: the REC name accepts this, while the size check refuses
        // a longer WAV.
        QByteArray bytes = wavFile(plainParameters(), model);
        bytes.append(QByteArray(500, '\x01'));
        const DecodedFile f = Dispatch(QStringLiteral("R.REC"), bytes, model);
        QVERIFY2(f.ok, qPrintable(f.refusal));
    }

    // The buffer holds bytes of an earlier, longer file beyond ReceiveLength: they are never read.
    void onlyValidBytesAreRead()
    {
        const InstrumentModel model = smallModel();
        // assign loads a whole small waveform, then setLength marks only 1020 bytes valid, the
        // size of a small parameter set. As a WAV those bytes are too short. As a SET they fit,
        // which shows that the waveform bytes still in the buffer are not counted.
        CurrentFile file;
        file.assign(wavFile(plainParameters(), model));
        file.setLength(1020);
        file.fileName = QStringLiteral("B.WAV");
        QVERIFY(!dispatchFile(QStringLiteral("B.WAV"), file, model, &namedMessage).ok);
        QVERIFY(dispatchFile(QStringLiteral("B.SET"), file, model, &namedMessage).ok);
    }

    // Playback loads the recording's parameter set, then places each frame's trace and
    // results where a waveform has them: beyond ReceiveLength, and still read.
    void recordingFrameBeyondLength()
    {
        const InstrumentModel model = smallModel();
        // The buffer starts as a parameter set, so ReceiveLength is 1020. place then writes the
        // trace and the results at the waveform offsets, and the length stays 1020. The path given
        // to dispatchFile carries a directory, but the displayed name drops it.
        CurrentFile file;
        file.assign(SetFile(plainParameters(), model));
        file.fileName = QStringLiteral("R1.REC");
        TraceSampleList trace(2 * model.tracePoints, 0);
        trace[5] = 77;
        GateResults results;
        results.soundPathA = 46.5;
        QVERIFY(file.place(TraceOffset(model), encodeTrace(trace, model.tracePoints)));
        QVERIFY(file.place(resultBlockOffset(model), encodeResults(results)));
        QCOMPARE(file.ReceiveLength, 1020);

        const DecodedFile f = dispatchFile(QStringLiteral("/rec/R1.REC"), file, model, &namedMessage);
        QVERIFY2(f.ok, qPrintable(f.refusal));
        QCOMPARE(f.records.trace[5], quint16(77));
        QCOMPARE(f.records.results.soundPathA, 46.5);
        QCOMPARE(f.display.file.fileName, QStringLiteral("R1.REC"));
        // A waveform file of that length is still refused.
        QVERIFY(!dispatchFile(QStringLiteral("R1.WAV"), file, model, &namedMessage).ok);
    }

    void noModelNoDecoding()
    {
        // A default-constructed model gives no layout to check against, so even 2000 bytes are
        // refused, with some reason.
        const DecodedFile f = Dispatch(QStringLiteral("A.SET"), QByteArray(2000, '\0'), InstrumentModel{});
        QVERIFY(!f.ok);
        QVERIFY(!f.refusal.isEmpty());
    }

    // A thickness file whose size does not fit its count of readings is
    // refused with the size it should have; crawler runs are not decoded yet.
    void thicknessRefusals()
    {
        // For 4000 zero bytes read as a small-model thickness file, the expected size is 1238.
        // refusalText carries that size into the message. A crawler run of 4000 bytes passes,
        // while 13 bytes are refused as too short and the message names that size.
        const DecodedFile thk = Dispatch(QStringLiteral("A.THK"), QByteArray(4000, '\0'), smallModel());
        QVERIFY(thk.handled);
        QVERIFY(!thk.ok);
        QCOMPARE(thk.refusalReason.reason, RefusalReason::WrongSize);
        QCOMPARE(thk.refusalReason.expected, 1238);
        QVERIFY(refusalText(thk, QStringLiteral("A.THK")).contains(QLatin1String("1238 bytes")));
        // A crawler run has no fixed size: only its header must be there.
        QVERIFY(Dispatch(QStringLiteral("A.ATH"), QByteArray(4000, '\0'), smallModel()).ok);
        const DecodedFile ath = Dispatch(QStringLiteral("A.ATH"), QByteArray(13, '\0'), smallModel());
        QVERIFY(ath.handled && !ath.ok);
        QCOMPARE(ath.refusalReason.reason, RefusalReason::TooShort);
        QVERIFY(refusalText(ath, QStringLiteral("A.ATH")).contains(QLatin1String("13 bytes")));
    }

    void clearDisplay()
    {
        // ClearDisplay(true) gives the inch axis title and an empty chart with bottomMax 0 and
        // leftMax 100. Every series is hidden and has no points, and each keeps a name built from
        // its number. The sampled text fields are empty, and allParameters holds 81 empty entries.
        const DisplayContent d = ClearDisplay(true, &namedMessage);
        QCOMPARE(d.chart.bottomTitle, QStringLiteral("M10(in)"));
        QCOMPARE(d.chart.leftTitle, QStringLiteral("M11(%)"));
        QCOMPARE(d.chart.bottomMax, 0.0);
        QCOMPARE(d.chart.leftMax, 100.0);
        for (const auto& s : d.chart.series)
            QVERIFY(!s.visible && s.points.isEmpty());
        QCOMPARE(d.chart.seriesNo(20).name, QStringLiteral("Series20"));
        for (const QString& text : { d.thickness.readingList, d.thickness.notes[6], d.parameters.displayDelay,
                 d.results.reflectorSizeB, d.crawlerRun.highLimit, d.file.date })
            QVERIFY(text.isEmpty());
        QVERIFY(!d.showsProbe); // the probe shown before stays
        QCOMPARE(d.allParameters, QStringList(81, QString()));
    }
};

QTEST_GUILESS_MAIN(TestDispatch)
#include "TestDispatch.moc"
