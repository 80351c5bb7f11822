// Identifier -> designation and class -> screen kind -> geometry.
#include "config/ModelRegistry.h"

#include <QtTest>

class TestRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void identify_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("instrumentKind");
        QTest::addColumn<int>("screenKind");
        QTest::addColumn<int>("tracePoints");
        QTest::addColumn<int>("fileSlots");
        QTest::newRow("prefix U020, any length") << "U020"
                                                 << "QMX80" << 3 << 3 << 220 << 512;
        QTest::newRow("U020 long") << "U02099999999999"
                                   << "QMX80" << 3 << 3 << 220 << 512;
        QTest::newRow("exact before prefix") << "U00108030006"
                                             << "ZWT60" << 2 << 2 << 440 << 512;
        QTest::newRow("prefix U001 alone") << "U00199999999"
                                           << "QMX40" << 1 << 3 << 220 << 512;
        QTest::newRow("lower-case u") << "u02012345678"
                                      << "BWY" << 2 << 2 << 440 << 512;
        QTest::newRow("empty") << ""
                               << "BWY" << 2 << 2 << 440 << 512;
        QTest::newRow("three characters") << "U02"
                                          << "BWY" << 2 << 2 << 440 << 512;
        QTest::newRow("QMX50P kind 5") << "U00912345678"
                                       << "QMX50P" << 4 << 5 << 440 << 4096;
        QTest::newRow("LQA920 kind 5") << "U03212345678"
                                       << "LQA920" << 7 << 5 << 440 << 4096;
        QTest::newRow("ARVO50 class 7") << "U10712345678"
                                        << "ARVO50" << 7 << 4 << 220 << 4096;
        QTest::newRow("LOKA1120 kind 6") << "U02512345678"
                                         << "LOKA1120" << 6 << 6 << 220 << 4096;
        QTest::newRow("exact identifier without prefix") << "UPTQMX40V1.1"
                                                         << "QMX30" << 1 << 1 << 220 << 512;
        QTest::newRow("QMX90 by prefix class 9") << "U02412345678"
                                                 << "QMX90" << 9 << 3 << 220 << 512;
        QTest::newRow("QMX90 exact class 3") << "U01411010001"
                                             << "QMX90" << 3 << 3 << 220 << 512;
        QTest::newRow("online threshold instrument") << "U02820171030"
                                                     << "LQA900" << 7 << 4 << 220 << 4096;
    }
    void identify()
    {
        QFETCH(QString, identifier);
        InstrumentModel m;
        const QString d = IdentifyModel(m, identifier);
        QTEST(d, "designation");
        QCOMPARE(m.ModelId, identifier);
        QTEST(m.InstrumentKind, "instrumentKind");
        QTEST(ScreenKindOf(d), "screenKind");
        SelectModel(m, d);
        QTEST(m.TracePoints, "tracePoints");
        QTEST(m.FileSlotCount, "fileSlots");
    }

    void geometryFollowsScreenKind()
    {
        InstrumentModel m;
        SelectModel(m, QStringLiteral("BWY"));
        QCOMPARE(m.HeaderLines, 11);
        QCOMPARE(m.HeaderLineLength, 51);
        QCOMPARE(m.RangePoints, 400);
        QCOMPARE(m.PixelsPerPercent, 4);
        QCOMPARE(m.ScreenWidth, 640);
        QCOMPARE(m.TraceHeight, 400);
        // A second selection leaves only its own geometry; identity untouched.
        IdentifyModel(m, QStringLiteral("U02812345678"));
        SelectModel(m, QStringLiteral("QMX80"));
        QCOMPARE(m.HeaderLines, 7);
        QCOMPARE(m.NoteLines, 5);
        QCOMPARE(m.TraceWidth, 220);
        QCOMPARE(m.ScreenHeight, 240);
        QCOMPARE(m.ModelName, QStringLiteral("QMX80"));
        QCOMPARE(m.ModelId, QStringLiteral("U02812345678"));
        QCOMPARE(m.InstrumentKind, 7);
    }

    void startupModelHasNoIdentity()
    {
        InstrumentModel m;
        SelectModel(m, QStringLiteral("KX"));
        QCOMPARE(m.ScreenKind, 2);
        QCOMPARE(m.InstrumentKind, 0);
        QVERIFY(m.ModelId.isEmpty());
        QCOMPARE(m.ScreenPalette[14], qRgb(0x3E, 0xAA, 0xB3));
        QCOMPARE(m.ScreenPalette[15], qRgb(0x06, 0xD3, 0xEA));
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "TestRegistry.moc"
