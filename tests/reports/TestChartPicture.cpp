// The waveform chart of the spreadsheet report: the lines of its curves cut
// to the plot, whatever values a damaged file gives them.
#include "reports/ChartPicture.h"

#include <QtTest>

#include <limits>

using Line = QList<QPointF>;
using Pieces = QList<QPolygonF>;

// Data-driven test of clipPolyline: each row gives a polyline and the pieces expected once it is
// cut to the box (0,0)-(100,100).
class TestChartPicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The plot is the box (0,0)-(100,100).
    void clipsLinesToThePlot_data()
    {
        QTest::addColumn<Line>("line");
        QTest::addColumn<Pieces>("pieces");
        // A NaN coordinate marks a damaged point; its row expects the line to split there,
        // dropping the point and both segments touching it.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("inside, kept whole")
            << Line{ { 10, 10 }, { 50, 80 }, { 90, 20 } } << Pieces{ QPolygonF{ { 10, 10 }, { 50, 80 }, { 90, 20 } } };
        // The segment leaves through the top edge, so the piece ends at (50,100) whatever the far
        // value.
        QTest::newRow("leaving to a far point")
            << Line{ { 50, 50 }, { 50, 1e12 } } << Pieces{ QPolygonF{ { 50, 50 }, { 50, 100 } } };
        QTest::newRow("crossing from far away to far away")
            << Line{ { -1e9, 50 }, { 1e9, 50 } } << Pieces{ QPolygonF{ { 0, 50 }, { 100, 50 } } };
        QTest::newRow("outside all along") << Line{ { -5, -5 }, { -5, 200 }, { 300, 200 } } << Pieces{};
        // Going up, y=100 is reached at t=(100-50)/150=1/3, so x=20+30/3=30; coming down, at
        // t=2/3, so x=50+30*2/3=70.
        QTest::newRow("leaving and coming back: two pieces") << Line{ { 20, 50 }, { 50, 200 },
            { 80, 50 } } << Pieces{ QPolygonF{ { 20, 50 }, { 30, 100 } }, QPolygonF{ { 70, 100 }, { 80, 50 } } };
        QTest::newRow("a point that is no number breaks the line")
            << Line{ { 10, 10 }, { 20, 20 }, { nan, 30 }, { 40, 40 }, { 50, 50 } }
            << Pieces{ QPolygonF{ { 10, 10 }, { 20, 20 } }, QPolygonF{ { 40, 40 }, { 50, 50 } } };
    }
    void clipsLinesToThePlot()
    {
        QFETCH(Line, line);
        QFETCH(Pieces, pieces);
        const Pieces got = clipPolyline(line, QRectF(0, 0, 100, 100));
        // Counts are checked first so pieces[i] and pieces[i][k] stay in range below.
        QCOMPARE(got.size(), pieces.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].size(), pieces[i].size());
            // Points match within 1e-6 rather than exactly, since crossings are computed in
            // floating point; the message names the piece and point.
            for (qsizetype k = 0; k < got[i].size(); ++k)
                QVERIFY2(QLineF(got[i][k], pieces[i][k]).length() < 1e-6,
                    qPrintable(QStringLiteral("piece %1 point %2: %3, %4")
                                   .arg(i)
                                   .arg(k)
                                   .arg(got[i][k].x())
                                   .arg(got[i][k].y())));
        }
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestChartPicture)
#include "TestChartPicture.moc"
