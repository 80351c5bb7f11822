// DAC and DGS reference curves: the fit, the curve shapes, the offset curves
// and the grid the spreadsheet report reads, and inputs that leave the
// formulas undefined.
#include "TestSupport.h"

#include "data/Constants.h"
#include "data/DacCurve.h"
#include "data/DgsCurve.h"
#include "data/WaveformDisplay.h"

#include <QtTest>

#include <cmath>

namespace {

// Four points halving every 10 mm, recorded at the file's gain: amplitudes 256, 128, 64, 32 pixels.
InstrumentSettings dacParameters(int curveMode = 0)
{
    // The points lie at 10, 20, 30 and 40 mm. Each one is recorded at 40 dB, the same as the file
    // gain, so the gain correction leaves the heights unchanged.
    InstrumentSettings p = plainParameters();
    p.tcgDacMode = TcgDacMode::Dac;
    p.dacCurveMode = DacCurveMode(curveMode);
    p.dacPointCount = 4;
    p.drawBaseCurve = 1;
    p.gain = 40;
    const int heights[4] = { 256, 128, 64, 32 };
    for (int i = 0; i < 4; ++i)
        p.dacPoints[i] = { 10.0 + 10 * i, heights[i], 40 };
    return p;
}

// Builds a chart the way a decoded file gets one. It starts from an empty millimetre display and
// lets drawDacChart fill the DAC series and the report table at the chart scale of the given
// model.
DisplayContent Chart(const InstrumentSettings& p, const InstrumentModel& model = smallModel())
{
    DisplayContent d = ClearDisplay(false, &namedMessage);
    drawDacChart(d, p, model, waveformChartScale(p, model));
    return d;
}

// Returns the y of the point whose x matches within 1e-9. It returns NaN when the series has no
// such x, so a check on a missing point fails instead of passing on a default 0.
double yAt(const ChartSeriesData& s, double x)
{
    for (const QPointF& pt : s.points) {
        if (qAbs(pt.x() - x) < 1e-9)
            return pt.y();
    }
    return qQNaN();
}

// Looks at every point of every series, hidden ones too, and fails on any NaN or infinity.
bool allFinite(const DisplayContent& d)
{
    for (const auto& s : d.chart.series) {
        for (const QPointF& pt : s.points) {
            if (!std::isfinite(pt.x()) || !std::isfinite(pt.y()))
                return false;
        }
    }
    return true;
}

} // namespace

class TestCurves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expFit()
    {
        // The three points lie on 100·e^(-0.02x), so the fit should give a = 100 and b = -0.02.
        // The tolerances leave room for the rounded base.
        const ExpFitResult f = ExpFit({ { 0, 100 }, { 10, 100 * std::exp(-0.2) }, { 20, 100 * std::exp(-0.4) } });
        // The logarithms use the rounded base 2.71828, so the fit is within a millionth of the exact one.
        QVERIFY(qAbs(f.b + 0.02) < 1e-7);
        QVERIFY(qAbs(f.a - 100) < 1e-3);
    }

    void amplitudes()
    {
        // Point 0 was recorded at 40 dB, and the file gain of 46 less the 6 dB transfer loss is
        // also 40, so it keeps 256. Point 1 was recorded at 34 dB, which leaves a net 6 dB, so 128
        // grows by 10^(6/20) ≈ 1.995.
        InstrumentSettings p = dacParameters();
        p.gain = 46;
        p.transferLoss = 6;
        p.dacPoints[1].gain = 34;
        const QList<QPointF> a = dacAmplitudes(p);
        QCOMPARE(a.size(), 4);
        QCOMPARE(a[0], QPointF(10, 256));
        QVERIFY(qFuzzyCompare(a[1].y(), 128 * std::pow(10, 6.0 / 20)));
    }

    void curveShapes_data()
    {
        // Modes 3, 5 and 0 pick the shape. Midway between 256 at 10 mm and 128 at 20 mm, straight
        // segments give the mean, 192. The exponential gives the geometric mean, 256/√2 ≈ 181.02.
        // The fitted curve passes exactly through 128 at 20 mm.
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");
        QTest::newRow("straight segments: midway") << 3 << 15.0 << 192.0;
        QTest::newRow("pure exponential: midway") << 5 << 15.0 << 256 / std::sqrt(2.0);
        QTest::newRow("through the points: midway") << 0 << 15.0 << 256 / std::sqrt(2.0);
        QTest::newRow("through the points: at a point") << 0 << 20.0 << 128.0;
    }
    void curveShapes()
    {
        QFETCH(int, mode);
        QFETCH(double, x);
        QFETCH(double, value);
        DacCurve curve(dacParameters(mode));
        QVERIFY(curve.drawable());
        // On failure the message shows the value the curve gave.
        QVERIFY2(qAbs(curve.value(x) - value) < 1e-3, qPrintable(QString::number(curve.value(x))));
    }

    // Beyond the last point no segment holds x: the curve keeps its last value.
    void curveKeepsLastValue()
    {
        DacCurve curve(dacParameters(3));
        // 48 is the straight value midway between 64 at 30 mm and 32 at 40 mm. The curve keeps it
        // at 40 mm and far beyond.
        QCOMPARE(curve.value(35), 48.0);
        QCOMPARE(curve.value(40), 48.0);
        QCOMPARE(curve.value(500), 48.0);
    }

    // An offset of 6 dB doubles the base curve, -6 dB halves it.
    void offsetCurves()
    {
        InstrumentSettings p = dacParameters(3);
        // Series 9 is the base curve. Series 10 and 11 follow dacOffsets[1] and [2], and with
        // dacOffsetCount 2, series 12 stays hidden. ±6 dB scales by 10^(±6/20) = 10^(±0.3) at
        // every x checked.
        p.dacOffsetCount = 2;
        p.dacOffsets[1] = 6;
        p.dacOffsets[2] = -6;
        const DisplayContent d = Chart(p);
        const auto& base = d.chart.seriesNo(9);
        QVERIFY(base.visible && d.chart.seriesNo(10).visible && d.chart.seriesNo(11).visible);
        QVERIFY(!d.chart.seriesNo(12).visible);
        for (double x : { 0.0, 15.0, 25.0, 100.0 }) {
            const double y = yAt(base, x);
            QVERIFY(y > 0);
            QVERIFY(qFuzzyCompare(yAt(d.chart.seriesNo(10), x), y * std::pow(10, 0.3)));
            QVERIFY(qFuzzyCompare(yAt(d.chart.seriesNo(11), x), y * std::pow(10, -0.3)));
        }
        // Heights in percent: 256 pixels at 2 pixels per percent before the first point.
        QCOMPARE(yAt(base, 5), 128.0);
        // 15 mm lies halfway between 256 and 128, so straight segments give 192 pixels, which is
        // 96 percent at 2 pixels per percent.
        QCOMPARE(yAt(base, 15), 96.0);
        // At the last point no segment holds the path: the curve ends at the height of the step before it.
        QVERIFY(qFuzzyCompare(yAt(base, 100), (64 - 0.95 * 32) / 2));
    }

    // TCG with a fitted curve draws only the base curve, mirrored about the first point's height.
    void tcgMirrored()
    {
        InstrumentSettings p = dacParameters(0);
        // Three offsets are set, yet only series 9 shows. At 5 mm it stands at 128 percent. At 20
        // mm the unmirrored base would be 128 pixels, or 64 percent, so mirroring about 128 gives
        // 2·128 − 64 = 192.
        p.tcgDacMode = TcgDacMode::Tcg;
        p.dacOffsetCount = 3;
        p.dacOffsets[1] = -6;
        const DisplayContent d = Chart(p);
        QVERIFY(d.chart.seriesNo(9).visible);
        for (int n = 10; n <= 18; ++n)
            QVERIFY(!d.chart.seriesNo(n).visible);
        const double y0 = yAt(d.chart.seriesNo(9), 5);
        QVERIFY(qAbs(y0 - 128) < 1e-3);
        QVERIFY(qAbs(yAt(d.chart.seriesNo(9), 20) - (2 * y0 - 64)) < 1e-2);
        // The table has no rejection, sizing and assessment lines to show.
        QCOMPARE(d.dac.paths.value(0), 0.0);
        for (const QList<double>& line : d.dac.lines)
            QVERIFY(line.isEmpty());
    }

    void baseCurveSwitchedOff()
    {
        InstrumentSettings p = dacParameters();
        p.drawBaseCurve = 0;
        p.dacOffsetCount = 1;
        const DisplayContent d = Chart(p);
        QVERIFY(!d.chart.seriesNo(9).visible);
        QVERIFY(d.chart.seriesNo(10).visible);
    }

    // More offset curves than series and offsets: bounded to the ten there are.
    void offsetCountBounded()
    {
        InstrumentSettings p = dacParameters();
        // The count of 300 is asked for both directly and through the chart. The list stops at ten
        // curves, and series 18, the last of the DAC series 9 to 18, is drawn.
        p.dacOffsetCount = 300;
        QCOMPARE(dacOffsetCurves(p, DacTarget::Chart).size(), 10);
        const DisplayContent d = Chart(p);
        QVERIFY(d.chart.seriesNo(18).visible);
    }

    void onePointDrawsNothing()
    {
        InstrumentSettings p = dacParameters();
        p.dacPointCount = 1;
        const DisplayContent d = Chart(p);
        for (int n = 9; n <= 18; ++n)
            QVERIFY(!d.chart.seriesNo(n).visible);
        QVERIFY(d.dac.isEmpty());
    }

    // The report table holds the three lines at the paths of the trace columns.
    void dacTable()
    {
        InstrumentSettings p = dacParameters(3);
        // One path per trace point of the large model makes 440. A delay of 15/5.92 times
        // 5920/1000 starts the table at 15 mm. The table heights are the curve's pixels divided by
        // 4 pixels per percent. The upper line is +6 dB and the lower line −6 dB. The values are
        // compared at two decimals so that tiny float differences do not fail.
        p.dacOffsetCount = 3;
        p.dacOffsets = { 0, -6, -12, 6, 0, 0, 0, 0, 0, 0 };
        p.displayDelay = 15.0 / 5.92;               // the chart starts at 15 mm, between the first two points
        const InstrumentModel model = largeModel(); // 4 pixels per percent
        const DisplayContent d = Chart(p, model);
        QCOMPARE(d.dac.paths.size(), 440);
        QCOMPARE(d.dacLineNames, (std::array<QString, 3>{ "DAC-U", "DAC-M", "DAC-L" }));
        const double start = p.displayDelay * 5920 / 1000;
        QCOMPARE(QString::number(d.dac.paths[0], 'f', 2), QString::number(start, 'f', 2));
        DacCurve curve(p);
        const double base = curve.value(start) / 4;
        QCOMPARE(QString::number(d.dac.lines[0][0], 'f', 2), QString::number(base * std::pow(10, 0.3), 'f', 2));
        QCOMPARE(QString::number(d.dac.lines[2][0], 'f', 2), QString::number(base * std::pow(10, -0.3), 'f', 2));
    }

    void labels_data()
    {
        // The designation picks the model, and with it the kind that decides the first line name.
        // The fitted mode, and the kind-3 row, expect an empty first name.
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("first");
        QTest::newRow("kind 2, straight") << "ZWT60" << 3 << "DAC-U";
        QTest::newRow("kind 6, exponential") << "LOKA1120" << 5 << "DAC-#1";
        QTest::newRow("kind 2, through the points") << "ZWT60" << 0 << "";
        QTest::newRow("kind 3 keeps its captions") << "QMX80" << 3 << "";
    }
    void labels()
    {
        QFETCH(QString, designation);
        QFETCH(int, mode);
        QTEST(Chart(dacParameters(mode), ModelNamed(designation)).dacLineNames[0], "first");
    }

    // Heights of 0, points at one position, gains far out of range: finite curves, no crash.
    void degenerateDac_data()
    {
        // Each row puts points 0 and 1 at the same path, height and gain. A height of 0 leaves
        // nothing for the fit's logarithms. A shared position gives a segment of zero width. A
        // gain of -32768 dB lies far outside any real setting.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("gain");
        QTest::newRow("height 0, fitted") << 0 << 0 << 10.0 << 40.0;
        QTest::newRow("height 0, straight") << 3 << 0 << 10.0 << 40.0;
        QTest::newRow("same position, fitted") << 0 << 100 << 10.0 << 40.0;
        QTest::newRow("same position, straight") << 3 << 100 << 10.0 << 40.0;
        QTest::newRow("huge gain") << 0 << 100 << 30.0 << -32768.0;
    }
    void degenerateDac()
    {
        QFETCH(int, mode);
        QFETCH(int, height);
        QFETCH(double, position);
        QFETCH(double, gain);
        InstrumentSettings p = dacParameters(mode);
        p.dacPoints[0] = { position, height, gain };
        p.dacPoints[1] = { position, height, gain };
        p.dacOffsetCount = 3;
        // An offset of 32767 dB means a factor of 10^1638.35, which is more than a double can
        // hold. Every chart point and table value must still be finite.
        p.dacOffsets[2] = 32767;
        const DisplayContent d = Chart(p);
        QVERIFY(allFinite(d));
        for (const QList<double>& line : d.dac.lines)
            for (double v : line)
                QVERIFY(std::isfinite(v));
    }

    // A zero range gives no chart step: nothing is drawn rather than looping forever.
    void zeroRange()
    {
        InstrumentSettings p = dacParameters();
        // With range 0 the base curve stays hidden. That Chart returns at all is part of what is
        // tested.
        p.range = 0;
        const DisplayContent d = Chart(p);
        QVERIFY(!d.chart.seriesNo(9).visible);
    }

    void attenuation()
    {
        // The first call expects 10. When the second and third arguments are equal, the result is
        // 1.
        QVERIFY(qFuzzyCompare(Attenuation(20, 1000, 0), 10.0));
        QCOMPARE(Attenuation(20, 50, 50), 1.0);
    }

    void dgsReference_data()
    {
        // Each row fixes one (u, t) pair against the value its formula gives with the constants
        // named below. u 2 with t 0 has no rule and gives 1. The rows use PiSevenDecimals, so
        // qFuzzyCompare, which is relative and strict, can match.
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("t");
        QTest::addColumn<double>("r");
        // a0 = 1, D = 2, C = 50, lambda = 2
        QTest::newRow("u0 t1") << 0 << 1 << std::sqrt(2.0 / 100);
        QTest::newRow("u0 t2") << 0 << 2 << 4 * PiSevenDecimals / (2 * 2 * 50);
        QTest::newRow("u1 t0") << 1 << 0 << std::sqrt(100.0 / 2);
        QTest::newRow("u2 t1") << 2 << 1 << std::sqrt(100.0 / 2) * 2 / (PiSevenDecimals * 2);
        QTest::newRow("no rule") << 2 << 0 << 1.0;
    }
    void dgsReference()
    {
        QFETCH(int, u);
        QFETCH(int, t);
        QFETCH(double, r);
        QVERIFY(qFuzzyCompare(dgsReferenceValue(u, ReflectorType(t), 2, 50, 1, 2), r));
    }

    void dgsCurve()
    {
        const InstrumentModel model = largeModel();
        InstrumentSettings p = plainParameters();
        p.dgsOn = 1;
        p.range = 150;
        p.probeFrequency = 2.5;
        p.probeSize = 20;
        p.reflectorType = ReflectorType::SideDrilledHole;
        p.reflectorSize = 2;
        p.dgsCurveSize = 2;
        p.calibrationPath = 60;
        p.calibrationHeight = 320;
        p.gain = 46;
        p.calibrationGain = 26;
        DisplayContent d = ClearDisplay(false, &namedMessage);
        drawDgsChart(d, p, p, model, waveformChartScale(p, model));
        const auto& s = d.chart.seriesNo(19);
        QVERIFY(s.visible);
        // Flat to the near field (20^2 / 4 / 2.368 = 42.2 mm), then falling to the end of the chart.
        QCOMPARE(s.points[0].y(), s.points[1].y());
        QVERIFY(qAbs(s.points[1].x() - 100 / 2.368) < 1e-9);
        QVERIFY(s.points.last().x() <= 165 && s.points.last().x() > 163);
        for (int i = 3; i < s.points.size(); ++i)
            QVERIFY(s.points[i].y() < s.points[i - 1].y());
    }

    void dgsDrawsNothing_data()
    {
        // calibrationHeight carries the calibration mode from bit 14 up and the height below it,
        // so mode 3 gives (3 << 14) | 100 = 49252. With DGS off, series 19 is hidden. In the other
        // rows it is visible but has no points.
        QTest::addColumn<int>("dgsOn");
        QTest::addColumn<int>("calibrationMode");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("reflectorSize");
        QTest::addColumn<double>("path");
        QTest::addColumn<bool>("visible");
        QTest::newRow("DGS off") << 0 << 0 << 4.0 << 2.0 << 50.0 << false;
        QTest::newRow("calibration mode 3") << 1 << 3 << 4.0 << 2.0 << 50.0 << true;
        QTest::newRow("zero frequency") << 1 << 0 << 0.0 << 2.0 << 50.0 << true;
        QTest::newRow("zero reflector") << 1 << 1 << 4.0 << 0.0 << 50.0 << true;
        QTest::newRow("zero path") << 1 << 2 << 4.0 << 2.0 << 0.0 << true;
    }
    void dgsDrawsNothing()
    {
        QFETCH(int, dgsOn);
        QFETCH(int, calibrationMode);
        QFETCH(double, frequency);
        QFETCH(double, reflectorSize);
        QFETCH(double, path);
        InstrumentSettings p = plainParameters();
        p.dgsOn = dgsOn;
        p.calibrationHeight = (calibrationMode << 14) | 100;
        p.probeFrequency = frequency;
        p.reflectorSize = reflectorSize;
        p.calibrationPath = path;
        p.probeSize = 10;
        p.dgsCurveSize = 3;
        DisplayContent d = ClearDisplay(false, &namedMessage);
        drawDgsChart(d, p, p, smallModel(), waveformChartScale(p, smallModel()));
        QTEST(d.chart.seriesNo(19).visible, "visible");
        QVERIFY(d.chart.seriesNo(19).points.isEmpty());
    }

    // In inches the curve is computed in millimetres and shown in inches.
    void dgsInInches()
    {
        const InstrumentModel model = smallModel();
        // The same stored settings are drawn twice. The first time they are converted for display
        // with toDisplayUnits while the curve is computed from the stored set. The second time a
        // copy has inchUnit cleared. More than ten points rules out two empty series matching, the
        // counts must agree, the inch x times 25.4 must give the mm x, and the heights must be
        // equal.
        InstrumentSettings stored = plainParameters();
        stored.dgsOn = 1;
        stored.inchUnit = 1;
        stored.probeSize = 10;
        stored.reflectorSize = 2;
        stored.dgsCurveSize = 2;
        stored.calibrationPath = 50;
        stored.calibrationHeight = 100;
        InstrumentSettings mmParams = stored;
        mmParams.inchUnit = 0;
        const InstrumentSettings shown = toDisplayUnits(stored);
        DisplayContent inch = ClearDisplay(true, &namedMessage);
        drawDgsChart(inch, shown, stored, model, waveformChartScale(shown, model));
        DisplayContent mm = ClearDisplay(false, &namedMessage);
        drawDgsChart(mm, mmParams, mmParams, model, waveformChartScale(mmParams, model));
        const auto& a = inch.chart.seriesNo(19).points;
        const auto& b = mm.chart.seriesNo(19).points;
        QVERIFY(a.size() > 10);
        QCOMPARE(a.size(), b.size());
        QVERIFY(qFuzzyCompare(a[5].x() * 25.4, b[5].x()));
        QVERIFY(qFuzzyCompare(a[5].y(), b[5].y()));
    }
};

QTEST_GUILESS_MAIN(TestCurves)
#include "TestCurves.moc"
