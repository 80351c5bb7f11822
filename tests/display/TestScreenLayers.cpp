// The instrument screen picture: graticule, skip legs, gate bars, trace and
// the 440 x 400 output, checked on single pixels of small fixtures.
#include "ScreenFixture.h"
#include "display/AScanScreen.h"
#include "display/LegColourTable.h"

#include <QtTest>

// Registers Geometry with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Geometry)

namespace {
// Returns only the background layer (graticule, gates and curves) that redrawScreen builds, with
// no trace on it.
QImage Grid(Geometry geometry, const InstrumentSettings& params)
{
    AScanScreen screen;
    screen.redrawScreen(ModelOf(geometry), params);
    return screen.gridImage();
}

// Redraws the background, then draws the samples over it. screenImage() is the trace-sized picture
// with the trace on top.
QImage Screen(Geometry geometry, const InstrumentSettings& params, const TraceSampleList& samples)
{
    AScanScreen screen;
    const InstrumentModel model = ModelOf(geometry);
    screen.redrawScreen(model, params);
    screen.drawTrace(model, params, samples);
    return screen.screenImage();
}

// Builds a trace of 2 x tracePoints samples, all at the same height. The first half holds
// TraceSamples[i] and the second half TraceSamples[tracePoints + i].
TraceSampleList flat(Geometry geometry, quint16 height)
{
    const int points = ModelOf(geometry).tracePoints;
    return TraceSampleList(2 * points, height);
}
} // namespace

class TestScreenLayers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- Graticule ----------------------------------------------------------
    void grid_data()
    {
        // Each row names one pixel and says whether it must hold the grid colour (dot true) or the
        // background colour.
        QTest::addColumn<Geometry>("geometry");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("dot");
        const auto S = Geometry::Small;
        const auto L = Geometry::Large;
        // Style 0, small screen: dotted lines every 40 pixels, a dot every 4th.
        QTest::newRow("0 small horizontal line y 40") << S << 0 << 1 << 40 << true;
        // The dots of a line start at x 1 and come every 4th pixel: 1, 5 and 9 are drawn while 3
        // is not.
        QTest::newRow("0 small horizontal line y 160") << S << 0 << 5 << 160 << true;
        QTest::newRow("0 small between dots") << S << 0 << 3 << 40 << false;
        QTest::newRow("0 small no line at y 20") << S << 0 << 1 << 20 << false;
        // Vertical lines sit one column to the right of the multiples of 40: 41, 121 and 161.
        QTest::newRow("0 small vertical line x 41") << S << 0 << 41 << 4 << true;
        QTest::newRow("0 small vertical line x 161") << S << 0 << 161 << 196 << true;
        // Columns 201 to 205 form the scale. Column 202 marks every 5th row (20 but not 16), 204
        // marks every 10th row, and 205 is never drawn.
        QTest::newRow("0 small scale x 201") << S << 0 << 201 << 4 << true;
        QTest::newRow("0 small scale x 202 every 5th") << S << 0 << 202 << 20 << true;
        QTest::newRow("0 small scale x 202 not at 4") << S << 0 << 202 << 16 << false;
        QTest::newRow("0 small scale x 204 every 10th") << S << 0 << 204 << 40 << true;
        QTest::newRow("0 small scale x 205 never") << S << 0 << 205 << 40 << false;
        QTest::newRow("0 small tick block on centre row") << S << 0 << 9 << 99 << true;
        QTest::newRow("0 small no tick at fifth") << S << 0 << 40 << 100 << false;
        QTest::newRow("0 small tick block on centre column") << S << 0 << 101 << 7 << true;
        // The large screen doubles the spacing; the lines still sit one pixel right.
        QTest::newRow("0 large horizontal line y 80") << L << 0 << 1 << 80 << true;
        QTest::newRow("0 large horizontal line y 320") << L << 0 << 9 << 320 << true;
        QTest::newRow("0 large no line at y 40") << L << 0 << 1 << 40 << false;
        QTest::newRow("0 large between dots") << L << 0 << 5 << 80 << false;
        QTest::newRow("0 large vertical line x 81") << L << 0 << 81 << 8 << true;
        QTest::newRow("0 large scale x 401") << L << 0 << 401 << 8 << true;
        QTest::newRow("0 large scale x 404 every 10th") << L << 0 << 404 << 80 << true;
        QTest::newRow("0 large no scale at small x") << L << 0 << 201 << 4 << false;
        QTest::newRow("0 large tick block") << L << 0 << 17 << 199 << true;
        // Style 1: twice as many lines, no centre ticks.
        QTest::newRow("1 small line y 20") << S << 1 << 1 << 20 << true;
        QTest::newRow("1 small line x 21") << S << 1 << 21 << 4 << true;
        QTest::newRow("1 small no tick") << S << 1 << 8 << 100 << false;
        // Style 2: only the ticks, every one of them.
        QTest::newRow("2 small tick at fifth") << S << 2 << 40 << 100 << true;
        QTest::newRow("2 small no line") << S << 2 << 1 << 40 << false;
        QTest::newRow("2 small scale") << S << 2 << 201 << 4 << true;
        // Style 3: the scale alone; other values: nothing at all.
        QTest::newRow("3 small scale") << S << 3 << 201 << 4 << true;
        QTest::newRow("3 small no line") << S << 3 << 1 << 40 << false;
        // Style 4 and style -1 fall outside the four styles, so not even the scale is drawn.
        QTest::newRow("4 small no scale") << S << 4 << 201 << 4 << false;
        QTest::newRow("-1 large no scale") << L << -1 << 401 << 8 << false;
    }
    // Every row starts from quietParams and changes only the grid style, so no gate, curve or
    // trace can colour the pixel.
    void grid()
    {
        QFETCH(Geometry, geometry);
        QFETCH(int, style);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, dot);
        InstrumentSettings p = quietParams();
        p.gridMode = style;
        const QImage grid = Grid(geometry, p);
        QCOMPARE(pixelAt(grid, x, y), dot ? Palette(GridIndex) : Palette(BackgroundIndex));
    }

    // ---- Skip legs ------------------------------------------------------------
    void legBoundaries_data()
    {
        // Boundary k is round(k x leg columns). For a straight probe the leg is the thickness; at
        // angle a it is thickness / cos(a). Legs are capped at the 220-column trace and are at
        // least one column.
        QTest::addColumn<double>("thickness");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QList<int>>("boundaries");
        // Small geometry, range 100 mm: the whole trace is 110 mm over 220 columns.
        QTest::newRow("straight probe: leg = thickness") << 10.0 << 0.0 << QList<int>{ 20, 40, 60, 80, 100 };
        // At 60 degrees: 10 / cos 60 = 20 mm, which at 0.5 mm per column is 40 columns.
        QTest::newRow("60 degrees doubles the leg") << 10.0 << 60.0 << QList<int>{ 40, 80, 120, 160, 200 };
        // A 200 mm leg would be 400 columns, so it is capped at the 220-column trace width.
        QTest::newRow("plate thicker than the trace") << 200.0 << 0.0 << QList<int>{ 220, 440, 660, 880, 1100 };
        QTest::newRow("90 degrees never comes back") << 10.0 << 90.0 << QList<int>{ 220, 440, 660, 880, 1100 };
        QTest::newRow("no thickness: one column per leg") << 0.0 << 45.0 << QList<int>{ 1, 2, 3, 4, 5 };
        QTest::newRow("angle beyond 90 degrees") << 10.0 << 120.0 << QList<int>{ 1, 2, 3, 4, 5 };
        // A 1.25 mm leg is 2.5 columns. The products 2.5, 5, 7.5, 10 and 12.5 round half to even,
        // giving 2, 5, 8, 10 and 12.
        QTest::newRow("halves round to even") << 1.25 << 0.0 << QList<int>{ 2, 5, 8, 10, 12 };
    }
    void legBoundaries()
    {
        QFETCH(double, thickness);
        QFETCH(double, angle);
        QFETCH(QList<int>, boundaries);
        InstrumentSettings p = quietParams();
        p.thickness = thickness;
        p.probeAngle = angle;
        LegColourTable legs;
        legs.compute(ModelOf(Geometry::Small), p);
        // The rows list one boundary for each leg the table holds.
        for (int k = 1; k <= LegColourTable::LegCount; ++k)
            QCOMPARE(legs.boundary(k), boundaries[k - 1]);
        // Column 0 and the last column of the first leg take palette entry 1 whatever the trace
        // colour is. std::min keeps that column inside the trace when the first leg runs past it.
        QCOMPARE(legs.colourIndex(0, TraceIndex), 1);
        QCOMPARE(legs.colourIndex(std::min(boundaries[0], 220) - 1, TraceIndex), 1);
        // Beyond the table: the trace colour, never a read outside it.
        QCOMPARE(legs.colourIndex(220, TraceIndex), TraceIndex);
        QCOMPARE(legs.colourIndex(-1, TraceIndex), TraceIndex);
    }

    void legMarking_data()
    {
        // Each row gives the marking style, a column, the entry expected at row 150 (inside the
        // fill) and the entry expected at row 50 (above the trace).
        QTest::addColumn<int>("marking");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("traceColourIndex");
        QTest::addColumn<int>("backgroundColourIndex");
        // Thickness 10 mm, straight probe: legs of 20 columns on the small screen.
        QTest::newRow("1: first leg trace in entry 1") << 1 << 5 << 1 << BackgroundIndex;
        QTest::newRow("1: fifth leg trace in entry 5") << 1 << 95 << 5 << BackgroundIndex;
        QTest::newRow("1: after the legs the trace colour") << 1 << 150 << TraceIndex << BackgroundIndex;
        // With marking 2 the trace keeps its colour and the leg shows as a background stripe:
        // entry 2 in the second leg, entry 4 in the fourth.
        QTest::newRow("2: stripe of the second leg") << 2 << 25 << TraceIndex << 2;
        QTest::newRow("2: stripe of the fourth leg") << 2 << 79 << TraceIndex << 4;
        // Column 100, where the fifth leg ends, holds the trace colour in both rows.
        QTest::newRow("2: column after the fifth leg") << 2 << 100 << TraceIndex << TraceIndex;
        QTest::newRow("2: no stripe further on") << 2 << 150 << TraceIndex << BackgroundIndex;
        QTest::newRow("0: no legs") << 0 << 5 << TraceIndex << BackgroundIndex;
    }
    void legMarking()
    {
        QFETCH(int, marking);
        QFETCH(int, column);
        QFETCH(int, traceColourIndex);
        QFETCH(int, backgroundColourIndex);
        InstrumentSettings p = quietParams();
        p.thickness = 10;
        p.legMarking = LegMarking(marking);
        p.aScanMode = AScanMode(1); // filled: every column drawn from its height down
        // A flat height of 100 on the 200-row small screen puts the trace top at row 100. Row 150
        // is then inside the fill and row 50 is above it.
        const QImage screen = Screen(Geometry::Small, p, flat(Geometry::Small, 100));
        QCOMPARE(pixelAt(screen, column, 150), Palette(traceColourIndex));
        QCOMPARE(pixelAt(screen, column, 50), Palette(backgroundColourIndex));
    }

    // ---- Gate bars ------------------------------------------------------------
    void gateBars_data()
    {
        // Gate A, 20 mm to 30 mm at 0.5 mm per column, covers columns 40 to 60. The +1 shift gives
        // 41 to 61, and 50 % of 200 rows puts it on row 100. The large screen has 0.25 mm per
        // column and 400 rows.
        QTest::addColumn<Geometry>("geometry");
        QTest::addColumn<int>("detection");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("lastColumn");
        QTest::addColumn<QList<int>>("rows");
        // Gate A from 20 mm over 10 mm at 50 %: columns 40 + 1 to 60 + 1 on the
        // small screen; three lines about the height.
        QTest::newRow("small") << Geometry::Small << 0 << 41 << 61 << QList<int>{ 99, 100, 101 };
        QTest::newRow("large") << Geometry::Large << 0 << 81 << 121 << QList<int>{ 199, 200, 201 };
        // Radio frequency: mirrored about the centre line, the height in
        // percent of a half screen.
        QTest::newRow("small rf") << Geometry::Small << 3 << 41 << 61 << QList<int>{ 49, 50, 51, 149, 150, 151 };
        QTest::newRow("large rf") << Geometry::Large << 3 << 81 << 121 << QList<int>{ 99, 100, 101, 299, 300, 301 };
    }
    // The middle column must hold exactly the listed rows. The first of those rows must hold an
    // unbroken run from firstColumn to lastColumn, which the size check proves.
    void gateBars()
    {
        QFETCH(Geometry, geometry);
        QFETCH(int, detection);
        QFETCH(int, firstColumn);
        QFETCH(int, lastColumn);
        QFETCH(QList<int>, rows);
        InstrumentSettings p = quietParams();
        p.detection = Detection(detection);
        p.gateALogic = GateLogic::Positive;
        p.gateAStart = 20;
        p.gateAWidth = 10;
        p.gateAHeight = 50;
        const QImage grid = Grid(geometry, p);
        // Palette entry 4 is gate A's colour. gateStart uses entry 2 for gate B and entry 3 for
        // the interface gate.
        const QRgb gateA = Palette(4);
        QCOMPARE(RowsOf(grid, (firstColumn + lastColumn) / 2, gateA), rows);
        const QList<int> columns = columnsOf(grid, rows.first(), gateA);
        QCOMPARE(columns.first(), firstColumn);
        QCOMPARE(columns.last(), lastColumn);
        QCOMPARE(columns.size(), lastColumn - firstColumn + 1);
    }

    // Where each gate starts, by its measuring point, sweep and unit.
    void gateStart_data()
    {
        // Each first column is round(start of the bar in mm / mm per column) + 1. With the delay
        // of 59.2 mm, (80 - 59.2) / 0.5 = 41.6, which rounds to 42, giving 43.
        QTest::addColumn<InstrumentSettings>("params");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("firstColumn");
        InstrumentSettings a = quietParams();
        a.gateALogic = GateLogic::Positive;
        a.gateAStart = 80;
        a.gateAWidth = 10;
        a.gateAHeight = 50;
        a.displayDelay = 10; // 59.2 mm of steel in pulse-echo
        QTest::newRow("delay moves the sweep") << a << Palette(4) << 43;
        InstrumentSettings tt = a;
        tt.txRxMode = TxRxMode::ThroughTransmission; // through-transmission: one crossing, half the path
        // With half the delay (29.6 mm): (80 - 29.6) / 0.5 = 100.8, which rounds to 101, giving
        // 102.
        QTest::newRow("through-transmission halves the delay") << tt << Palette(4) << 102;
        InstrumentSettings expanded = a;
        expanded.expanded = 1;
        expanded.expandStart = 70;
        expanded.expandEnd = 90; // 0.1 mm per column
        // Measured from the 70 mm start of the expanded view: (80 - 70) / 0.1 = 100, giving column
        // 101.
        QTest::newRow("expanded view") << expanded << Palette(4) << 101;

        InstrumentSettings b = quietParams();
        b.gateBLogic = GateLogic::Positive;
        b.gateAStart = 20;
        b.interfaceGateStart = 5;
        b.gateBStart = 10;
        b.gateBWidth = 10;
        b.gateBHeight = 50;
        // Gate B alone starts at 10 mm, that is column 20 + 1. Measured from the interface gate it
        // starts at 5 + 10 mm, giving column 31. Measured from gate A it starts at 20 + 10 mm,
        // giving column 61.
        QTest::newRow("gate B on its own") << b << Palette(2) << 21;
        b.gateBMeasure = GateMeasure::FromInterfaceEcho;
        QTest::newRow("gate B from the interface gate") << b << Palette(2) << 31;
        b.gateBMeasure = GateMeasure::FromGateA;
        QTest::newRow("gate B from gate A") << b << Palette(2) << 61;
        b.gateAMeasure = GateMeasure::FromInterfaceEcho;
        // Once gate A is itself measured from the interface gate it sits at 25 mm, which puts gate
        // B at 35 mm and column 71.
        QTest::newRow("gate B moves with gate A's interface offset") << b << Palette(2) << 71;

        InstrumentSettings interfaceGate = quietParams();
        interfaceGate.interfaceGateLogic = GateLogic::Positive;
        interfaceGate.interfaceGateStart = 50.8;
        interfaceGate.interfaceGateWidth = 25.4;
        interfaceGate.interfaceGateHeight = 50;
        // 50.8 mm / 0.5 = 101.6, which rounds to 102, giving 103.
        QTest::newRow("interface gate") << interfaceGate << Palette(3) << 103;
    }
    void gateStart()
    {
        QFETCH(InstrumentSettings, params);
        QFETCH(QRgb, colour);
        QFETCH(int, firstColumn);
        const QImage grid = Grid(Geometry::Small, params);
        // Row 100 is the 50 % height on the small screen, where every bar in these rows lies.
        const QList<int> columns = columnsOf(grid, 100, colour);
        QVERIFY(!columns.isEmpty());
        QCOMPARE(columns.first(), firstColumn);
    }

    // A file shown in inches is drawn from its stored millimetres, so it
    // gives the same picture as the same file in millimetres.
    void inchFileDrawnFromStoredMillimetres()
    {
        // The header copy holds the figures in inches (100 mm as 3.94, 5920 m/s as 0.2331) while
        // storedSettings keeps the millimetres. Equal pictures show that the drawing reads the
        // stored values.
        CurrentRecords mm;
        InstrumentSettings& p = mm.header.settings;
        p = quietParams();
        p.gateALogic = GateLogic::Positive;
        p.gateAStart = 20;
        p.gateAWidth = 10;
        p.gateAHeight = 50;
        mm.storedSettings = p;
        CurrentRecords inch = mm;
        inch.header.settings.inchUnit = inch.storedSettings.inchUnit = 1;
        inch.header.settings.range = 3.94;
        inch.header.settings.gateAStart = 0.787;
        inch.header.settings.gateAWidth = 0.394;
        inch.header.settings.velocity = 0.2331;
        const InstrumentModel model = ModelOf(Geometry::Small);
        AScanScreen a;
        a.redrawScreen(model, mm);
        AScanScreen b;
        b.redrawScreen(model, inch);
        QCOMPARE(columnsOf(b.gridImage(), 100, Palette(4)).first(), 41);
        QCOMPARE(b.gridImage(), a.gridImage());
    }

    // Gate A has a position but keeps the Off logic from quietParams, so entry 4 must be absent.
    // Gate B, switched to Positive, must appear.
    void gateOff()
    {
        InstrumentSettings p = quietParams();
        p.gateAStart = 20;
        p.gateAWidth = 10;
        p.gateAHeight = 50;
        p.gateBStart = 40;
        p.gateBWidth = 10;
        p.gateBHeight = 60;
        p.gateBLogic = GateLogic::Positive;
        const QImage grid = Grid(Geometry::Small, p);
        QCOMPARE(countOf(grid, Palette(4)), 0);
        QVERIFY(countOf(grid, Palette(2)) > 0);
    }

    // ---- Trace ----------------------------------------------------------------
    void trace_data()
    {
        // Each row gives the rows the trace covers in column 100 as a first and last row, which
        // must form one unbroken run. An empty list means the column stays clear.
        QTest::addColumn<int>("detection");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reject");
        QTest::addColumn<int>("first");  // TraceSamples[i]
        QTest::addColumn<int>("second"); // TraceSamples[tracePoints + i]
        QTest::addColumn<QList<int>>("rows");
        // A flat trace on the small screen (H 200), filled: each column from its height down.
        QTest::newRow("filled") << 0 << 1 << 0 << 30 << 0 << QList<int>{ 170, 199 };
        QTest::newRow("sample equal to reject is suppressed") << 0 << 1 << 30 << 30 << 0 << QList<int>{};
        QTest::newRow("one above reject is drawn") << 0 << 1 << 30 << 31 << 0 << QList<int>{ 169, 199 };
        QTest::newRow("line mode: a flat line") << 0 << 0 << 0 << 30 << 0 << QList<int>{ 170, 170 };
        // Radio frequency joins the two half-waves; nothing is suppressed.
        QTest::newRow("rf line") << 3 << 0 << 150 << 150 << 50 << QList<int>{ 50, 150 };
        QTest::newRow("rf filled to the centre") << 3 << 1 << 0 << 80 << 120 << QList<int>{ 80, 120 };
    }
    void trace()
    {
        QFETCH(int, detection);
        QFETCH(int, mode);
        QFETCH(int, reject);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QList<int>, rows);
        InstrumentSettings p = quietParams();
        p.detection = Detection(detection);
        p.aScanMode = AScanMode(mode);
        p.reject = reject;
        // On the small screen tracePoints is 220, so samples 0 to 219 carry "first" and samples
        // 220 to 439 carry "second".
        TraceSampleList samples(440, quint16(first));
        for (int i = 220; i < 440; ++i)
            samples[i] = quint16(second);
        const QList<int> drawn = RowsOf(Screen(Geometry::Small, p, samples), 100, Palette(TraceIndex));
        if (rows.isEmpty()) {
            QVERIFY(drawn.isEmpty());
        } else {
            QVERIFY(!drawn.isEmpty());
            QCOMPARE(drawn.first(), rows[0]);
            QCOMPARE(drawn.last(), rows[1]);
            QCOMPARE(drawn.size(), rows[1] - rows[0] + 1);
        }
    }

    // drawTrace must leave gridImage untouched and redraw screenImage from it each time. Otherwise
    // the line at row 200 from the first frame would remain in the second.
    void traceLeavesBackgroundLayer()
    {
        AScanScreen screen;
        const InstrumentModel model = ModelOf(Geometry::Large);
        InstrumentSettings p = quietParams();
        p.gridMode = 0;
        screen.redrawScreen(model, p);
        const QImage before = screen.gridImage();
        // In the default line mode a height of 200 on the 400-row large screen lands on row 200,
        // and a height of 100 lands on row 300.
        screen.drawTrace(model, p, flat(Geometry::Large, 200));
        QCOMPARE(screen.gridImage(), before);
        QCOMPARE(pixelAt(screen.screenImage(), 10, 200), Palette(TraceIndex));
        // The next frame starts again from the background layer.
        screen.drawTrace(model, p, flat(Geometry::Large, 100));
        QCOMPARE(pixelAt(screen.screenImage(), 10, 200), Palette(BackgroundIndex));
        QCOMPARE(pixelAt(screen.screenImage(), 10, 300), Palette(TraceIndex));
    }

    // A trace shorter than the geometry asks for (a frame cut short) draws
    // what there is and leaves the rest at the baseline.
    void shortTrace()
    {
        // Ten samples at height 100 only reach column 5. Column 50 has no sample, so row 150 there
        // stays background.
        InstrumentSettings p = quietParams();
        p.aScanMode = AScanMode(1);
        const QImage screen = Screen(Geometry::Small, p, TraceSampleList(10, 100));
        QCOMPARE(pixelAt(screen, 5, 150), Palette(TraceIndex));
        QCOMPARE(pixelAt(screen, 50, 150), Palette(BackgroundIndex));
    }

    // ---- Output picture ---------------------------------------------------------
    void outputSize_data()
    {
        // Without a selected model the trace picture is 0 x 0, yet the output must stay 440 x 400.
        QTest::addColumn<QString>("model");
        QTest::addColumn<QSize>("traceSize");
        QTest::newRow("small screen doubled") << "QMX80" << QSize(220, 200);
        QTest::newRow("large screen as is") << "KX" << QSize(440, 400);
        QTest::newRow("no model selected") << "" << QSize(0, 0);
    }
    void outputSize()
    {
        QFETCH(QString, model);
        QFETCH(QSize, traceSize);
        InstrumentModel m;
        if (!model.isEmpty())
            selectModel(m, model);
        InstrumentSettings p = quietParams();
        p.gridMode = 0;
        AScanScreen screen;
        // The output is already 440 x 400 before any redraw. After clearScreen it must equal
        // emptyImage.
        QCOMPARE(screen.outputImage().size(), QSize(440, 400));
        screen.redrawScreen(m, p);
        QCOMPARE(screen.gridImage().size(), traceSize);
        QCOMPARE(screen.outputImage().size(), QSize(440, 400));
        // The 880 samples are twice what the small screen reads, so an oversized trace must not
        // change the output size either.
        screen.drawTrace(m, p, TraceSampleList(880, 120));
        QCOMPARE(screen.outputImage().size(), QSize(440, 400));
        screen.clearScreen();
        QCOMPARE(screen.outputImage().size(), QSize(440, 400));
        QCOMPARE(screen.outputImage(), screen.emptyImage());
    }

    // Each small-screen pixel (x, y) must appear at (2x, 2y) and at (2x + 1, 2y + 1) of the
    // output. Only that diagonal pair of the 2 x 2 block is compared.
    void smallScreenPixelsDoubled()
    {
        AScanScreen screen;
        const InstrumentModel model = ModelOf(Geometry::Small);
        InstrumentSettings p = quietParams();
        p.gridMode = 0;
        screen.redrawScreen(model, p);
        screen.drawTrace(model, p, flat(Geometry::Small, 60));
        const QImage& small = screen.screenImage();
        const QImage& out = screen.outputImage();
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                const QRgb c = pixelAt(small, x, y);
                if (pixelAt(out, 2 * x, 2 * y) != c || pixelAt(out, 2 * x + 1, 2 * y + 1) != c)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 not doubled").arg(x).arg(y)));
            }
        }
    }

    // ---- Records the instrument never writes --------------------------------
    void degenerateRecords_data()
    {
        // The first row switches every layer on with sane values. The rows after it each break one
        // thing, and the test only asks that drawing finish with a 440 x 400 output.
        QTest::addColumn<InstrumentSettings>("params");
        InstrumentSettings p = quietParams();
        p.gridMode = 0;
        p.gateALogic = p.gateBLogic = p.interfaceGateLogic = GateLogic::Positive;
        p.gateAStart = 10;
        p.gateAWidth = 10;
        p.gateAHeight = 40;
        p.tcgDacMode = TcgDacMode::Dac;
        p.drawBaseCurve = 1;
        p.dacPointCount = 3;
        p.dacOffsetCount = 3;
        // The list has four offsets while the count is 3.
        p.dacOffsets = { 0, 6, -6, -12 };
        p.dacPoints[0] = { 10, 100, 0 };
        p.dacPoints[1] = { 30, 60, 0 };
        p.dacPoints[2] = { 50, 30, 0 };
        p.dgsOn = 1;
        p.probeFrequency = 4;
        p.probeSize = 10;
        p.delayBlockVelocity = 2730;
        p.calibrationHeight = 100;
        p.calibrationPath = 50;
        p.reflectorSize = 2;
        p.dgsCurveSize = 2;
        p.legMarking = LegMarking::StripedBackground;
        p.thickness = 20;
        p.probeAngle = 60;
        QTest::newRow("everything on") << p;
        InstrumentSettings q = p;
        q.range = 0;
        QTest::newRow("range 0") << q;
        q.range = -100;
        QTest::newRow("negative range") << q;
        q = p;
        q.expanded = 1;
        q.expandStart = 50;
        q.expandEnd = 50;
        QTest::newRow("expanded view of no length") << q;
        q.expandEnd = 20;
        QTest::newRow("expanded view backwards") << q;
        q = p;
        q.range = 0.01;
        q.displayDelay = 32767;
        q.velocity = 65535;
        QTest::newRow("tiny range far away") << q;
        q = p;
        q.backgroundColour = 99;
        q.gridColour = -1;
        q.traceColour = 65535;
        QTest::newRow("colour indexes outside the palette") << q;
        q = p;
        // The counts exceed the sizes of the point and offset tables, and the selected curve
        // number lies far past the last offset.
        q.dacPointCount = 40;
        q.dacOffsetCount = 60000;
        q.dacOffsetNumber = 60000;
        QTest::newRow("counts beyond their tables") << q;
        q = p;
        q.dacPoints[1] = { 10, 0, 0 };
        QTest::newRow("DAC point of height 0 at the same path") << q;
        q = p;
        q.probeAngle = 90;
        q.probeFrequency = 0;
        q.reflectorSize = 0;
        q.calibrationPath = 0;
        QTest::newRow("DGS from zeros at 90 degrees") << q;
        q = p;
        q.velocity = 1000;
        // A wedge velocity above the part velocity would ask for the arcsine of a number greater
        // than 1. A negative delay moves the sweep before zero.
        q.delayBlockVelocity = 6000; // arcsine of more than 1
        q.displayDelay = -50;
        QTest::newRow("wedge faster than the part, negative delay") << q;
    }
    // Every row is drawn on both screen sizes, in both detection 0 and radio-frequency detection
    // 3. The samples use 65535, the largest quint16, far above any screen height.
    void degenerateRecords()
    {
        QFETCH(InstrumentSettings, params);
        for (Geometry g : { Geometry::Small, Geometry::Large }) {
            for (int detection : { 0, 3 }) {
                params.detection = Detection(detection);
                AScanScreen screen;
                const InstrumentModel model = ModelOf(g);
                screen.redrawScreen(model, params);
                screen.drawTrace(model, params, TraceSampleList(2 * model.tracePoints, 65535));
                QCOMPARE(screen.outputImage().size(), QSize(440, 400));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestScreenLayers)
#include "TestScreenLayers.moc"
