// The waveform display: trace and gate marks on the chart, the trace grid,
// the result panels and the conclusion memo.
#include "TestSupport.h"

#include "config/Language.h"
#include "config/ProgramDir.h"
#include "data/NumberText.h"
#include "data/ResultTexts.h"
#include "data/WaveformDisplay.h"

#include <QtTest>

namespace {

// Builds a WAV image from the given settings, trace and results, and passes it through Dispatch as
// if it were a received file named W1.WAV. If the file is refused, qFatal aborts the whole test
// run and prints the refusal text. Callers can therefore read f.display without checking ok. The
// trace and the results default to empty.
DecodedFile showWav(const InstrumentSettings& p, const InstrumentModel& model, const TraceSampleList& trace = {},
    const GateResults& results = {})
{
    const DecodedFile f = Dispatch(QStringLiteral("W1.WAV"), wavFile(p, model, trace, results), model);
    if (!f.ok)
        qFatal("refused: %s", qPrintable(f.refusal));
    return f;
}

} // namespace

class TestWaveform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Trace and results go through wavFile and decodeWaveform. The results are then encoded again
    // and must give the same bytes as encoding the originals. That byte comparison covers every
    // field, including the ones that are not compared one by one below.
    void roundTrip()
    {
        const InstrumentModel model = largeModel();
        // The trace holds two halves of tracePoints samples each, as traceTable shows when it
        // reads the second half at offset tracePoints.
        TraceSampleList trace(2 * model.tracePoints);
        for (int i = 0; i < trace.size(); ++i)
            trace[i] = static_cast<quint16>(i * 37 % 401);
        GateResults r;
        // The qint32 cast keeps the top bit, which makes the mask negative. This checks that the
        // highest and lowest bits both survive decoding.
        r.invalidMask = qint32(0x80000001);
        r.soundPathA = 46.02;
        r.legA = 2;
        r.heightToCurveB = 41;
        r.dBToReferenceB = -2.3;
        r.unshown29To32 = { 1, 2, 3, 4 };
        CurrentRecords records;
        QVERIFY(decodeWaveform(wavFile(plainParameters(), model, trace, r), model, records, nullptr));
        QCOMPARE(records.trace, trace);
        const QByteArray again = encodeResults(records.results);
        QCOMPARE(again, encodeResults(r));
        QCOMPARE(records.results.invalidMask, r.invalidMask);
        QCOMPARE(records.results.soundPathA, 46.02);
        QCOMPARE(records.results.unshown29To32, r.unshown29To32);
    }

    // The small geometry draws 220 points from the start to 1.1 ranges beyond it.
    void horizontalScale()
    {
        InstrumentSettings p = plainParameters();
        p.displayDelay = 10; // 10 us at 5920 m/s: 59.2 mm of path before the screen
        const DecodedFile f = showWav(p, smallModel());
        const auto& trace = f.display.chart.seriesNo(1);
        QVERIFY(trace.visible);
        QCOMPARE(trace.points.size(), 220);
        QCOMPARE(trace.points.first().x(), 59.2);
        // Consecutive points are 0.5 mm apart. The last point is 219 steps on: 59.2 + 109.5 =
        // 168.7. The axis runs 220 * 0.5 = 110 mm past the start, to 169.2.
        QCOMPARE(trace.points.last().x(), 59.2 + 219 * 0.5);
        QCOMPARE(f.display.chart.bottomMin, 59.2);
        // qFuzzyCompare is used because the expected maximum is a sum of doubles.
        QVERIFY(qFuzzyCompare(f.display.chart.bottomMax, 59.2 + 110));
        QCOMPARE(f.display.chart.bottomTitle, QStringLiteral("M10(mm)"));
    }

    // In inches the velocity is already per microsecond: the delay becomes a path without dividing by 1000.
    void inchStart()
    {
        InstrumentSettings p = plainParameters();
        p.inchUnit = 1;
        p.displayDelay = 10;
        p.range = 254;
        const DecodedFile f = showWav(p, smallModel());
        // 0.2331 is the metric velocity, 5920 m/s, written in inches per microsecond. Ten
        // microseconds therefore put the first point at 2.331.
        QCOMPARE(f.display.chart.seriesNo(1).points.first().x(), 10 * 0.2331);
        QCOMPARE(f.display.chart.bottomTitle, QStringLiteral("M10(in)"));
    }

    // Gate B is expanded from 40 to 80. The trace starts at expandStart, and the axis ends 1.1
    // spans later: 40 + 1.1 * 40 = 84.
    void expandedView()
    {
        InstrumentSettings p = plainParameters();
        p.expanded = 1;
        p.expandGate = ExpandGate::B;
        p.expandStart = 40;
        p.expandEnd = 80;
        const DecodedFile f = showWav(p, smallModel());
        QCOMPARE(f.display.chart.seriesNo(1).points.first().x(), 40.0);
        QCOMPARE(f.display.chart.bottomMax, 84.0);
        // Gate B shows the expanded span whatever its own start; gate A keeps its values.
        QCOMPARE(f.display.chart.seriesNo(5).points, QList<QPointF>({ { 40, 30 }, { 80, 30 } }));
        // Series 3 is gate A, drawn from 20 to 30 at height 50 with the plain parameters.
        QCOMPARE(f.display.chart.seriesNo(3).points, QList<QPointF>({ { 20, 50 }, { 30, 50 } }));
    }

    // Series 3 to 8 are the gate marks; the list holds the ones expected to be visible. Gate A
    // logic 1 hides series 3 and leaves gate B, series 5. In radio frequency, gate A's level of 50
    // becomes 50 + 50 / 2 = 75 above the zero line. Its mirror, series 4, lies at 50 - 25 = 25.
    void gates_data()
    {
        QTest::addColumn<int>("detection");
        QTest::addColumn<int>("gateALogic");
        QTest::addColumn<QList<int>>("visibleGateSeries");
        QTest::addColumn<double>("gateAHeight");
        QTest::newRow("both gates") << 0 << 0 << QList<int>{ 3, 5 } << 50.0;
        QTest::newRow("gate A off") << 0 << 1 << QList<int>{ 5 } << 0.0;
        // In radio-frequency display the zero line is at 50 %: gates above it and mirrored below.
        QTest::newRow("radio frequency") << 3 << 0 << QList<int>{ 3, 4, 5, 6 } << 75.0;
    }
    // Every gate series from 3 to 8 is checked. A hidden series must also have no points, not just
    // visible set to false.
    void gates()
    {
        QFETCH(int, detection);
        QFETCH(int, gateALogic);
        QFETCH(QList<int>, visibleGateSeries);
        InstrumentSettings p = plainParameters();
        p.detection = Detection(detection);
        p.gateALogic = GateLogic(gateALogic);
        const DecodedFile f = showWav(p, smallModel());
        QList<int> visible;
        for (int n = 3; n <= 8; ++n) {
            if (f.display.chart.seriesNo(n).visible)
                visible << n;
            else
                QVERIFY(f.display.chart.seriesNo(n).points.isEmpty());
        }
        QCOMPARE(visible, visibleGateSeries);
        // Gate A's height is read only when gate A is drawn. With logic 1 series 3 has no points,
        // and first() would have nothing to return.
        if (gateALogic != 1)
            QTEST(f.display.chart.seriesNo(3).points.first().y(), "gateAHeight");
        if (detection == 3)
            QCOMPARE(f.display.chart.seriesNo(4).points.first().y(), 25.0);
    }

    // A sample equal to the reject level is drawn at 0, one above it unchanged; radio frequency suppresses nothing.
    void reject_data()
    {
        QTest::addColumn<int>("detection");
        QTest::addColumn<QList<double>>("heights");
        QTest::newRow("rectified") << 0 << QList<double>{ 0, 0, 21 };
        QTest::newRow("radio frequency") << 3 << QList<double>{ 10, 50, 20, 50, 21, 50 };
    }
    void reject()
    {
        QFETCH(int, detection);
        QFETCH(QList<double>, heights);
        const InstrumentModel model = smallModel();
        InstrumentSettings p = plainParameters();
        p.detection = Detection(detection);
        p.reject = 40;
        // All other samples are 100. Only the first three test the reject level.
        TraceSampleList trace(2 * model.tracePoints, 100);
        trace[0] = 20;
        trace[1] = 40;
        trace[2] = 42;
        const DecodedFile f = showWav(p, model, trace);
        const auto& points = f.display.chart.seriesNo(1).points;
        QCOMPARE(points.size(), detection == 3 ? 440 : 220);
        for (int i = 0; i < heights.size(); ++i)
            QCOMPARE(points[i].y(), heights[i]);
        if (detection == 3)
            QCOMPARE(points[0].x(), points[1].x());
    }

    // The trace as numbers for the reports: each column's path and its samples.
    void traceTable()
    {
        const InstrumentModel model = largeModel();
        TraceSampleList trace(2 * model.tracePoints, 0);
        trace[1] = 123;
        trace[model.tracePoints + 1] = 45;
        const DecodedFile f = showWav(plainParameters(), model, trace);
        const TraceTable& table = f.display.trace;
        QCOMPARE(table.paths.size(), 440);
        QCOMPARE(fixedDecimals(table.paths[1], 2), QStringLiteral("0.25"));
        QCOMPARE(table.samples[1], quint16(123));
        QCOMPARE(table.samples[440 + 1], quint16(45));
        QCOMPARE(fixedDecimals(table.paths[439], 2), QStringLiteral("109.75"));
    }

    // The conclusion memo in the program's language, from the shipped language files.
    void conclusion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("memo");
        QTest::newRow("both zero: multi-echo text")
            << "chs" << 0 << 0 << "被检测工件内部有 0 个缺陷达到或超过多波报警阈值。";
        QTest::newRow("three") << "chs" << 3 << 3 << "被检测工件内部有 3 个缺陷达到或超过多波报警阈值。";
        QTest::newRow("single echo") << "chs" << 3 << 0 << "被检测工件内部有缺陷达到或超过单波报警阈值。";
        QTest::newRow("English, three")
            << "eng" << 3 << 3 << "Flaws in the workpiece that reach or exceed the multi-echo alarm threshold: 3";
        QTest::newRow("English, single echo")
            << "eng" << 3 << 0 << "Flaws in the workpiece reach or exceed the single-echo alarm threshold.";
    }
    void conclusion()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(int, check);
        // The language files are read from the source tree's resources folder, named by
        // TAVRINE_SOURCE_DIR.
        setProgramDir(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/"));
        loadMessages(language);
        InstrumentSettings p = plainParameters();
        p.multiEchoCount = count;
        p.multiEchoCheck = check;
        const QString memo = showWav(p, smallModel()).display.conclusion;
        // The messages are reset before QTEST, because a failing QTEST returns at once. Otherwise
        // the loaded language would stay in place for the tests that follow.
        loadMessages(QStringLiteral("no-such-language")); // the other tests name their messages
        QTEST(memo, "memo");
    }

    // Bit 3 marks SA on most instruments, A%A on the screen-kind-6 ones.
    void invalidMask_data()
    {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("sa");
        QTest::addColumn<QString>("ampA");
        QTest::newRow("screen kind 2") << "ZWT60"
                                       << "* mm"
                                       << "65 %";
        QTest::newRow("screen kind 6") << "LOKA1120"
                                       << "46 mm"
                                       << "* %";
    }
    void invalidMask()
    {
        QFETCH(QString, designation);
        GateResults r;
        // Only bit 3 is set. The field it marks is shown as "*" followed by its unit, and the
        // other field keeps its value.
        r.invalidMask = 1 << 3;
        r.soundPathA = 46;
        r.heightA = 65;
        // ModelNamed picks the instrument geometry from its designation, and that decides which
        // field bit 3 marks.
        const InstrumentModel model = ModelNamed(designation);
        const DecodedFile f = showWav(plainParameters(), model, {}, r);
        QTEST(f.display.results.soundPathA, "sa");
        QTEST(f.display.results.heightA, "ampA");
    }

    // With no invalid bits, item 8 is valid. Setting bit 12 makes both items 7 and 8 invalid on a
    // kind-6 geometry. Item 33 shows the mask itself in decimal: 1 << 12 = 4096.
    void screenKind6Differences()
    {
        const InstrumentModel kind6 = geometryOfScreenKind(6);
        GateResults r;
        r.depthDifference = 5;
        QVERIFY(resultIsValid(r, 8, kind6));
        r.invalidMask = 1 << 12; // depth B on the kind-6 instruments
        QVERIFY(!resultIsValid(r, 7, kind6));
        QVERIFY(!resultIsValid(r, 8, kind6));
        QCOMPARE(resultText(r, 33, kind6), QStringLiteral("4096"));
    }

    // Three models keep projection and reduced projection in each other's places.
    void swappedProjection_data()
    {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("pa");
        QTest::addColumn<QString>("ra");
        QTest::newRow("ARVO50") << "ARVO50"
                                << "27.84 mm"
                                << "39.84 mm";
        QTest::newRow("QMX80") << "QMX80"
                               << "39.84 mm"
                               << "27.84 mm";
    }
    void swappedProjection()
    {
        QFETCH(QString, designation);
        GateResults r;
        r.projectionA = 39.84;
        r.reducedProjectionA = 27.84;
        const DecodedFile f = showWav(plainParameters(), ModelNamed(designation), {}, r);
        QTEST(f.display.results.projectionA, "pa");
        QTEST(f.display.results.reducedProjectionA, "ra");
    }
};

QTEST_GUILESS_MAIN(TestWaveform)
#include "TestWaveform.moc"
