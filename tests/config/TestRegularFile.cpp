// Reading files others left on disk: names that are not UTF-8 survive the
// trip through text, and a bounded read takes a file of exactly its limit.
#include "config/RegularFile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestRegularFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows mix valid UTF-8 with byte strings that are not; validUtf8 marks the rows whose names
    // must also equal plain UTF-8 decoding.
    void namesAsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("validUtf8");
        QTest::newRow("plain") << QByteArray("A60SMM01.WAV") << true;
        QTest::newRow("Chinese in UTF-8") << QByteArray("\xe6\xb5\x8b\xe8\xaf\x95.SET") << true;
        QTest::newRow("outside the basic plane") << QByteArray("\xf0\x9f\x98\x80.SET") << true;
        QTest::newRow("Chinese in GBK") << QByteArray("\xb2\xe2\xca\xd4.SET") << false;
        // The literal is split so that b is not taken into the preceding hex escape.
        QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf"
                                                      "b")
                                        << false;
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80") << false;
        QTest::newRow("cut sequence at the end") << QByteArray("x\xe6\xb5") << false;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    }
    // pathFromSystem followed by systemPath must return the original bytes for every row, invalid
    // ones included.
    void namesAsBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, validUtf8);
        const QString name = pathFromSystem(bytes);
        QCOMPARE(systemPath(name), bytes);
        if (validUtf8)
            QCOMPARE(name, QString::fromUtf8(bytes));
    }

    // The file holds exactly 100 bytes: a limit of 100 reads it whole, 99 reports TooLarge, and
    // readFileStart with 21 returns just the first 21 bytes.
    void boundedRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("F.SET"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
        f.close();
        QCOMPARE(readRegularFile(path, 100).bytes.size(), 100);
        QCOMPARE(readRegularFile(path, 99).status, FileReadStatus::TooLarge);
        QCOMPARE(readFileStart(path, 21).bytes.size(), 21);
        // A missing file reports CannotOpen and carries a non-empty system reason.
        const FileRead missing = readRegularFile(dir.filePath(QStringLiteral("NONE.SET")), 100);
        QCOMPARE(missing.status, FileReadStatus::CannotOpen);
        QVERIFY(!missing.systemReason.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRegularFile)
#include "TestRegularFile.moc"
