// The number rules every instrument file uses, and the bounded cursor behind them.
#include "data/ByteCursor.h"
#include "data/CurrentFile.h"
#include "data/ParameterSet.h"

#include <QtTest>

class TestByteRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives four stored bytes and the value ReadFixed must return from offset 0. Expected
    // values are rounded to hundredths, so a third comes back as 0.33, not as the unrounded
    // fraction.
    void readFixed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("value");
        QTest::newRow("3.5, whole part first") << QByteArray::fromHex("03000080") << 3.5;
        QTest::newRow("-1") << QByteArray::fromHex("ffff0000") << -1.0;
        QTest::newRow("-0.5") << QByteArray::fromHex("ffff0080") << -0.5;
        // 0.125 and 0.375 lie exactly between two hundredths: halves go to the even one.
        QTest::newRow("0.125 to 0.12") << QByteArray::fromHex("00000020") << 0.12;
        QTest::newRow("0.375 to 0.38") << QByteArray::fromHex("00000060") << 0.38;
        QTest::newRow("-0.125 to -0.12") << QByteArray::fromHex("ffff00e0") << -0.12;
        QTest::newRow("1/3 to 0.33") << QByteArray::fromHex("00005555") << 0.33;
        // The largest and smallest rows fix the two ends of what four bytes can give: 32768 and
        // -32768.
        QTest::newRow("largest") << QByteArray::fromHex("ff7fffff") << 32768.0;
        QTest::newRow("smallest") << QByteArray::fromHex("00800000") << -32768.0;
    }
    void readFixed()
    {
        QFETCH(QByteArray, bytes);
        // QTEST compares the result with the "value" column of the current row.
        QTEST(ReadFixed(bytes, 0), "value");
    }

    void integers()
    {
        // The expected values show that both readers take the low byte first: bytes 34 12 read as
        // 0x1234, and all four bytes read as one signed 32-bit value.
        const QByteArray b = QByteArray::fromHex("3412cdab");
        QCOMPARE(ReadU16(b, 0), quint16(0x1234));
        QCOMPARE(ReadU16(b, 2), quint16(0xABCD));
        QCOMPARE(ReadI32(b, 0), qint32(0xABCD1234));
    }

    void fixedRoundTrip_data()
    {
        // Every value has at most two decimals, so writing it and reading it back must give
        // exactly the same double. Each row is named by the value as QString::number prints it.
        QTest::addColumn<double>("value");
        for (double v : { 0.0, 3.5, -1.0, 42.5, 156.78, -17.01, 0.01, 999.99, -32767.99 })
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void fixedRoundTrip()
    {
        QFETCH(double, value);
        // Four zero bytes give writeFixed room for the one value that is read back below.
        QByteArray b(4, '\0');
        writeFixed(b, 0, value);
        QCOMPARE(ReadFixed(b, 0), value);
    }

    // A read that would leave the bytes gives 0 and marks the cursor, never touches memory beyond.
    void cursorStaysInside()
    {
        const QByteArray b = QByteArray::fromHex("010203");
        // The view is cut to three bytes. A two-byte read at offset 1 stays inside and leaves
        // overrun clear. At offset 2 it would reach past the end, so it returns 0 and sets
        // overrun.
        const ByteCursor c(QByteArrayView(b).first(3));
        QCOMPARE(c.readU16(1), quint16(0x0302));
        QVERIFY(!c.overrun());
        QCOMPARE(c.readU16(2), quint16(0));
        QVERIFY(c.overrun());
        // A fixed value does not fit in three bytes, a negative offset lies before the start, and
        // at(2) leaves one byte for a two-byte read: each gives 0 or an empty array. at(1) moves
        // the origin, so offset 0 reads the second and third bytes.
        QCOMPARE(ByteCursor(b).readFixed(0), 0.0);
        QCOMPARE(ByteCursor(b).readU16(-1), quint16(0));
        QCOMPARE(ByteCursor(b).at(2).readBytes(0, 2), QByteArray());
        QCOMPARE(ByteCursor(b).at(1).readBytes(0, 2), QByteArray::fromHex("0203"));
    }

    void toDisplayUnit_data()
    {
        // The rounding depends on the stored size. Below 100 it keeps two decimals in mm and three
        // in inches, from 100 to 1000 one decimal in mm, and from 1000 whole mm or one decimal in
        // inches. Inches divide by 25.4: 20 mm gives 0.7874, shown as 0.787, and 5920 mm gives
        // 233.07, shown as 233.1.
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("inch");
        QTest::addColumn<double>("shown");
        QTest::newRow("mm below 100: hundredths") << 12.347 << false << 12.35;
        QTest::newRow("mm 100..1000: tenths") << 156.78 << false << 156.8;
        QTest::newRow("mm from 1000: whole") << 1234.5 << false << 1235.0;
        QTest::newRow("254 mm is 10 in") << 254.0 << true << 10.0;
        QTest::newRow("inch below 100: thousandths") << 20.0 << true << 0.787;
        QTest::newRow("inch from 1000: tenths") << 5920.0 << true << 233.1;
        // The thresholds look at the stored value, not the converted one.
        QTest::newRow("99.99 mm in inches keeps three decimals") << 99.99 << true << 3.937;
        QTest::newRow("negative cuts towards zero") << -1.234 << false << -1.22;
    }
    void toDisplayUnit()
    {
        QFETCH(double, stored);
        QFETCH(bool, inch);
        QTEST(ToDisplayUnit(stored, inch), "shown");
    }

    void velocity()
    {
        // 0.2331 matches 5920 / 25400 = 0.23307 at four decimals. In millimetre mode the value
        // comes back unchanged.
        QCOMPARE(toDisplayVelocity(5920, true), 0.2331);
        QCOMPARE(toDisplayVelocity(5920, false), 5920.0);
    }

    // The buffer never takes more than it holds, and a length set by hand never opens memory beyond it.
    void currentFileBounds()
    {
        CurrentFile f;
        // assign refuses anything longer than Capacity and accepts a shorter array. After that,
        // validBytes covers only the ten bytes assigned.
        QVERIFY(!f.assign(QByteArray(CurrentFile::Capacity + 1, 'x')));
        QVERIFY(f.assign(QByteArray(10, 'x')));
        QCOMPARE(f.validBytes().size(), 10);
        // Three bytes placed at Capacity - 2 would end one byte past the buffer, so place refuses
        // them. At Capacity - 3 they end exactly at the last byte and are accepted.
        QVERIFY(!f.place(CurrentFile::Capacity - 2, QByteArray(3, 'y')));
        QVERIFY(f.place(CurrentFile::Capacity - 3, QByteArray(3, 'y')));
        // ReceiveLength is a public field that can be set to anything. validBytes clamps it to
        // 0..Capacity, so 1 << 30 gives the whole buffer and -5 gives an empty view.
        f.ReceiveLength = 1 << 30;
        QCOMPARE(f.validBytes().size(), CurrentFile::Capacity);
        f.ReceiveLength = -5;
        QCOMPARE(f.validBytes().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestByteRules)
#include "TestByteRules.moc"
