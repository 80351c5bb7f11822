// Judging the values of a run against the workpiece's filter zones, and
// reading a run back for the result window.
#include "database/AnalysisTables.h"
#include "database/DatabaseFixture.h"
#include "database/FilterZoneStore.h"
#include "database/WorkpieceStore.h"
#include "thickness/map/MapPainter.h"
#include "thickness/map/ResultLoader.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <limits>

namespace {

FilterZone zone(const char* code, double width, double high, double low)
{
    FilterZone z;
    z.partId = QStringLiteral("T1");
    z.name = QString::fromLatin1(code);
    z.thickness = 10;
    z.width = width;
    z.upperLimit = high;
    z.lowerLimit = low;
    return z;
}

// A run of one pass at X 0: values 10 mm apart along Y.
void storeRun(DatabaseFixture& f, int fileId, const QList<double>& thicknesses)
{
    AnalysisGroupRow g;
    g.partId = QStringLiteral("T1");
    g.fileId = fileId;
    g.groupNumber = 1;
    QList<AnalysisValueRow> values;
    for (int i = 0; i < thicknesses.size(); ++i)
        values << AnalysisValueRow{ QStringLiteral("T1"), {}, fileId, i, 0, 10.0 * i, thicknesses[i] };
    QVERIFY(AnalysisTables(f.data).replace(fileId, { g }, values));
}

// The chart as the window, the overview and the tool paint it.
void paintsEveryWay(const ThicknessMap& map)
{
    QImage image(600, 400, QImage::Format_RGB32);
    for (const bool colourMap : { false, true })
        for (const bool overview : { false, true }) {
            MapStyle style;
            style.colourMap = colourMap;
            style.overview = overview;
            style.showValues = true;
            QPainter p(&image);
            MapPainter(map, {}, style).paint(p, QRectF(image.rect()), map.fullView);
        }
}

} // namespace

class TestResultLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classification_data()
    {
        QTest::addColumn<double>("along");
        QTest::addColumn<double>("thickness");
        QTest::addColumn<bool>("defect");
        // Zone 1 covers 0..100 (limits 8 and 12), zone 2 100..200 (limits 5 and 20).
        QTest::newRow("on the upper limit") << 50.0 << 12.0 << true;
        QTest::newRow("on the lower limit") << 50.0 << 8.0 << true;
        QTest::newRow("just inside above") << 50.0 << 11.99 << false;
        QTest::newRow("just inside below") << 50.0 << 8.01 << false;
        QTest::newRow("boundary belongs to zone 1") << 100.0 << 13.0 << true;
        QTest::newRow("past it, zone 2") << 100.01 << 13.0 << false;
        QTest::newRow("beyond the last zone") << 200.5 << 1.0 << false;
        QTest::newRow("before 0, zone 1") << -3.0 << 7.0 << true;
    }
    void classification()
    {
        QFETCH(double, along);
        QFETCH(double, thickness);
        QFETCH(bool, defect);
        const QList<FilterZone> zones = { zone("A", 100, 12, 8), zone("B", 100, 20, 5) };
        QCOMPARE(isDefect(MapPoint{ along, 0, thickness }, zones, FilterAxis::X), defect);
        // Along Y the same position judges the same way; along X with the
        // position in Y nothing lies past 0.
        QCOMPARE(isDefect(MapPoint{ 0, along, thickness }, zones, FilterAxis::Y), defect);
        QCOMPARE(isDefect(MapPoint{ along, 0, thickness }, zones, FilterAxis::None), false);
        QCOMPARE(isDefect(MapPoint{ along, 0, thickness }, {}, FilterAxis::X), false);
    }

    // Infinity or "nan" stored as a zone's limit (by another program, or by
    // an editor that let them through) is read as no limit: the zone judges
    // nothing and the colour scale stays finite, so the map can be painted.
    void nonFiniteLimitsAreAbsent_data()
    {
        QTest::addColumn<QVariant>("stored");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("infinity") << QVariant(inf);
        QTest::newRow("minus infinity") << QVariant(-inf);
        QTest::newRow("text inf") << QVariant(QStringLiteral("inf"));
        QTest::newRow("text nan") << QVariant(QStringLiteral("nan"));
    }
    void nonFiniteLimitsAreAbsent()
    {
        QFETCH(QVariant, stored);
        DatabaseFixture f;
        QVERIFY(f.open());
        storeRun(f, 4, { 9, 10, 11 });
        QVERIFY(runStatement(f.data.connection(),
            QStringLiteral(R"(INSERT INTO "tabPartFilter" ("PartID", "Index", "Code", "Thickness", "Width",)"
                           R"( "HighLimite", "LowLimite") VALUES ('T1', 1, 'A', 10, 1000, ?, ?))"),
            { stored, stored })
                    .ok);
        const QList<FilterZone> zones = FilterZoneStore(f.data).zones(QStringLiteral("T1"));
        QCOMPARE(zones.size(), 1);
        QVERIFY(!zones.first().upperLimit && !zones.first().lowerLimit);
        QCOMPARE(zones.first().width, std::optional<double>(1000));

        const ThicknessResult r = loadThicknessResult(f.data, 4, FilterAxis::X);
        QCOMPARE(r.map.defectCount, 0);
        QCOMPARE(r.map.scaleLow, 9.0);
        QCOMPARE(r.map.scaleHigh, 11.0);
        paintsEveryWay(r.map);
    }

    // A value row with infinity or "nan" (the value table took them) has no
    // place on the wall: the others keep their extent and the map paints.
    void nonFiniteValuesStayOffTheWall()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        storeRun(f, 4, { 9, 10, 11 });
        const double inf = std::numeric_limits<double>::infinity();
        QVERIFY(runStatement(f.data.connection(),
            QStringLiteral(
                R"(INSERT INTO "tabZDHDValue" VALUES ('T1', NULL, 4, 3, ?, 5, ?), ('T1', NULL, 4, 4, 0, 5, ?))"),
            { inf, QStringLiteral("nan"), -inf })
                    .ok);
        const ThicknessResult r = loadThicknessResult(f.data, 4, FilterAxis::X);
        QCOMPARE(r.map.points.size(), 5);
        QCOMPARE(r.map.extent, (MapRect{ 0, 0, 0, 20 }));
        QCOMPARE(r.map.scaleLow, 9.0);
        QCOMPARE(r.map.scaleHigh, 11.0);
        QCOMPARE(r.map.minimumIndex(), 0);
        paintsEveryWay(r.map);
    }

    void loadsRunWithAndWithoutTank()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        AnalysisTables tables(f.data);
        AnalysisGroupRow g;
        g.partId = QStringLiteral("T1");
        g.fileId = 4;
        g.groupNumber = 1;
        g.note = QStringLiteral("conclusion");
        QList<AnalysisValueRow> values;
        for (int i = 0; i < 3; ++i)
            values << AnalysisValueRow{ QStringLiteral("T1"), {}, 4, i, 0, 10.0 * i, 9.0 + i };
        QVERIFY(tables.replace(4, { g }, values));

        // No workpiece record: the tank is left out and the run still loads.
        ThicknessResult r = loadThicknessResult(f.data, 4, FilterAxis::X);
        QVERIFY(r.hasValues && r.hasGroups);
        QCOMPARE(r.conclusion, QStringLiteral("conclusion"));
        QCOMPARE(r.circumference, 0.0);
        QCOMPARE(r.map.fullView, (MapRect{ -5, 5, -5, 25 }));

        WorkpieceRecord part;
        part[WorkpieceField::Number] = QStringLiteral("T1");
        part[WorkpieceField::Name] = QStringLiteral("Tank");
        part[WorkpieceField::Diameter] = QStringLiteral("100");
        part[WorkpieceField::Height] = QStringLiteral("50");
        QVERIFY(WorkpieceStore(f.data).save(WorkpieceEditMode::Add, part));
        FilterZone z = zone("A", 1000, 11, 5);
        QVERIFY(FilterZoneStore(f.data).insert(z));
        r = loadThicknessResult(f.data, 4, FilterAxis::X);
        QCOMPARE(r.circumference, 314.0);
        QCOMPARE(r.map.fullView, (MapRect{ -5, 319, -5, 55 }));
        QCOMPARE(r.map.defectCount, 1); // 11 is on the upper limit
        QCOMPARE(r.map.boundaries.size(), 1);
        QCOMPARE(r.map.boundaries.first().title, QStringLiteral("A(10mm)"));

        // A height that is no number: the tank is left out, nothing fails.
        part[WorkpieceField::Height] = QStringLiteral("tall");
        QVERIFY(WorkpieceStore(f.data).save(WorkpieceEditMode::Change, part));
        r = loadThicknessResult(f.data, 4, FilterAxis::X);
        QCOMPARE(r.height, 0.0);
        QCOMPARE(workpieceText(r, WorkpieceField::Name), QStringLiteral("Tank"));
    }
};

QTEST_MAIN(TestResultLoader)
#include "TestResultLoader.moc"
