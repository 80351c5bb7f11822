// The screen copy: the three pixel formats drawn into the framed picture,
// and the read of the screen from the simulated instrument.
#include "ScreenImage.h"
#include "SimulatedInstrumentBench.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "display/ScreenCopyImage.h"
#include "link/ScreenCopy.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

InstrumentModel modelOf(const char* identifier)
{
    InstrumentModel m;
    selectModelForIdentifier(m, QString::fromLatin1(identifier));
    return m;
}

// Identifiers of a small 1-bit screen, a 4-bit screen and the 8-bit one.
constexpr const char* OneBit = "U00212080001";   // QMX30
constexpr const char* FourBit = "U02012080001";  // QMX80
constexpr const char* EightBit = "U02412080001"; // QMX90

} // namespace

class TestScreenCopy : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        setProgramDir(m_dir.path());
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));
    }

    // One byte at offset 0 and the colours of the first pixels it makes
    // (picture coordinates are one further right and down: the frame).
    void pixelFormats_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QList<QRgb>>("colours");
        const InstrumentModel four = modelOf(FourBit);
        const InstrumentModel eight = modelOf(EightBit);
        QTest::newRow("1 bit: bit 7 black, the rest white")
            << OneBit << 0x80 << QList<QRgb>{ qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255) };
        QTest::newRow("4 bits: high nibble left")
            << FourBit << 0x7F << QList<QRgb>{ four.screenPalette[7], four.screenPalette[15] };
        QTest::newRow("8 bits: grey 200") << EightBit << 200 << QList<QRgb>{ qRgb(32, 32, 32) };
        QTest::newRow("8 bits: red 130") << EightBit << 130 << QList<QRgb>{ qRgb(16, 0, 0) };
        QTest::newRow("8 bits: light red 170") << EightBit << 170 << QList<QRgb>{ qRgb(255, 80, 80) };
        QTest::newRow("8 bits: palette 5") << EightBit << 5 << QList<QRgb>{ eight.screenPalette[5] };
        QTest::newRow("8 bits: no colour for 100") << EightBit << 100 << QList<QRgb>{ qRgb(0, 0, 0) };
    }
    void pixelFormats()
    {
        QFETCH(QString, identifier);
        QFETCH(int, byte);
        QFETCH(QList<QRgb>, colours);
        const InstrumentModel model = modelOf(identifier.toLatin1().constData());
        QByteArray pixels(screenCopyBytes(model), '\0');
        pixels[0] = static_cast<char>(byte);
        const QImage image = screenCopyImage(pixels, model);
        for (int x = 0; x < colours.size(); ++x)
            QCOMPARE(QColor(image.pixel(x + 1, 1)), QColor(colours[x]));
    }

    // The picture is the screen inside a black frame: 322 x 242 for a small
    // screen, 642 x 482 for a large one; a 1-bit screen of 320 x 240 is 9600
    // bytes. Bytes missing at the end draw white, never anything older.
    void framedPicture_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bytes");
        QTest::newRow("small 1-bit") << OneBit << 322 << 242 << 9600;
        QTest::newRow("small 4-bit") << FourBit << 322 << 242 << 38400;
        QTest::newRow("large 4-bit") << "U00712080001" << 642 << 482 << 153600;
    }
    void framedPicture()
    {
        QFETCH(QString, identifier);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bytes);
        const InstrumentModel model = modelOf(identifier.toLatin1().constData());
        QCOMPARE(screenCopyBytes(model), bytes);
        // Every pixel black, then only the first half of the bytes.
        QByteArray black(bytes, '\0');
        if (model.screenCopyBits == 1)
            black.fill('\xFF');
        const QImage whole = screenCopyImage(black, model);
        QCOMPARE(whole.size(), QSize(width, height));
        const QRgb frame = qRgb(0, 0, 0);
        for (const QPoint p : { QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1),
                 QPoint(width - 1, height - 1), QPoint(width / 2, 0), QPoint(0, height / 2) })
            QCOMPARE(whole.pixel(p), frame);
        const QImage half = screenCopyImage(black.left(bytes / 2), model);
        QCOMPARE(half.pixel(1, 1), model.screenCopyBits == 1 ? frame : model.screenPalette[0]);
        QCOMPARE(half.pixel(width / 2, height - 2), qRgb(255, 255, 255));
        QCOMPARE(half.pixel(width - 1, height - 2), frame);
    }

    // The screen comes from the instrument byte for byte, through spoilt
    // replies too, and the buttons come back afterwards; from an instrument
    // that names its pages in its replies and from one that leaves them zero
    // (a repeated page is then told by the count, not by its number).
    void readFromTheInstrument_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("fault"); // -1: none; on the second page request
        QTest::addColumn<int>("repeatGapMs");
        QTest::addColumn<bool>("echo");
        for (const bool echo : { true, false }) {
            const char* how = echo ? "" : ", no echo";
            const auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s%s", name, how); };
            row("1 bit") << OneBit << -1 << 0 << echo;
            row("4 bits, large screen") << "U00712080001" << -1 << 0 << echo;
            row("8 bits") << EightBit << -1 << 0 << echo;
            row("late reply") << FourBit << int(FaultKind::Delay) << 0 << echo;
            row("wrong checksum") << FourBit << int(FaultKind::Checksum) << 0 << echo;
            row("reply sent twice") << FourBit << int(FaultKind::Repeat) << 0 << echo;
            row("reply sent twice, 300 ms apart") << FourBit << int(FaultKind::Repeat) << 300 << echo;
            row("noise before a reply") << FourBit << int(FaultKind::Noise) << 0 << echo;
        }
    }
    void readFromTheInstrument()
    {
        QFETCH(QString, identifier);
        QFETCH(int, fault);
        QFETCH(int, repeatGapMs);
        QFETCH(bool, echo);
        SimConfig config = fault < 0 ? SimConfig() : faultOn(FaultKind(fault), 3, 3);
        config.repeatGapMs = repeatGapMs;
        config.echoRequest = echo;
        config.identifier = identifier.toLatin1();
        selectModelForIdentifier(config.model, identifier);
        config.screen = simulatedScreen(config.model);
        SimulatedInstrumentBench bench(config);
        QVERIFY(bench.connectNow());
        QList<ScreenCopyResult> results;
        ScreenCopy& copy = bench.link->screenCopy();
        QObject::connect(&copy, &ScreenCopy::finished, [&](const ScreenCopyResult& r) { results << r; });
        copy.start();
        QVERIFY(bench.runUntil([&] { return !results.isEmpty(); }));
        QCOMPARE(results.size(), 1);
        QCOMPARE(results[0].outcome, ScreenCopyOutcome::Complete);
        QCOMPARE(results[0].pixels.size(), screenCopyBytes(config.model));
        QVERIFY(results[0].pixels == config.screen);
        QCOMPARE(bench.shell.calls.last(), QStringLiteral("restoreButtons"));
        QCOMPARE(bench.link->session().pageRepliesNameRequest, echo);
    }

    // An instrument with no screen to send, and one that stops answering.
    void readFails_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("outcome");
        QTest::newRow("no pages") << false << int(ScreenCopyOutcome::Empty);
        QTest::newRow("no answer") << true << int(ScreenCopyOutcome::NoAnswer);
    }
    void readFails()
    {
        QFETCH(bool, silent);
        QFETCH(int, outcome);
        SimConfig config = silent ? faultOn(FaultKind::Silent, 3, 0) : SimConfig();
        config.screen = silent ? QByteArray(38400, '\1') : QByteArray();
        SimulatedInstrumentBench bench(config);
        QVERIFY(bench.connectNow());
        QList<ScreenCopyResult> results;
        QObject::connect(
            &bench.link->screenCopy(), &ScreenCopy::finished, [&](const ScreenCopyResult& r) { results << r; });
        bench.link->screenCopy().start();
        QVERIFY(bench.runUntil([&] { return !results.isEmpty(); }));
        QCOMPARE(int(results.value(0).outcome), outcome);
        QVERIFY(results[0].pixels.isEmpty());
        QCOMPARE(bench.link->protocol().state(), LinkState::Idle);
    }
};

QTEST_GUILESS_MAIN(TestScreenCopy)
#include "TestScreenCopy.moc"
