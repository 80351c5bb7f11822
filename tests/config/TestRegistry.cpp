// Identifier -> designation and class -> screen kind -> geometry.
#include "config/ModelRegistry.h"

#include <QtTest>

// QtTest calls each *_data slot to fill a table of named columns, then runs the slot of the same
// name once per row, and QFETCH or QTEST read that row's values by column name.
class TestRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs an identifier with the designation that identifyModel should return, and with
    // the kind and geometry numbers that follow from it. Exact identifiers win over prefixes:
    // U00108030006 gives ZWT60, while another U001 identifier gives QMX40.
    void identify_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("instrumentKind");
        QTest::addColumn<int>("screenKind");
        QTest::addColumn<int>("tracePoints");
        QTest::addColumn<int>("fileSlots");
        // Four characters are enough to match the prefix: U020 gives the same model as the
        // fifteen-character identifier in the next row, while the three-character U02 falls back
        // to BWY.
        QTest::newRow("prefix U020, any length") << "U020"
                                                 << "QMX80" << 3 << 3 << 220 << 512;
        QTest::newRow("U020 long") << "U02099999999999"
                                   << "QMX80" << 3 << 3 << 220 << 512;
        QTest::newRow("exact before prefix") << "U00108030006"
                                             << "ZWT60" << 2 << 2 << 440 << 512;
        QTest::newRow("prefix U001 alone") << "U00199999999"
                                           << "QMX40" << 1 << 3 << 220 << 512;
        // Letter case matters: a lower-case u does not match the U020 prefix of the first rows, so
        // it gets the BWY fallback.
        QTest::newRow("lower-case u") << "u02012345678"
                                      << "BWY" << 2 << 2 << 440 << 512;
        // An empty identifier gets the same fallback: screen kind 2, 440 trace points and 512 file
        // slots.
        QTest::newRow("empty") << ""
                               << "BWY" << 2 << 2 << 440 << 512;
        QTest::newRow("three characters") << "U02"
                                          << "BWY" << 2 << 2 << 440 << 512;
        // In these rows screen kinds 4 to 6 come with 4096 file slots, and screen kinds 1 to 3
        // come with 512.
        QTest::newRow("QMX50P kind 5") << "U00912345678"
                                       << "QMX50P" << 4 << 5 << 440 << 4096;
        QTest::newRow("LQA920 kind 5") << "U03212345678"
                                       << "LQA920" << 7 << 5 << 440 << 4096;
        QTest::newRow("ARVO50 class 7") << "U10712345678"
                                        << "ARVO50" << 7 << 4 << 220 << 4096;
        QTest::newRow("LOKA1120 kind 6") << "U02512345678"
                                         << "LOKA1120" << 6 << 6 << 220 << 4096;
        // This identifier is matched as a whole string only; it lacks the U-plus-three-digits form
        // of the other rows.
        QTest::newRow("exact identifier without prefix") << "UPTQMX40V1.1"
                                                         << "QMX30" << 1 << 1 << 220 << 512;
        // One designation can carry different instrument kinds. QMX90 reached by the U024 prefix
        // has kind 9, the exact identifier in the next row gives kind 3, and both have screen kind
        // 3.
        QTest::newRow("QMX90 by prefix class 9") << "U02412345678"
                                                 << "QMX90" << 9 << 3 << 220 << 512;
        QTest::newRow("QMX90 exact class 3") << "U01411010001"
                                             << "QMX90" << 3 << 3 << 220 << 512;
        // This identifier shares the U028 prefix with the class 7 rows of modelColumns, and it
        // resolves to LQA900.
        QTest::newRow("online threshold instrument") << "U02820171030"
                                                     << "LQA900" << 7 << 4 << 220 << 4096;
    }
    // identifyModel returns the designation and also fills the identity fields of m. screenKindOf
    // maps the designation alone, and selectModel then sets the geometry that the last two columns
    // check.
    void identify()
    {
        QFETCH(QString, identifier);
        InstrumentModel m;
        const QString d = identifyModel(m, identifier);
        QTEST(d, "designation");
        // The identifier is stored as given even when nothing matched, as in the empty and
        // lower-case rows.
        QCOMPARE(m.identifier, identifier);
        QTEST(m.instrumentKind, "instrumentKind");
        QTEST(screenKindOf(d), "screenKind");
        // Trace points and file slots are set from the designation, so they are checked only after
        // selectModel.
        selectModel(m, d);
        QTEST(m.tracePoints, "tracePoints");
        QTEST(m.fileSlotCount, "fileSlots");
    }

    // The columns that set a model apart, each from its own source: the
    // designation, the screen kind or the identifier.
    void modelColumns_data()
    {
        // Each expected string lists the flags that are on, in the fixed order that modelColumns
        // appends them, plus one bitsN for screenCopyBits. For example, "bits1" alone means every
        // flag is off and screenCopyBits is 1.
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("columns");
        QTest::newRow("a plain large-screen model") << "U00108030006"
                                                    << "namedDac bits4 shows";
        QTest::newRow("screen kind 1") << "U00108030001"
                                       << "bits1 shows";
        QTest::newRow("screen kind 3") << "U02012345678"
                                       << "bits4 shows";
        // Screen kind 6 alone turns on five flags. LOKA1120 further down has the same set plus
        // ownBands.
        QTest::newRow("screen kind 6") << "U01812345678"
                                       << "fiveDgs ownBits step6 lowHigh namedDac bits4 shows";
        // ARVO50 differs from the other class 7 rows only by lacking shows.
        QTest::newRow("ARVO50, class 7") << "U10712345678"
                                         << "swapped bits4 grouped";
        QTest::newRow("LQA900, class 7") << "U02812345678"
                                         << "swapped bits4 shows grouped";
        QTest::newRow("YHE3000") << "U03012345678"
                                 << "swapped bits4 shows grouped";
        // This is the QMX50P of the identify rows, with instrument kind 4; it has grouped file
        // numbers like the class 7 rows.
        QTest::newRow("class 4") << "U00912345678"
                                 << "bits4 shows grouped";
        QTest::newRow("LOKA1120") << "U02512345678"
                                  << "fiveDgs ownBits step6 lowHigh namedDac ownBands bits4 shows";
        QTest::newRow("QMX90") << "U02412345678"
                               << "bits8 shows";
        // This is the only row here with no flag on at all, not even shows.
        QTest::newRow("ARVO30") << "U10012345678"
                                << "bits1";
        // Thresholds follow the whole identifier, not the prefix: the last row differs from this
        // one only in its final digit and has no thresholds.
        QTest::newRow("online thresholds") << "U02820171030"
                                           << "swapped bits4 shows grouped thresholds";
        QTest::newRow("online thresholds, second") << "U02821050107"
                                                   << "swapped bits4 shows grouped thresholds";
        QTest::newRow("same prefix, other instrument") << "U02820171031"
                                                       << "swapped bits4 shows grouped";
    }
    // selectModelForIdentifier identifies and selects in one call. Each flag is then appended by
    // name in a fixed order, and the joined string is compared with the row.
    void modelColumns()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, columns);
        InstrumentModel m;
        selectModelForIdentifier(m, identifier);
        QStringList got;
        // Appends the name only when the flag is on, so an off flag leaves nothing in the string.
        const auto column = [&](bool on, const char* name) {
            if (on)
                got << QLatin1String(name);
        };
        column(m.fiveDgsCurves, "fiveDgs");
        column(m.ownResultBits, "ownBits");
        column(m.userGainStepIndex == 6, "step6");
        column(m.impedanceLowHigh, "lowHigh");
        column(m.namedDacShapes, "namedDac");
        column(m.swappedProjections, "swapped");
        column(m.ownThreeFilterBands, "ownBands");
        // The bit count is added unconditionally, so every expected string holds exactly one
        // bitsN.
        got << QStringLiteral("bits%1").arg(m.screenCopyBits);
        column(m.showsDesignation, "shows");
        column(m.groupedFileNumbers, "grouped");
        column(m.onlineThresholds, "thresholds");
        QCOMPARE(got.join(QLatin1Char(' ')), columns);
        // The lighter lookupModel must agree with the full selection on thresholds for each
        // identifier.
        QCOMPARE(lookupModel(identifier).onlineThresholds, m.onlineThresholds);
    }

    // BWY is screen kind 2 in the identify rows; these are the header and trace geometry that kind
    // yields.
    void geometryFollowsScreenKind()
    {
        InstrumentModel m;
        selectModel(m, QStringLiteral("BWY"));
        QCOMPARE(m.headerLines, 11);
        QCOMPARE(m.headerLineLength, 51);
        QCOMPARE(m.rangePoints, 400);
        QCOMPARE(m.pixelsPerPercent, 4);
        QCOMPARE(m.screenWidth, 640);
        QCOMPARE(m.traceHeight, 400);
        // A second selection leaves only its own geometry; identity untouched.
        identifyModel(m, QStringLiteral("U02812345678"));
        selectModel(m, QStringLiteral("QMX80"));
        QCOMPARE(m.headerLines, 7);
        QCOMPARE(m.noteLines, 5);
        QCOMPARE(m.traceWidth, 220);
        QCOMPARE(m.screenHeight, 240);
        // designation is set by selectModel from its argument, while identifier and instrumentKind
        // still hold what identifyModel wrote before it.
        QCOMPARE(m.designation, QStringLiteral("QMX80"));
        QCOMPARE(m.identifier, QStringLiteral("U02812345678"));
        QCOMPARE(m.instrumentKind, 7);
    }

    // Selecting a model without identifying one first leaves instrumentKind at 0 and identifier
    // empty, while screen kind and palette still come from the designation.
    void startupModelHasNoIdentity()
    {
        InstrumentModel m;
        selectModel(m, QStringLiteral("KX"));
        QCOMPARE(m.screenKind, 2);
        QCOMPARE(m.instrumentKind, 0);
        QVERIFY(m.identifier.isEmpty());
        QCOMPARE(m.screenPalette[14], qRgb(0x3E, 0xAA, 0xB3));
        QCOMPARE(m.screenPalette[15], qRgb(0x06, 0xD3, 0xEA));
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "TestRegistry.moc"
