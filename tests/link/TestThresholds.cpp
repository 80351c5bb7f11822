// The online thresholds: how they travel, the threshold file, what the
// dialog accepts, and writing them into the simulated instrument.
#include "SimulatedInstrumentBench.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "link/OnlineThresholds.h"
#include "link/ThresholdWrite.h"
#include "link/ui/OnlineThresholdDialog.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// Every test function shares the one temporary directory made for this object, so files written
// there (such as line.os in dialog) stay until the object is destroyed.
class TestThresholds : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    // QtTest calls init before each test function, so every test starts with the program directory
    // pointed at m_dir and RETIME set to 3.
    void init()
    {
        setProgramDir(m_dir.path());
        writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));
        useShippedLanguage(m_dir.path(), QStringLiteral("eng"));
    }

    // The value times 65536, rounded: whole dB in the high half, the
    // non-negative fraction in the low half.
    void encoding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("8") << 8.0 << QByteArray("00 08 00 00");
        QTest::newRow("2.5") << 2.5 << QByteArray("00 02 80 00");
        // 2.7 × 65536 = 176947.2, which rounds to 176947 = 0x2B333: whole part 00 02, fraction B3
        // 33.
        QTest::newRow("2.7, rounded") << 2.7 << QByteArray("00 02 B3 33");
        // -3.5 × 65536 = -229376, which is 0xFFFC8000 in 32-bit two's complement: FFFC is -4 and
        // 8000 adds 0.5, giving -3.5.
        QTest::newRow("-3.5") << -3.5 << QByteArray("FF FC 80 00");
        QTest::newRow("-50") << -50.0 << QByteArray("FF CE 00 00");
    }
    void encoding()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(spaced(OnlineThresholds::encodeThreshold(value)), bytes);
    }

    // The file example, and files of another length refused.
    void thresholdFile()
    {
        // Ten bytes: single 0x00064000 / 65536 = 6.25, multiple 0xFFFE0000 = -2, then a two-byte
        // count of 5.
        const std::optional<OnlineThresholds> t = OnlineThresholds::fromFile(hex("00 06 40 00 FF FE 00 00 00 05"));
        QVERIFY(t);
        QCOMPARE(OnlineThresholds::text(t->single), QStringLiteral("6.25"));
        QCOMPARE(OnlineThresholds::text(t->multiple), QStringLiteral("-2"));
        QCOMPARE(t->multipleCount, 5);
        // Written back out, the parsed values give the same ten bytes, so fromFile and fileBytes
        // are inverses for this example.
        QCOMPARE(spaced(t->fileBytes()), QByteArray("00 06 40 00 FF FE 00 00 00 05"));
        // Nine and eleven bytes are refused: only the exact ten-byte length is read.
        QVERIFY(!OnlineThresholds::fromFile(hex("00 06 40 00 FF FE 00 00 00")));
        QVERIFY(!OnlineThresholds::fromFile(hex("00 06 40 00 FF FE 00 00 00 05 00")));
    }

    // The fields as typed: the limits are accepted; beyond them, and what
    // is not a number at all, is refused.
    void typedValues_data()
    {
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("multiple");
        QTest::addColumn<QString>("count");
        // The expected problem is held as an int so the column type needs no metatype
        // registration; typedValues compares it as an int too.
        QTest::addColumn<int>("problem");
        using P = OnlineThresholds::Problem;
        QTest::newRow("defaults") << "8"
                                  << "4"
                                  << "3" << int(P::None);
        QTest::newRow("the limits") << "-50"
                                    << "50"
                                    << "10" << int(P::None);
        QTest::newRow("one echo") << "0.5"
                                  << "-0.25"
                                  << "1" << int(P::None);
        // This is just past the -50 that "the limits" row accepts, so the lower bound is
        // inclusive.
        QTest::newRow("single -50.01") << "-50.01"
                                       << "4"
                                       << "3" << int(P::SingleOutOfRange);
        QTest::newRow("multiple 50.01") << "8"
                                        << "50.01"
                                        << "3" << int(P::MultipleOutOfRange);
        // Counts 0 and 11 bracket the accepted range 1 to 10 shown by the rows above.
        QTest::newRow("count 11") << "8"
                                  << "4"
                                  << "11" << int(P::CountOutOfRange);
        QTest::newRow("count 0") << "8"
                                 << "4"
                                 << "0" << int(P::CountOutOfRange);
        QTest::newRow("empty single") << ""
                                      << "4"
                                      << "3" << int(P::SingleNotNumber);
        QTest::newRow("lone minus") << "8"
                                    << "-"
                                    << "3" << int(P::MultipleNotNumber);
        QTest::newRow("two points") << "1.2.3"
                                    << "4"
                                    << "3" << int(P::SingleNotNumber);
        QTest::newRow("empty count") << "8"
                                     << "4"
                                     << "" << int(P::CountNotNumber);
    }
    void typedValues()
    {
        QFETCH(QString, single);
        QFETCH(QString, multiple);
        QFETCH(QString, count);
        QFETCH(int, problem);
        OnlineThresholds t;
        QCOMPARE(int(OnlineThresholds::fromTexts(single, multiple, count, &t)), problem);
    }

    // The dialog: keys other than digits, "-" and "." never reach the
    // threshold fields, only digits the count; a refused field sends
    // nothing and says why; a file fills the fields.
    void dialog()
    {
        ScriptedUser user;
        QList<OnlineThresholds> sent;
        OnlineThresholdDialog d(user, [&sent](const OnlineThresholds& t) { sent << t; });
        QCOMPARE(d.singleThreshold->text(), QStringLiteral("8"));
        d.singleThreshold->clear();
        // The letters a and e are dropped as they are typed, leaving "-12.5".
        QTest::keyClicks(d.singleThreshold, QStringLiteral("-1a2.5e"));
        QCOMPARE(d.singleThreshold->text(), QStringLiteral("-12.5"));
        d.multipleCount->clear();
        // In the count, the minus, the point and the letter are all dropped, so only "4" remains.
        QTest::keyClicks(d.multipleCount, QStringLiteral("-4.x"));
        QCOMPARE(d.multipleCount->text(), QStringLiteral("4"));

        // A lone minus is not a number (MultipleNotNumber in typedValues), so sendFields refuses,
        // the callback is never run, and exactly one text goes to the user.
        d.multipleThreshold->setText(QStringLiteral("-"));
        QVERIFY(!d.sendFields());
        QVERIFY(sent.isEmpty());
        QCOMPARE(user.texts.size(), 1);

        const QString path = m_dir.filePath(QStringLiteral("line.os"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(hex("00 06 40 00 FF FE 00 00 00 05"));
        f.close();
        QVERIFY(d.loadFile(path));
        QCOMPARE(d.singleThreshold->text(), QStringLiteral("6.25"));
        QCOMPARE(d.multipleThreshold->text(), QStringLiteral("-2"));
        QCOMPARE(d.multipleCount->text(), QStringLiteral("5"));
        QVERIFY(d.sendFields());
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].multipleCount, 5);

        // The file is rewritten to four bytes, which cannot be the ten-byte layout. loadFile fails
        // with FileDoesNotMatch and leaves the fields at the values from the earlier good file.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(hex("00 06 40 00"));
        f.close();
        QVERIFY(!d.loadFile(path));
        QCOMPARE(user.messages.last(), Msg::FileDoesNotMatch);
        QCOMPARE(d.singleThreshold->text(), QStringLiteral("6.25"));
    }

    // Into the instrument: one frame of 21 bytes, recorded there; a spoilt
    // reply is tried again, no answer at all ends the write.
    void writeToTheInstrument_data()
    {
        QTest::addColumn<int>("fault"); // on the write's first try; -1 none
        QTest::addColumn<int>("until");
        QTest::addColumn<int>("outcome");
        QTest::newRow("acknowledged") << -1 << 0 << int(ThresholdOutcome::Set);
        QTest::newRow("late reply") << int(FaultKind::Delay) << 2 << int(ThresholdOutcome::Set);
        QTest::newRow("another letter") << int(FaultKind::OtherLetter) << 2 << int(ThresholdOutcome::Set);
        QTest::newRow("never an answer") << int(FaultKind::Silent) << 0 << int(ThresholdOutcome::NoAnswer);
    }
    void writeToTheInstrument()
    {
        QFETCH(int, fault);
        QFETCH(int, until);
        QFETCH(int, outcome);
        SimConfig config = fault < 0 ? SimConfig() : faultOn(FaultKind(fault), 2, until);
        config.identifier = "U02820171030";
        SimulatedInstrumentBench bench(config);
        QVERIFY(bench.connectNow());
        QVERIFY(bench.link->session().connectedModel.onlineThresholds);
        // Frames written during connecting are cleared, so written[0] is the threshold frame.
        bench.written.clear();
        std::optional<ThresholdOutcome> result;
        QObject::connect(
            &bench.link->thresholdWrite(), &ThresholdWrite::finished, [&result](ThresholdOutcome o) { result = o; });
        OnlineThresholds t;
        t.single = 2.5;
        t.multiple = -3.5;
        t.multipleCount = 7;
        QVERIFY(bench.link->thresholdWrite().send(t));
        // A second send while the first is still in progress is refused and returns false.
        QVERIFY(!bench.link->thresholdWrite().send(t)); // one at a time
        QVERIFY(bench.runUntil([&] { return result.has_value(); }));
        QCOMPARE(int(*result), outcome);
        QCOMPARE(
            spaced(bench.written[0]), spaced(buildCommandFrame('R', hex("00 03 00 00 02 80 00 FF FC 80 00 00 07"))));
        QCOMPARE(bench.written[0].size(), 21);
        if (*result == ThresholdOutcome::Set) {
            const SimWrites& w = bench.instrument->writes();
            // 0x28000 = 2.5 × 65536 and -0x38000 = -3.5 × 65536: the instrument records the raw
            // encoded values, not dB.
            QCOMPARE(w.singleThreshold, 0x28000);
            QCOMPARE(w.multipleThreshold, -0x38000);
            QCOMPARE(w.multipleCount, 7);
        }
        // Whether the write was set or got no answer, the protocol ends back at Idle.
        QCOMPARE(bench.link->protocol().state(), LinkState::Idle);
    }
};

// QTEST_MAIN rather than the GUI-less form, because the dialog test creates widgets and needs a
// QApplication.
QTEST_MAIN(TestThresholds)
#include "TestThresholds.moc"
