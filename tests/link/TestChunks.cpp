// The two rules that cut received bytes into chunks: 100 ms of silence (and
// at most 2048 bytes), and the fast path that hands over an intact reply
// frame the moment its last byte arrives. Time is virtual.
#include "LinkFixtures.h"
#include "link/FakeTransport.h"
#include "link/VirtualClock.h"

#include <QtTest>

namespace {

// "t:hex" arrives whole at t ms; "t/s:hex" arrives one byte every s ms from t.
void schedule(VirtualClock& clock, FakeTransport& port, const QString& arrivals)
{
    // Items are separated by ';' and empty items are skipped, so "0:80 88; 150:00 4A" schedules
    // two receipts and a trailing ';' is harmless.
    for (const QString& item : arrivals.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString when = item.section(QLatin1Char(':'), 0, 0).trimmed();
        // section(':', 1) takes everything after the first colon; the hex may contain spaces but
        // no further colons.
        const QByteArray bytes = hex(item.section(QLatin1Char(':'), 1).toLatin1().constData());
        const int start = when.section(QLatin1Char('/'), 0, 0).toInt();
        // The value -1 marks a whole arrival. With "0/1", step is 1 ms, so the eight bytes of a
        // frame arrive at 0, 1, …, 7 ms.
        const int step = when.contains(QLatin1Char('/')) ? when.section(QLatin1Char('/'), 1).toInt() : -1;
        if (step < 0) {
            port.receiveAfter(start, bytes);
            continue;
        }
        // The last of eight bytes paced at 1 ms lands at 7 ms, the time the fast-path row expects
        // the frame.
        for (int i = 0; i < bytes.size(); ++i)
            port.receiveAfter(start + i * step, bytes.mid(i, 1));
    }
    (void)clock;
}

} // namespace

class TestChunks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chunkRules_data()
    {
        QTest::addColumn<QString>("arrivals");
        QTest::addColumn<bool>("fastPath");
        // Each expected chunk is stamped with the virtual time at which chunkReceived fires.
        QTest::addColumn<QString>("chunks"); // "t:hex|t:hex", t when handed over

        const char* frame = "80 88 42 00 00 4A DD AA";
        const QString two = QStringLiteral("0:%1 80 88 41 00 00 49 DD AA").arg(QLatin1String(frame));

        // The first half is cut at 0 + 100 ms of silence. The second half arrives at 150 ms and
        // goes out at 250 ms, since on its own it is no intact frame.
        QTest::newRow("a pause of 150 ms inside a frame makes two chunks")
            << "0:80 88 42 00; 150:00 4A DD AA" << true << "100:80 88 42 00|250:00 4A DD AA";
        QTest::newRow("a paced frame is handed over with its last byte") << QStringLiteral("0/1:%1").arg(
            QLatin1String(frame)) << true << QStringLiteral("7:%1").arg(QLatin1String(frame));
        // Without the fast path, the frame's last byte at 7 ms plus 100 ms of silence gives 107
        // ms.
        QTest::newRow("the same frame by the silence rule alone") << QStringLiteral("0/1:%1").arg(
            QLatin1String(frame)) << false << QStringLiteral("107:%1").arg(QLatin1String(frame));
        QTest::newRow("two frames 20 ms apart: two chunks, each at once")
            << QStringLiteral("0:%1; 20:80 88 41 00 00 49 DD AA").arg(QLatin1String(frame)) << true
            << QStringLiteral("0:%1|20:80 88 41 00 00 49 DD AA").arg(QLatin1String(frame));
        // The second frame at 20 ms restarts the silence, so both frames leave together at 20 +
        // 100 = 120 ms.
        QTest::newRow("two frames 20 ms apart without the fast path: one chunk")
            << QStringLiteral("0:%1; 20:80 88 41 00 00 49 DD AA").arg(QLatin1String(frame)) << false
            << QStringLiteral("120:%1 80 88 41 00 00 49 DD AA").arg(QLatin1String(frame));
        QTest::newRow("two frames in one read are split all the same")
            << two << true << QStringLiteral("0:%1|0:80 88 41 00 00 49 DD AA").arg(QLatin1String(frame));
        // The frame differs from `frame` in one byte, so the fast path does not take it.
        QTest::newRow("a damaged frame waits for the silence")
            << "0:80 88 42 00 00 4B DD AA" << true << "100:80 88 42 00 00 4B DD AA";
        QTest::newRow("noise in front of a frame: no resynchronising")
            << QStringLiteral("0:00 11 %1").arg(QLatin1String(frame)) << true
            << QStringLiteral("100:00 11 %1").arg(QLatin1String(frame));
        // The last byte arrives at 50 ms, so the silence ends at 150 ms, and all five bytes come
        // out unchanged.
        QTest::newRow("zero bytes pass unchanged") << "0:00 00 41 00; 50:00" << true << "150:00 00 41 00 00";
    }
    void chunkRules()
    {
        QFETCH(QString, arrivals);
        QFETCH(bool, fastPath);
        QFETCH(QString, chunks);

        VirtualClock clock;
        FakeTransport port(clock);
        port.chunks().setFastPath(fastPath);
        QVERIFY(port.openPort());
        QStringList got;
        connect(&port, &Transport::chunkReceived, this, [&](const QByteArray& chunk) {
            got << QStringLiteral("%1:%2").arg(clock.nowMs()).arg(QString::fromLatin1(spaced(chunk)));
        });
        schedule(clock, port, arrivals);
        // 1000 ms covers every scheduled arrival plus its 100 ms silence.
        clock.advance(1000);

        QStringList want;
        // Expected hex is run through hex and spaced so the spacing in the table does not matter.
        for (const QString& c : chunks.split(QLatin1Char('|')))
            want << QStringLiteral("%1:%2")
                        .arg(c.section(QLatin1Char(':'), 0, 0))
                        .arg(QString::fromLatin1(spaced(hex(c.section(QLatin1Char(':'), 1).toLatin1().constData()))));
        QCOMPARE(got, want);
    }

    void neverMoreThan2048Bytes()
    {
        VirtualClock clock;
        FakeTransport port(clock);
        QVERIFY(port.openPort());
        QList<qsizetype> sizes;
        connect(&port, &Transport::chunkReceived, this, [&](const QByteArray& chunk) { sizes << chunk.size(); });
        // One read of 5000 bytes: the two full chunks of 2048 bytes leave at once, and the
        // remaining 904 (5000 − 4096) only wait for the silence.
        port.receive(QByteArray(5000, '\x55'));
        QCOMPARE(sizes, (QList<qsizetype>{ 2048, 2048 }));
        clock.advance(100);
        QCOMPARE(sizes, (QList<qsizetype>{ 2048, 2048, 904 }));
    }

    void bytesWaitingInTheDriverAreNoSilence()
    {
        // The program was held up past the silence while the rest of the
        // frame already lay in the driver: it is read before cutting.
        VirtualClock clock;
        FakeTransport port(clock);
        QVERIFY(port.openPort());
        QStringList got;
        connect(&port, &Transport::chunkReceived, this, [&](const QByteArray& chunk) {
            got << QStringLiteral("%1:%2").arg(clock.nowMs()).arg(QString::fromLatin1(spaced(chunk)));
        });
        bool waiting = true;
        port.chunks().setDrain([&] {
            // std::exchange returns true only on the first call, so the rest is added once and
            // later drains find nothing.
            if (std::exchange(waiting, false))
                port.receive(hex("00 4A DD AA"));
        });
        port.receive(hex("80 88 42 00"));
        clock.advance(1000);
        // Both halves leave as one chunk at the silence time rather than the first half alone.
        QCOMPARE(got, QStringList{ QStringLiteral("100:80 88 42 00 00 4A DD AA") });
    }

    void closingForgetsHalfAChunk()
    {
        VirtualClock clock;
        FakeTransport port(clock);
        QVERIFY(port.openPort());
        int chunks = 0;
        connect(&port, &Transport::chunkReceived, this, [&](const QByteArray&) { ++chunks; });
        port.receive(hex("80 88 41"));
        port.closePort();
        QVERIFY(port.openPort());
        // 500 ms is well past the 100 ms silence, yet no chunk appears, so closing discarded both
        // the three bytes and their pending cut.
        clock.advance(500);
        QCOMPARE(chunks, 0);
    }
};

QTEST_GUILESS_MAIN(TestChunks)
#include "TestChunks.moc"
