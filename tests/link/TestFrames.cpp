// Command frames byte for byte, the checksum's short cases, and the test the
// receive side uses to spot one intact reply frame.
#include "LinkFixtures.h"
#include "link/Frame.h"

#include <QtTest>

class TestFrames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandFrames_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("frame");
        // The frame is 80 88, the letter, a two-byte payload length, the payload, a checksum and
        // DD AA. The checksum is the low byte of the sum of every byte before it, for example 0x80
        // + 0x88 + 0x41 = 0x149, which gives 49.
        QTest::newRow("identify") << 'A' << QByteArray() << hex("80 88 41 00 00 49 DD AA");
        QTest::newRow("disconnect carries the identifier")
            << 'B' << QByteArray("U02820171030") << hex("80 88 42 00 0C 55 30 32 38 32 30 31 37 31 30 33 30 D3 DD AA");
        QTest::newRow("directory page 0 of a 512-slot instrument")
            << 'Q' << hex("02 00 00") << hex("80 88 51 00 03 02 00 00 5E DD AA");
        QTest::newRow("key code 7") << 'R' << hex("00 01 00 07") << hex("80 88 52 00 04 00 01 00 07 66 DD AA");
    }
    void commandFrames()
    {
        QFETCH(char, letter);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, frame);
        QCOMPARE(spaced(buildCommandFrame(letter, payload)), spaced(frame));
        // The receive-side check must accept a built frame whole.
        QCOMPARE(leadingFrameLength(frame), int(frame.size()));
    }

    void sumOfNoneOrOneByteIsTheFirstByte()
    {
        const QByteArray bytes = hex("7F 01 02");
        QCOMPARE(frameSum(bytes, 0), quint8(0x7F));
        QCOMPARE(frameSum(bytes, 1), quint8(0x7F));
        // 0xFF + 0x02 = 0x101, and only the low byte 0x01 is kept.
        QCOMPARE(frameSum(hex("FF 02"), 2), quint8(0x01)); // carries drop out
    }

    void leadingFrame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length");
        // Here 0x80 + 0x88 + 0x42 = 0x14A, so 4A is the right checksum.
        QTest::newRow("one frame") << hex("80 88 42 00 00 4A DD AA") << 8;
        QTest::newRow("a frame and the start of the next") << hex("80 88 42 00 00 4A DD AA 80 88") << 8;
        QTest::newRow("not all there yet") << hex("80 88 42 00 00 4A DD") << 0;
        // The length field promises two payload bytes that are not there, so DD AA at the end is
        // not taken as the frame's end.
        QTest::newRow("length says more is to come") << hex("80 88 42 00 02 4A DD AA") << 0;
        QTest::newRow("wrong checksum") << hex("80 88 42 00 00 4B DD AA") << 0;
        QTest::newRow("wrong end bytes") << hex("80 88 42 00 00 4A DD AB") << 0;
        // A frame is only recognised when it starts at the first byte. Any leading noise gives 0,
        // the same result as an incomplete or bad frame.
        QTest::newRow("noise before the frame") << hex("00 80 88 42 00 00 4A DD AA") << 0;
    }
    void leadingFrame()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        QCOMPARE(leadingFrameLength(bytes), length);
    }
};

QTEST_GUILESS_MAIN(TestFrames)
#include "TestFrames.moc"
