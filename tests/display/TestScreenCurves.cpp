// DAC and DGS curves on the instrument screen, checked at single columns of
// small fixtures whose curve heights can be worked out by hand.
#include "ScreenFixture.h"
#include "display/AScanScreen.h"

#include <QtTest>

Q_DECLARE_METATYPE(Geometry)

namespace {
constexpr int CurveEntry = 5; // the selected DAC curve and the DGS curves
constexpr int NoSelectedCurve = 9;

QImage Grid(const InstrumentModel& model, const InstrumentSettings& params)
{
    AScanScreen screen;
    screen.redrawScreen(model, params);
    return screen.gridImage();
}

// Two DAC points recorded at the present gain: 100 pixels at 20 mm and 20
// pixels at 60 mm (columns 40 and 120 on the small screen).
InstrumentSettings twoPointDac(int curveMode)
{
    InstrumentSettings p = quietParams();
    p.tcgDacMode = TcgDacMode::Dac;
    p.drawBaseCurve = 1;
    p.dacCurveMode = DacCurveMode(curveMode);
    p.dacOffsetNumber = NoSelectedCurve;
    p.dacPointCount = 2;
    p.dacPoints[0] = { 20, 100, 0 };
    p.dacPoints[1] = { 60, 20, 0 };
    return p;
}

// A straight probe of 10 mm at 5.92 MHz in steel: wavelength 1 mm, near field
// 25 mm. The calibration echo of 80 pixels at 25 mm from a reflector whose
// type has no rule, so the reference value is the echo itself; the curve's
// reflector has the calibration reflector's size. Beyond the near field the
// curve is 80 x (25 / (x + 1))^2 pixels.
InstrumentSettings plainDgs()
{
    InstrumentSettings p = quietParams();
    p.dgsOn = 1;
    p.probeFrequency = 5.92;
    p.probeSize = 10;
    p.delayBlockVelocity = 2730;
    p.calibrationHeight = 80;
    p.reflectorType = ReflectorType(3);
    p.reflectorSize = 2;
    p.dgsCurveSize = 2;
    p.calibrationPath = 25;
    return p;
}
} // namespace

class TestScreenCurves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dacShape_data()
    {
        QTest::addColumn<int>("curveMode");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row"); // -1: the column holds no curve
        // Straight segments: 60 pixels half-way; nothing before or after the points.
        QTest::newRow("straight, half-way") << 3 << 80 << 140;
        QTest::newRow("straight, before the first point") << 3 << 10 << -1;
        QTest::newRow("straight, after the last point") << 3 << 150 << -1;
        // Exponential through the points: sqrt(100 x 20) = 44.7 half-way,
        // flat at the first point's height before and at the last height after.
        QTest::newRow("exponential, half-way") << 0 << 80 << 155;
        QTest::newRow("exponential, before the first point") << 0 << 10 << 100;
        QTest::newRow("exponential, after the last point") << 0 << 150 << 180;
        QTest::newRow("pure exponential, half-way") << 5 << 80 << 155;
    }
    void dacShape()
    {
        QFETCH(int, curveMode);
        QFETCH(int, column);
        QFETCH(int, row);
        const QImage grid = Grid(ModelOf(Geometry::Small), twoPointDac(curveMode));
        const QList<int> rows = RowsOf(grid, column, Palette(TraceIndex));
        if (row < 0)
            QVERIFY2(rows.isEmpty(), qPrintable(QString::number(rows.value(0))));
        else
            QVERIFY2(rows.contains(row),
                qPrintable(QStringLiteral("rows %1..%2").arg(rows.value(0)).arg(rows.value(rows.size() - 1))));
    }

    // Points that lie on an exponential: the fit goes through them, so the
    // pure fit and the fit with residuals draw the same picture.
    void pointsOnAnExponential()
    {
        InstrumentSettings p = twoPointDac(0);
        p.dacPointCount = 3;
        p.dacPoints[0] = { 20, 100, 0 };
        p.dacPoints[1] = { 40, 50, 0 };
        p.dacPoints[2] = { 60, 25, 0 };
        const InstrumentModel model = ModelOf(Geometry::Large);
        const QImage throughPoints = Grid(model, p);
        p.dacCurveMode = DacCurveMode::PureExponential;
        QCOMPARE(Grid(model, p), throughPoints);
        QVERIFY(RowsOf(throughPoints, 160, Palette(TraceIndex)).contains(400 - 50)); // 40 mm
    }

    void offsetCurves_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("colourEntry");
        // Half-way the base curve is 60 pixels; +6 dB doubles it, -6 dB halves
        // it; the selected curve (number 1) is drawn in palette entry 5.
        QTest::newRow("base") << 140 << TraceIndex;
        QTest::newRow("+6 dB, selected") << 80 << CurveEntry;
        QTest::newRow("-6 dB") << 170 << TraceIndex;
    }
    void offsetCurves()
    {
        QFETCH(int, row);
        QFETCH(int, colourEntry);
        InstrumentSettings p = twoPointDac(3);
        p.dacOffsetCount = 2;
        p.dacOffsets = { 0, 6, -6 };
        p.dacOffsetNumber = 1;
        const QImage grid = Grid(ModelOf(Geometry::Small), p);
        QVERIFY(RowsOf(grid, 80, Palette(colourEntry)).contains(row));
    }

    void baseCurveSwitchedOff()
    {
        InstrumentSettings p = twoPointDac(3);
        p.drawBaseCurve = 0;
        p.dacOffsetCount = 1;
        p.dacOffsets = { 0, 6 };
        const QImage grid = Grid(ModelOf(Geometry::Small), p);
        const QList<int> rows = RowsOf(grid, 80, Palette(TraceIndex));
        QVERIFY(rows.contains(80));
        QVERIFY(!rows.contains(140));
    }

    // Time-corrected gain shows the compensation: only the base curve, turned
    // upside down (2 x 100 - V pixels on the small screen), whatever offsets are set.
    void tcgMirrorsTheBaseCurve_data()
    {
        QTest::addColumn<int>("curveMode");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("exponential before the points") << 0 << 10 << QList<int>{ 100 };
        QTest::newRow("exponential half-way") << 0 << 80 << QList<int>{ 45 };
        QTest::newRow("exponential after the points") << 0 << 150 << QList<int>{ 20 };
        QTest::newRow("straight: flat between the points") << 3 << 80 << QList<int>{ 100 };
        QTest::newRow("straight: nothing after them") << 3 << 150 << QList<int>{};
    }
    void tcgMirrorsTheBaseCurve()
    {
        QFETCH(int, curveMode);
        QFETCH(int, column);
        QFETCH(QList<int>, rows);
        InstrumentSettings p = twoPointDac(curveMode);
        p.tcgDacMode = TcgDacMode::Tcg;
        p.dacOffsetCount = 2;
        p.dacOffsets = { 0, 6, -6 };
        const QImage grid = Grid(ModelOf(Geometry::Small), p);
        QCOMPARE(RowsOf(grid, column, Palette(TraceIndex)), rows);
    }

    void noDacCurve_data()
    {
        QTest::addColumn<InstrumentSettings>("params");
        InstrumentSettings p = twoPointDac(0);
        p.dacPointCount = 1;
        QTest::newRow("one point") << p;
        p = twoPointDac(0);
        p.tcgDacMode = TcgDacMode::Off;
        QTest::newRow("DAC off") << p;
        p = twoPointDac(0);
        p.drawBaseCurve = 0;
        QTest::newRow("only the base curve, not drawn") << p;
    }
    void noDacCurve()
    {
        QFETCH(InstrumentSettings, params);
        QCOMPARE(countOf(Grid(ModelOf(Geometry::Small), params), Palette(BackgroundIndex)), 220 * 200);
    }

    void dgsCurve_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<InstrumentSettings>("params");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<int>>("rows"); // rows the column must hold, in entry 5
        const InstrumentSettings p = plainDgs();
        // Flat at 80 pixels up to the near field (column 50), 20 pixels at 49 mm.
        QTest::newRow("small, near field") << "QMX80" << p << 10 << QList<int>{ 120 };
        QTest::newRow("small, at 49 mm") << "QMX80" << p << 98 << QList<int>{ 180 };
        QTest::newRow("large, near field") << "KX" << p << 50 << QList<int>{ 320 };
        QTest::newRow("large, at 49 mm") << "KX" << p << 196 << QList<int>{ 380 };
        // Screen kind 6 adds curves at +6, +12, -6 and -12 dB (+12 dB runs off the top).
        InstrumentSettings five = p;
        five.dgsCurveOffset = 6;
        QTest::newRow("kind 6, five curves") << "QMX35" << five << 98 << QList<int>{ 120, 160, 180, 190, 195 };
        // A sweep that starts beyond the near field starts the curve there.
        InstrumentSettings delayed = p;
        delayed.displayDelay = 5; // 29.6 mm
        QTest::newRow("sweep beyond the near field") << "QMX80" << delayed << 40 << QList<int>{ 180 };
        // 100 dB/m of attenuation, crossed twice in pulse-echo: 80 / 10^(25 x 0.2 / 20).
        InstrumentSettings damped = p;
        damped.workpieceAttenuation = 100;
        QTest::newRow("attenuation, pulse-echo") << "QMX80" << damped << 10 << QList<int>{ 155 };
        damped.txRxMode = TxRxMode::ThroughTransmission;
        QTest::newRow("attenuation, through-transmission") << "QMX80" << damped << 10 << QList<int>{ 140 };
    }
    void dgsCurve()
    {
        QFETCH(QString, model);
        QFETCH(InstrumentSettings, params);
        QFETCH(int, column);
        QFETCH(QList<int>, rows);
        InstrumentModel m;
        selectModel(m, model);
        const QList<int> drawn = RowsOf(Grid(m, params), column, Palette(CurveEntry));
        for (int row : rows)
            QVERIFY2(drawn.contains(row), qPrintable(QStringLiteral("row %1 missing").arg(row)));
    }

    void noDgsCurve_data()
    {
        QTest::addColumn<InstrumentSettings>("params");
        InstrumentSettings p = plainDgs();
        p.dgsOn = 0;
        QTest::newRow("DGS off") << p;
        p = plainDgs();
        p.calibrationHeight = 3 * 16384 + 80;
        QTest::newRow("calibration mode 3") << p;
        p = plainDgs();
        p.reflectorSize = 0;
        QTest::newRow("reflector of size 0") << p;
    }
    void noDgsCurve()
    {
        QFETCH(InstrumentSettings, params);
        QCOMPARE(countOf(Grid(ModelOf(Geometry::Small), params), Palette(CurveEntry)), 0);
    }
};

QTEST_GUILESS_MAIN(TestScreenCurves)
#include "TestScreenCurves.moc"
