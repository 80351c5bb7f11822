// From instrument files to the screen picture: the demonstration files, made
// by the encoders, decoded as the main window decodes them and drawn.
#include "ScreenFixture.h"
#include "data/DemoSet.h"
#include "data/Dispatch.h"
#include "data/ParameterSet.h"
#include "display/AScanScreen.h"

#include <QtTest>

namespace {
DemoFile DemoNamed(const QString& name)
{
    for (const DemoFile& f : demonstrationSet()) {
        if (f.name == name)
            return f;
    }
    return {};
}

struct Shown {
    InstrumentModel model;
    DecodedFile decoded;
};

Shown Decode(const QString& name)
{
    const DemoFile f = DemoNamed(name);
    Shown s;
    selectModelForIdentifier(s.model, f.instrumentId);
    s.decoded = dispatchFile(f.name, f.bytes, f.name, f.explain, s.model);
    return s;
}

// A parameter set saved in time-corrected gain mode with a two-point
// reference curve recorded at 50 % and 10 % of screen height (20 and 60 mm),
// on a screen of either size, decoded as the main window decodes it.
Shown tcgFile(Geometry geometry)
{
    Shown s;
    s.model = ModelOf(geometry);
    const int ppp = s.model.pixelsPerPercent;
    InstrumentSettings p = quietParams();
    p.tcgDacMode = TcgDacMode::Tcg;
    p.drawBaseCurve = 1;
    p.dacCurveMode = DacCurveMode::ExponentialThroughPoints;
    p.dacOffsetNumber = 9;
    p.dacPointCount = 2;
    p.dacPoints[0] = { 20, 50 * ppp, 0 };
    p.dacPoints[1] = { 60, 10 * ppp, 0 };
    const QByteArray bytes = encodeSetFile({}, p, s.model);
    s.decoded = dispatchFile(QStringLiteral("TCG00001.SET"), bytes, QStringLiteral("TCG00001.SET"), QString(), s.model);
    return s;
}
} // namespace

class TestScreenFromFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same setting saved in millimetres and in inches gives the same
    // screen: an inch file is drawn from its stored millimetres.
    void inchAndMillimetreFilesAlike_data()
    {
        QTest::addColumn<QString>("millimetres");
        QTest::addColumn<QString>("inches");
        QTest::addColumn<QSize>("traceSize");
        QTest::newRow("small waveform") << "A60SMM01.WAV"
                                        << "A60SIN01.WAV" << QSize(220, 200);
        QTest::newRow("large waveform") << "A60LMM01.WAV"
                                        << "A60LIN01.WAV" << QSize(440, 400);
        QTest::newRow("small parameter set") << "A60SMM01.SET"
                                             << "A60SIN01.SET" << QSize(220, 200);
        QTest::newRow("large parameter set") << "A60LMM01.SET"
                                             << "A60LIN01.SET" << QSize(440, 400);
    }
    void inchAndMillimetreFilesAlike()
    {
        QFETCH(QString, millimetres);
        QFETCH(QString, inches);
        QFETCH(QSize, traceSize);
        const Shown mm = Decode(millimetres);
        const Shown in = Decode(inches);
        QVERIFY(mm.decoded.ok && in.decoded.ok);
        QVERIFY(mm.decoded.redrawScreen);
        QVERIFY(in.decoded.records.header.settings.inchUnit);

        AScanScreen a;
        a.redrawScreen(mm.model, mm.decoded.records);
        if (mm.decoded.drawTrace)
            a.drawTrace(mm.model, mm.decoded.records);
        AScanScreen b;
        b.redrawScreen(in.model, in.decoded.records);
        if (in.decoded.drawTrace)
            b.drawTrace(in.model, in.decoded.records);
        QCOMPARE(a.gridImage().size(), traceSize);
        QCOMPARE(a.outputImage().size(), QSize(440, 400));
        QCOMPARE(b.outputImage(), a.outputImage());
        // Both gates are on the picture, and so is the trace of a waveform.
        QVERIFY(countOf(a.gridImage(), Palette(4)) > 0);
        QVERIFY(countOf(a.gridImage(), Palette(2)) > 0);
        QCOMPARE(a.screenImage() != a.gridImage(), mm.decoded.drawTrace);
    }

    // The time-corrected gain curve is the reference curve turned upside down
    // about its first height, in the unit of the picture it is drawn on: the
    // large screen (four pixels per percent) shows it where the small screen
    // (two) does, and so does the chart, in percent.
    void tcgCurveAlikeOnBothScreenSizes()
    {
        const Shown small = tcgFile(Geometry::Small);
        const Shown large = tcgFile(Geometry::Large);
        QVERIFY(small.decoded.ok && large.decoded.ok);

        const ChartSeriesData& smallCurve = small.decoded.display.chart.seriesNo(9);
        const ChartSeriesData& largeCurve = large.decoded.display.chart.seriesNo(9);
        QVERIFY(smallCurve.visible && largeCurve.visible);
        QVERIFY(!largeCurve.points.isEmpty());
        QVERIFY(qAbs(largeCurve.points.first().y() - 50) < 1e-6);
        for (const QPointF& pt : largeCurve.points)
            QVERIFY2(pt.y() >= 50 - 1e-6 && pt.y() <= 90 + 1e-6, qPrintable(QString::number(pt.y())));
        // Up to the last point: beyond it each curve keeps the height of its
        // own last step, which lies a little differently on the two grids.
        int compared = 0;
        for (const QPointF& pt : smallCurve.points) {
            if (pt.x() > 59)
                break;
            for (const QPointF& other : largeCurve.points) {
                if (qAbs(other.x() - pt.x()) < 1e-9) {
                    // The fit's rounded logarithm base leaves differences far below a pixel.
                    QVERIFY2(qAbs(other.y() - pt.y()) < 1e-3,
                        qPrintable(QStringLiteral("%1: %2 %3").arg(pt.x()).arg(pt.y()).arg(other.y())));
                    ++compared;
                }
            }
        }
        QVERIFY(compared > 100);
        QVERIFY(qAbs(largeCurve.points.last().y() - smallCurve.points.last().y()) < 0.5);

        AScanScreen smallScreen;
        smallScreen.redrawScreen(small.model, small.decoded.records);
        AScanScreen largeScreen;
        largeScreen.redrawScreen(large.model, large.decoded.records);
        // Small-screen columns before, between and after the points; the large
        // screen has twice the columns and twice the rows.
        for (int column : { 10, 60, 80, 110, 150, 200 }) {
            const QList<int> smallRows = RowsOf(smallScreen.gridImage(), column, Palette(TraceIndex));
            const QList<int> largeRows = RowsOf(largeScreen.gridImage(), 2 * column, Palette(TraceIndex));
            QVERIFY2(!smallRows.isEmpty() && !largeRows.isEmpty(), qPrintable(QString::number(column)));
            QVERIFY2(qAbs(largeRows.first() - 2 * smallRows.first()) <= 2, qPrintable(QString::number(column)));
        }
        // At the far end the curve stands at 2 x 50 % - 10 % = 90 % of the height.
        const QList<int> end = RowsOf(largeScreen.gridImage(), 400, Palette(TraceIndex));
        QCOMPARE(end.size(), 1);
        QVERIFY2(qAbs(end.first() - 40) <= 1, qPrintable(QString::number(end.first())));
    }
};

QTEST_GUILESS_MAIN(TestScreenFromFiles)
#include "TestScreenFromFiles.moc"
