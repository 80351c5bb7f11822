// tavrine-tool decode and demo as an inspector runs them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run RunTool(const QStringList& args)
{
    QProcess p;
    p.start(qEnvironmentVariable("TAVRINE_BIN_DIR") + QStringLiteral("/tavrine-tool"), args);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QJsonObject Decode(const QStringList& args)
{
    const Run r = RunTool(QStringList{QStringLiteral("decode")} + args);
    if (r.exitCode != 0)
        qWarning("%s", r.err.constData());
    return QJsonDocument::fromJson(r.out).object();
}

} // namespace

class TestTool : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const Run r = RunTool({QStringLiteral("demo"), QStringLiteral("--out"), m_dir.path()});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFile::exists(m_dir.filePath("A60SMM01.WAV")));
        QFile log(m_dir.filePath("A60SMM01.LOG"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll().size(), 21);
    }

    // The side file names the model: small geometry with 220 samples, large with 440.
    void decodeBothGeometries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("range");
        QTest::newRow("small, mm") << "A60SMM01.WAV" << "QMX80" << 440 << "100 mm";
        QTest::newRow("large, inch") << "A60LIN01.WAV" << "ZWT60" << 880 << "3.94 in";
    }
    void decodeBothGeometries()
    {
        QFETCH(QString, file);
        const QJsonObject o = Decode({m_dir.filePath(file)});
        QCOMPARE(o.value("kind").toString(), QStringLiteral("WAV"));
        QTEST(o.value("model").toObject().value("ModelName").toString(), "model");
        QTEST(int(o.value("TraceSamples").toArray().size()), "samples");
        const QJsonObject params = o.value("Params").toObject();
        QCOMPARE(params.value("ProbeAngle").toDouble(), 60.0);
        QCOMPARE(params.value("DacPoints").toArray().size(), 16);
        QCOMPARE(params.value("DacPoints").toArray()[1].toObject().value("Height").toInt() > 0, true);
        const QJsonObject results = o.value("Results").toObject();
        QVERIFY(results.contains("InvalidMask") && results.contains("SA"));
        const QJsonObject display = o.value("Display").toObject();
        QTEST(display.value("cxText1").toString(), "range");
        QCOMPARE(display.value("srgAllPara").toArray().size(), 81);
        QVERIFY(display.contains("panResult28") && display.contains("cxLTitle11"));
    }

    // --id wins over the side file; here it names a large-geometry model for a small file.
    void identifierOption()
    {
        const Run r = RunTool({"decode", "--id", "U00312080001", m_dir.filePath("A60SMM01.SET")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("too short"));
        QCOMPARE(r.err.count('\n'), 1);
        const QJsonObject o = Decode({"--id", "U02012080001", m_dir.filePath("A60SMM01.SET")});
        QCOMPARE(o.value("kind").toString(), QStringLiteral("SET"));
        QVERIFY(!o.contains("TraceSamples"));
    }

    // Without a side file the family default KX (large geometry) decodes the file.
    void defaultModel()
    {
        QFile::copy(m_dir.filePath("A60LMM01.SET"), m_dir.filePath("NOLOG.SET"));
        const QJsonObject o = Decode({m_dir.filePath("NOLOG.SET")});
        QCOMPARE(o.value("model").toObject().value("ModelName").toString(), QStringLiteral("KX"));
        QFile::copy(m_dir.filePath("A60SMM01.SET"), m_dir.filePath("SMALL.SET"));
        QCOMPARE(RunTool({"decode", m_dir.filePath("SMALL.SET")}).exitCode, 2);
    }

    void language()
    {
        const QString file = m_dir.filePath("A60SMM01.SET");
        const QString eng = Decode({file}).value("Display").toObject().value("cxText4").toString();
        const QString chs = Decode({"--lang", "chs", file}).value("Display").toObject().value("cxText4").toString();
        QVERIFY(!eng.isEmpty() && !chs.isEmpty());
        QVERIFY(eng != chs);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing file") << "absent.WAV" << QByteArray();
        QTest::newRow("not a kind") << "notes.txt" << QByteArray("hello");
        QTest::newRow("lower-case kind") << "a.wav" << QByteArray(6719, '\0');
        QTest::newRow("empty waveform") << "E.WAV" << QByteArray("");
        QTest::newRow("larger than any file") << "BIG.WAV" << QByteArray(153605, '\0');
    }
    void refusals()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(file);
        if (!file.startsWith("absent")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const Run r = RunTool({"decode", path});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.startsWith("tavrine-tool: "));
        QCOMPARE(r.err.count('\n'), 1);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestTool)
#include "TestTool.moc"
