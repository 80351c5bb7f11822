// How the view of the thickness map moves: the rules a user meets with the
// mouse, tested without one.
#include "thickness/map/MapPainter.h"
#include "thickness/map/MapViewport.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestMapViewport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullViewWithAndWithoutTank()
    {
        // All points inside a tank of circumference 1000 and height 500.
        const MapRect inside{ 10, 900, 0, 480 };
        QCOMPARE(fullViewOf(inside, 1000, 500, true), (MapRect{ -5, 1005, -5, 505 }));
        QCOMPARE(fullViewOf(inside, 1000, 500, false), (MapRect{ 5, 905, -5, 485 }));
        // Points beyond the tank and below zero widen the view past it.
        QCOMPARE(fullViewOf(MapRect{ -20, 1200, -3, 600 }, 1000, 500, true), (MapRect{ -25, 1205, -8, 605 }));
        // No tank (missing workpiece record): the wall from 0 and the points.
        QCOMPARE(fullViewOf(inside, 0, 0, true), (MapRect{ -5, 905, -5, 485 }));
    }

    void edgeButtons_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<MapRect>("after");
        using E = MapViewport::Edge;
        // A whole picture only 5 mm wide and high: an edge may not pass the other.
        QTest::newRow("left + refused") << int(E::Left) << true << false << MapRect{ 0, 5, 0, 5 };
        QTest::newRow("left -") << int(E::Left) << false << true << MapRect{ -5, 5, 0, 5 };
        QTest::newRow("right - refused") << int(E::Right) << false << false << MapRect{ 0, 5, 0, 5 };
        QTest::newRow("right +") << int(E::Right) << true << true << MapRect{ 0, 10, 0, 5 };
        QTest::newRow("top - refused") << int(E::Top) << false << false << MapRect{ 0, 5, 0, 5 };
        QTest::newRow("bottom + refused") << int(E::Bottom) << true << false << MapRect{ 0, 5, 0, 5 };
        QTest::newRow("bottom -") << int(E::Bottom) << false << true << MapRect{ 0, 5, -5, 5 };
    }
    void edgeButtons()
    {
        QFETCH(int, edge);
        QFETCH(bool, plus);
        QFETCH(bool, moved);
        QFETCH(MapRect, after);
        MapViewport v;
        v.setFullView({ 0, 5, 0, 5 });
        QCOMPARE(v.moveEdge(static_cast<MapViewport::Edge>(edge), plus, 5), moved);
        QCOMPARE(v.fullView(), after);
        QCOMPARE(v.view(), after);
    }

    void zoomAndUndo()
    {
        MapViewport v;
        v.setFullView({ 0, 100, 0, 100 });
        v.zoomTo({ 60, 20, 40, 10 }); // corners in any order
        QCOMPARE(v.view(), (MapRect{ 20, 60, 10, 40 }));
        v.zoomTo({ 30, 30, 10, 20 }); // no width: a click, not a band
        QCOMPARE(v.view(), (MapRect{ 20, 60, 10, 40 }));
        v.zoomTo({ 30, 40, 20, 30 });
        v.undoZoom();
        QCOMPARE(v.view(), (MapRect{ 20, 60, 10, 40 }));
        v.undoZoom();
        QCOMPARE(v.view(), v.fullView());
    }

    void panStopsAtTheEdges()
    {
        MapViewport v;
        v.setFullView({ 0, 100, 0, 100 });
        v.zoomTo({ 50, 90, 50, 90 });
        QVERIFY(!v.pan(10, 0)); // would end at 100, past Xmax - 1
        QVERIFY(v.pan(9, 0));
        QCOMPARE(v.view().xMax, 99.0);
        QVERIFY(!v.pan(0, 11));
        QVERIFY(v.pan(0, 10));
        QCOMPARE(v.view().yMax, 100.0);
        QVERIFY(!v.pan(-60, 0)); // before Xmin
    }

    // A double click near the overview's edge centres the view only as far
    // as the whole picture reaches, and panning still moves it afterwards.
    void centringStaysInside_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<MapRect>("view");
        QTest::newRow("middle") << QPointF(50, 50) << MapRect{ 40, 60, 40, 60 };
        QTest::newRow("near the top left") << QPointF(2, 98) << MapRect{ 0, 20, 80, 100 };
        QTest::newRow("beyond the bottom right") << QPointF(300, -40) << MapRect{ 80, 100, 0, 20 };
        QTest::newRow("nowhere") << QPointF(qQNaN(), 50) << MapRect{ 0, 20, 40, 60 };
    }
    void centringStaysInside()
    {
        QFETCH(QPointF, at);
        QFETCH(MapRect, view);
        MapViewport v;
        v.setFullView({ 0, 100, 0, 100 });
        v.zoomTo({ 10, 30, 10, 30 });
        v.centreOn(at.x(), at.y());
        QCOMPARE(v.view(), view);
        // Small steps, as a slow drag gives them: one way or the other moves.
        QVERIFY(v.pan(0.3, 0) || v.pan(-0.3, 0));
        QVERIFY(v.pan(0, 0.3) || v.pan(0, -0.3));
    }

    void wholePictureIsNotCentred()
    {
        MapViewport v;
        v.setFullView({ 0, 100, 0, 100 });
        v.centreOn(90, 10);
        QCOMPARE(v.view(), v.fullView());
    }

    void scrollBars()
    {
        MapViewport v;
        v.setFullView({ 0, 100, 0, 100 });
        QVERIFY(!v.horizontalScroll().visible);
        v.zoomTo({ 0, 30, 70, 100 });
        const MapViewport::ScrollBar h = v.horizontalScroll();
        QVERIFY(h.visible);
        QCOMPARE(h.maximum, 3);
        QCOMPARE(h.position, 0);                  // the first of three views across (centre 15 of 100)
        QCOMPARE(v.verticalScroll().position, 0); // the top view
        v.zoomTo({ 40, 60, 40, 60 });
        QCOMPARE(v.horizontalScroll().maximum, 5);
        QCOMPARE(v.horizontalScroll().position, 3); // centre 50: 2.5 rounded up
        v.undoZoom();                               // back to 30 mm wide
        // A position past the end shows the last view width ending at Xmax.
        v.scrollHorizontal(3);
        QCOMPARE(v.view().xMin, 70.0);
        QCOMPARE(v.view().xMax, 100.0);
        v.scrollHorizontal(1);
        QCOMPARE(v.view().xMin, 30.0);
        // Vertically position 0 is the top of the wall.
        v.scrollVertical(0);
        QCOMPARE(v.view().yMax, 100.0);
    }

    void overviewRectangle()
    {
        MapViewport v;
        v.setFullView({ -5, 95, -5, 95 });
        v.zoomTo({ 20, 45, 20, 45 });
        // The overview shows -5..95 both ways in a 100 x 100 plot at (10, 10).
        const QRectF r = v.viewOnOverview(QRectF(10, 10, 100, 100), v.fullView());
        QCOMPARE(r, QRectF(QPointF(35, 60), QPointF(60, 85)));
    }

    void measureBetweenShownValues()
    {
        const MeasuredDistance d = measureDistance(10.0, 20.0, 40.0, -20.0);
        QCOMPARE(d.dx, 30.0);
        QCOMPARE(d.dy, 40.0);
        // Read off the axes, 10.04 and 40.03 are 10.0 and 40.0.
        QCOMPARE(measureDistance(10.04, 0, 40.03, 0).dx, 30.0);
    }

    // The distance is taken between the values as the axes label them, so
    // its precision follows the labels: whole millimetres on a whole tank,
    // tenths or hundredths when zoomed in.
    void measureAtTheAxesPrecision_data()
    {
        QTest::addColumn<MapRect>("view");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("dx");
        QTest::newRow("a whole tank") << MapRect{ -5, 30000, -5, 10000 } << 0 << 30.0;
        QTest::newRow("a metre") << MapRect{ 0, 1000, 0, 1000 } << 0 << 30.0;
        QTest::newRow("a millimetre") << MapRect{ 9, 10, 9, 10 } << 1 << 29.8;
        QTest::newRow("a tenth of a millimetre") << MapRect{ 10, 10.1, 10, 10.1 } << 2 << 29.87;
    }
    void measureAtTheAxesPrecision()
    {
        QFETCH(MapRect, view);
        QFETCH(int, decimals);
        QFETCH(double, dx);
        const ThicknessMap map;
        const MapPainter painter(map, {}, {});
        const QRectF plot = painter.plotArea(QRectF(0, 0, 600, 500));
        const MapPainter::AxisSteps steps = painter.axisSteps(plot, view);
        QCOMPARE(labelDecimals(steps.x), decimals);
        QCOMPARE(labelDecimals(steps.y), decimals);
        const MeasuredDistance d = measureDistance(10.46, 0, 40.33, 0, decimals, decimals);
        QCOMPARE(d.dx, dx);
        QCOMPARE(d.dy, 0.0);
    }

    void painterMapsValuesBothWays()
    {
        ThicknessMap map;
        map.points = { { 10, 10, 8.5, false }, { 50, 20, 6.0, true } };
        map.scaleLow = 6;
        map.scaleHigh = 12;
        const MapPainter painter(map, {}, {});
        const QRectF plot = painter.plotArea(QRectF(0, 0, 600, 400));
        const MapRect view{ 0, 100, 0, 50 };
        const QPointF px = painter.toPixel(plot, view, 50, 20);
        const QPointF back = painter.toValue(plot, view, px);
        QVERIFY(qAbs(back.x() - 50) < 1e-9 && qAbs(back.y() - 20) < 1e-9);
        // The thinnest is red, the thickest blue.
        QVERIFY(painter.colourOf(6).red() > 150 && painter.colourOf(6).blue() < 50);
        QVERIFY(painter.colourOf(12).blue() > 150 && painter.colourOf(12).red() < 50);
        QCOMPARE(map.minimumIndex(), 1);
        // A defect is painted red where it lies.
        QImage image(600, 400, QImage::Format_RGB32);
        QPainter p(&image);
        painter.paint(p, QRectF(0, 0, 600, 400), view);
        p.end();
        QCOMPARE(QColor(image.pixel(px.toPoint())), QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestMapViewport)
#include "TestMapViewport.moc"
