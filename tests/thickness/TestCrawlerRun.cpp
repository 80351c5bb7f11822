// A crawler run from its file bytes to the analysis rows: the header and the
// group list read with bounds, the passes laid out on the wall, the rows
// replaced in one go.
#include "data/AthDisplay.h"
#include "data/AthFile.h"
#include "data/Dispatch.h"
#include "database/DatabaseFixture.h"
#include "thickness/analysis/CrawlerRunAnalysis.h"
#include "thickness/map/ResultLoader.h"

#include "config/ModelRegistry.h"

#include <QtTest>

namespace {

const QStringList Directions = { QStringLiteral("up"), QStringLiteral("down"), QStringLiteral("left"),
    QStringLiteral("right") };

AthGroup group(CrawlerDirection direction, QList<double> values, int span = 30, int velocity = 10, int tenths = 5)
{
    AthGroup g;
    g.count = int(values.size());
    g.direction = int(direction);
    g.span = span;
    g.periodTenths = tenths;
    g.xVelocity = velocity;
    g.yVelocity = 7;
    g.soundVelocity = 5920;
    g.valueBytes = encodeAthValues(values);
    return g;
}

QByteArray runFile(const QList<AthGroup>& groups, int announced = -1)
{
    AthHeader h;
    for (const AthGroup& g : groups)
        h.total += g.count;
    h.groups = announced < 0 ? int(groups.size()) : announced;
    h.lowLimit = 12;
    h.highLimit = 20;
    return encodeAthFile(h, groups);
}

QList<double> fives()
{
    return { 10.0, 10.5, 11.0, 11.5, 12.0 };
}

QList<QPointF> positions(const QList<AnalysisValueRow>& rows)
{
    QList<QPointF> out;
    for (const AnalysisValueRow& r : rows)
        out << QPointF(r.x, r.y);
    return out;
}

QList<AnalysisValueRow> layOut(const QList<AthGroup>& groups, const CrawlerSpeeds& speeds = {})
{
    RunIdentity run;
    return layOutRun(groupRowsOf(groups, run, Directions), speeds, Directions, run);
}

} // namespace

class TestCrawlerRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerAndPage()
    {
        const QByteArray bytes = QByteArray::fromHex("0A0002000000" "0C000000" "14000000");
        AthHeader h;
        QVERIFY(decodeAthHeader(bytes, h));
        QCOMPARE(h.total, 10);
        QCOMPARE(h.groups, 2);
        QCOMPARE(h.lowLimit, 12.0);
        QCOMPARE(h.highLimit, 20.0);
        QVERIFY(!decodeAthHeader(bytes.first(13), h));

        // A run has no parameter block: the unit is that of the set shown before it.
        FileHeader last;
        last.fileName = QStringLiteral("RUN1.ATH");
        last.settings.inchUnit = 1;
        const DisplayContent page = showAthHeader(h, last, [](int) { return QString(); });
        QCOMPARE(page.crawlerRun.total, QStringLiteral("10"));
        QCOMPARE(page.crawlerRun.groups, QStringLiteral("2"));
        QCOMPARE(page.crawlerRun.lowLimit, QStringLiteral("12 in"));
        QCOMPARE(page.crawlerRun.highLimit, QStringLiteral("20 in"));
    }

    void dispatchShowsOnlyTheRunPage()
    {
        InstrumentModel model;
        CurrentRecords before;
        before.header.settings.probeName = QStringLiteral("P5-10");
        const DecodedFile f = dispatchFile(QStringLiteral("RUN1.ATH"), runFile({ group(CrawlerDirection::Up, fives()) }),
            QStringLiteral("RUN1.ATH"), QString(), model, [](int) { return QString(); }, &before);
        QVERIFY(f.ok);
        QCOMPARE(f.activePage, int(PageAutoThickness));
        QVERIFY(f.pageVisible[PageAutoThickness] && !f.pageVisible[PageParameters]);
        QCOMPARE(f.display.file.probeName, QStringLiteral("P5-10"));

        const DecodedFile shortFile = dispatchFile(
            QStringLiteral("RUN1.ATH"), QByteArray(5, '\0'), QStringLiteral("RUN1.ATH"), QString(), model);
        QVERIFY(!shortFile.ok);
        QCOMPARE(shortFile.refusalReason.reason, RefusalReason::TooShort);
        QCOMPARE(shortFile.refusalReason.expected, qsizetype(AthHeaderSize));
    }

    // The group list ends at a count of 0, after the announced groups, or
    // cleanly where the bytes end: never a read past them.
    void groupListBounds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("announced");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("cutGroup"); // 0: not cut

        const AthGroup a = group(CrawlerDirection::Up, fives());
        const QByteArray two = runFile({ a, a });
        QTest::newRow("whole") << two << 2 << 2 << 0;
        QTest::newRow("announces fewer") << two << 1 << 1 << 0;
        QByteArray zero = runFile({ a }, 3);
        zero += QByteArray(AthGroupHeaderSize, '\0'); // count 0
        zero += runFile({ a }).mid(AthHeaderSize);
        QTest::newRow("count 0 stops the list") << zero << 3 << 1 << 0;
        QTest::newRow("values cut") << two.left(two.size() - 3) << 2 << 1 << 2;
        QTest::newRow("group header cut") << two.left(AthHeaderSize + 36 + 5) << 2 << 1 << 2;
        QTest::newRow("announces more") << two << 4 << 2 << 3;
        QTest::newRow("header only") << two.left(AthHeaderSize) << 2 << 0 << 1;
    }
    void groupListBounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, announced);
        QFETCH(int, groups);
        QFETCH(int, cutGroup);
        // A copy of exactly the given size, so the sanitizer sees any read past it.
        const std::unique_ptr<char[]> exact(new char[size_t(bytes.size())]);
        memcpy(exact.get(), bytes.constData(), size_t(bytes.size()));
        const AthGroupList list = readAthGroups(QByteArrayView(exact.get(), bytes.size()), announced);
        QCOMPARE(list.groups.size(), groups);
        QCOMPARE(list.cut, cutGroup != 0);
        QCOMPARE(list.cutGroup, cutGroup);
        if (list.cut)
            QVERIFY(list.cutPresent < list.cutNeeded);
    }

    // Where each pass starts: the first at the origin, 5 readings 5 mm
    // apart upwards (10 mm/s x 0.5 s), the next a span to the right, back at
    // the bottom for a raster, at the top for a meander, a span to the left
    // for a pass to the left.
    void passPlacement_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("step");
        QTest::newRow("up, up") << int(CrawlerDirection::Up) << QPointF(30, 0) << QPointF(0, 5);
        QTest::newRow("up, down") << int(CrawlerDirection::Down) << QPointF(30, 20) << QPointF(0, -5);
        QTest::newRow("up, left") << int(CrawlerDirection::Left) << QPointF(-30, 20) << QPointF(-5, 0);
        QTest::newRow("up, right") << int(CrawlerDirection::Right) << QPointF(30, 20) << QPointF(5, 0);
        QTest::newRow("unknown direction") << 9 << QPointF(0, 20) << QPointF(0, 5);
    }
    void passPlacement()
    {
        QFETCH(int, second);
        QFETCH(QPointF, start);
        QFETCH(QPointF, step);
        AthGroup next = group(CrawlerDirection::Up, { 1, 2, 3 });
        next.direction = second;
        const QList<AnalysisValueRow> rows = layOut({ group(CrawlerDirection::Up, fives()), next });
        QCOMPARE(positions(rows).first(5),
            (QList<QPointF>{ { 0, 0 }, { 0, 5 }, { 0, 10 }, { 0, 15 }, { 0, 20 } }));
        QCOMPARE(rows[5].id, 5); // the running number goes on across groups
        QCOMPARE(QPointF(rows[5].x, rows[5].y), start);
        QCOMPARE(QPointF(rows[6].x - rows[5].x, rows[6].y - rows[5].y), step);
    }

    void afterHorizontalPasses()
    {
        // Right 3 x 5 mm, then right again: a span across, two spans up and
        // back by the travel; then down: a span across only.
        const QList<AnalysisValueRow> rows = layOut({ group(CrawlerDirection::Right, { 1, 2, 3 }, 30),
            group(CrawlerDirection::Right, { 1, 2 }, 30), group(CrawlerDirection::Down, { 1 }, 30) });
        QCOMPARE(positions(rows),
            (QList<QPointF>{ { 0, 0 }, { 5, 0 }, { 10, 0 }, { 30, 60 }, { 35, 60 }, { 65, 60 } }));
        // A span of 0 continues where the previous pass ended.
        const QList<AnalysisValueRow> joined
            = layOut({ group(CrawlerDirection::Up, { 1, 2 }), group(CrawlerDirection::Left, { 1, 2 }, 0) });
        QCOMPARE(positions(joined), (QList<QPointF>{ { 0, 0 }, { 0, 5 }, { 0, 5 }, { -5, 5 } }));
    }

    void speedCorrection()
    {
        CrawlerSpeeds speeds;
        speeds.corrected = true;
        speeds.perDirection = { 40, 34, 25, 25 };
        const QList<AnalysisValueRow> rows = layOut({ group(CrawlerDirection::Up, fives(), 30, 99) }, speeds);
        QCOMPARE(rows[1].y - rows[0].y, 20.0);
        // Without the correction the recorded X velocity counts, whatever the direction.
        const QList<AnalysisValueRow> plain = layOut({ group(CrawlerDirection::Up, fives(), 30, 99) });
        QCOMPARE(plain[1].y, 49.5);
    }

    void negativeAndLargeGroups()
    {
        // Halves 0xFFFF and 0x8000 are -0.5.
        AthGroup g = group(CrawlerDirection::Up, {});
        g.count = 1;
        g.valueBytes = QByteArray::fromHex("FFFF0080");
        QCOMPARE(layOut({ g }).first().thickness, -0.5);
        // A pass longer than the instrument's own 750-reading buffer is analysed in full.
        QList<double> many(2000, 8.25);
        QCOMPARE(layOut({ group(CrawlerDirection::Up, many) }).size(), 2000);
    }

    void storedRun()
    {
        DatabaseFixture db;
        QVERIFY(db.open());
        const QByteArray bytes
            = runFile({ group(CrawlerDirection::Up, fives()), group(CrawlerDirection::Down, { 9, 8, -1 }) });
        RunIdentity run;
        run.workpiece = QStringLiteral("V-7 'north'"); // a quote is only text
        run.date = QDateTime(QDate(2024, 5, 6), QTime(0, 0));
        run.fileId = 0; // not stored yet
        run.operatorName = QStringLiteral("Li");
        int lastProgress = -1;
        const auto analyse = [&](const QString& name, QByteArrayView b, const RunIdentity& r) {
            return analyseCrawlerRun(db.data, name, b, r, {}, Directions, [&](int done, int) { lastProgress = done; });
        };
        AnalysisOutcome out = analyse(QStringLiteral("RUN1.ATH"), bytes, run);
        QCOMPARE(out.status, AnalysisStatus::Done);
        QCOMPARE(out.values, 8);
        QCOMPARE(lastProgress, 8);
        AnalysisTables tables(db.data);
        const QList<AnalysisGroupRow> groups = tables.groups(0);
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[1].direction, QStringLiteral("down"));
        QCOMPARE(groups[1].period, 0.5);
        QCOMPARE(groups[0].partId, run.workpiece);
        QCOMPARE(groups[0].operatorName, QStringLiteral("Li"));
        QCOMPARE(groups[1].bytes, encodeAthValues({ 9, 8, -1 }));
        QCOMPARE(tables.values(0).last().thickness, -1.0);

        // Analysing again gives the same rows, edits in between are gone.
        AnalysisGroupRow edited = groups[0];
        edited.span = 77;
        QVERIFY(tables.updateGroup(edited));
        QCOMPARE(analyse(QStringLiteral("RUN1.ATH"), bytes, run).status, AnalysisStatus::Done);
        QCOMPARE(tables.groups(0)[0].span, 30);
        QCOMPARE(tables.values(0).size(), 8);

        // Refusals leave the earlier analysis as it was.
        RunIdentity big = run;
        big.fileId = LargestAnalysedFileId + 1;
        QCOMPARE(analyse(QStringLiteral("RUN1.ATH"), bytes, big).status, AnalysisStatus::FileIdTooLarge);
        QCOMPARE(analyse(QStringLiteral("FILE1.WAV"), bytes, run).status, AnalysisStatus::NotACrawlerRun);
        QCOMPARE(analyse(QStringLiteral("RUN1.ATH"), bytes.left(10), run).status, AnalysisStatus::FileTooShort);
        QCOMPARE(tables.values(0).size(), 8);

        // A run whose first count is 0 has nothing to analyse.
        const QByteArray empty = runFile({ group(CrawlerDirection::Up, {}) });
        QCOMPARE(analyse(QStringLiteral("RUN1.ATH"), empty, run).status, AnalysisStatus::NoGroups);
        QCOMPARE(tables.values(0).size(), 0);
    }

    // A run downloaded among other files has its label as its note, so it
    // belongs to no workpiece and no zone judges it. Choosing the workpiece
    // afterwards moves the run, stored or not, its analysis rows (with the
    // corrections made to its groups) and its stored row to it, and the
    // zones mark the defects at once.
    void workpieceChosenAfterTheAnalysis_data()
    {
        QTest::addColumn<bool>("storedFirst");
        QTest::newRow("run not stored yet") << false;
        QTest::newRow("stored run") << true;
    }
    void workpieceChosenAfterTheAnalysis()
    {
        QFETCH(bool, storedFirst);
        DatabaseFixture db;
        QVERIFY(db.open());
        WorkpieceRecord tank;
        tank[WorkpieceField::Number] = QStringLiteral("T-1");
        tank[WorkpieceField::Diameter] = QStringLiteral("3000");
        tank[WorkpieceField::Height] = QStringLiteral("2000");
        QVERIFY(db.data.writeWorkpiece(tank, false));
        FilterZone zone;
        zone.partId = QStringLiteral("T-1");
        zone.width = 10000;
        zone.upperLimit = 20;
        zone.lowerLimit = 10.6; // 10.0 and 10.5 are too thin
        QVERIFY(db.data.insertZone(zone));

        const QByteArray bytes = runFile({ group(CrawlerDirection::Up, fives()) });
        db.receive(QStringLiteral("RUN1.ATH"), bytes, QStringLiteral("RUN1.ATH"));
        if (storedFirst)
            QCOMPARE(db.save(), SaveResult::Saved);
        const CachedFile rec = *db.cache.current();
        RunIdentity run;
        run.workpiece = rec.note;
        run.date = rec.savedDate;
        run.fileId = rec.fileId;
        QCOMPARE(analyseCrawlerRun(db.data, rec.fullName(), bytes, run, {}, Directions).status, AnalysisStatus::Done);
        if (!storedFirst)
            db.cache.setUnstoredAnalysisOwner(rec.id);
        AnalysisTables tables(db.data);
        AnalysisGroupRow corrected = tables.groups(rec.fileId).first();
        corrected.span = 77;
        QVERIFY(tables.updateGroup(corrected));
        QCOMPARE(loadThicknessResult(db.data, rec.fileId, FilterAxis::X).map.defectCount, 0);

        QVERIFY(db.cache.setCurrentRunWorkpiece(db.data, QStringLiteral("T-1")));
        QCOMPARE(db.cache.current()->note, QStringLiteral("T-1"));
        const ThicknessResult result = loadThicknessResult(db.data, rec.fileId, FilterAxis::X);
        QCOMPARE(result.map.defectCount, 2);
        QCOMPARE(tables.groups(rec.fileId).first().span, 77);
        // Stored: the row says the same as the cache, so it is not stored twice.
        QCOMPARE(db.data.isStored(*db.cache.current()), storedFirst);
        if (!storedFirst) {
            // Storing the run now takes the analysis and the workpiece with it.
            QCOMPARE(db.save(), SaveResult::Saved);
            QCOMPARE(loadThicknessResult(db.data, db.cache.current()->fileId, FilterAxis::X).map.defectCount, 2);
        }
    }
};

QTEST_GUILESS_MAIN(TestCrawlerRun)
#include "TestCrawlerRun.moc"
