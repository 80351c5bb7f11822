// tavrine-tool upgrade and upload-set against tavrine-sim: what is refused
// before anything is written into the instrument, and the words of an
// upload that was given up.
#include "SimulatorProcess.h"
#include "config/ModelRegistry.h"
#include "data/FileLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr const char* Identifier = "U02012080001";

struct Run {
    int exitCode = -1;
    QByteArray err;
};

Run tool(const SimulatorProcess& sim, const QString& command, const QString& file)
{
    const QString program = QFileInfo(SimulatorProcess::program()).dir().filePath(QStringLiteral("tavrine-tool"));
    QProcess p;
    p.start(program, { command, QStringLiteral("--port"), sim.portPath(), file });
    if (!p.waitForFinished(60000))
        p.kill();
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError() };
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A file as download --out leaves it: the bytes and the side file naming
// the instrument that stored it.
QString storedSet(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("PARA1.SET"));
    write(path, bytes);
    write(dir.filePath(QStringLiteral("PARA1.LOG")), QByteArray("\x01PARA1   ") + Identifier);
    return path;
}

int modelSize(FileKind kind)
{
    InstrumentModel model;
    selectModelForIdentifier(model, QString::fromLatin1(Identifier));
    return kind == FileKind::Set ? setFileSize(model) : wavFileSize(model);
}

} // namespace

class TestToolUpload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The instrument takes whatever it is sent as its settings: only a
    // parameter set laid out as the connected model's is written.
    void onlyARealParameterSetIsWritten_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("100 bytes") << 100 << 2;
        QTest::newRow("a set cut to 500 bytes") << 500 << 2;
        QTest::newRow("a waveform renamed .SET") << modelSize(FileKind::Wav) << 2;
        QTest::newRow("a parameter set of the model") << modelSize(FileKind::Set) << 0;
    }
    void onlyARealParameterSetIsWritten()
    {
        QFETCH(int, size);
        QFETCH(int, exitCode);
        // Paced as a real line: the tool takes a reply that comes sooner
        // than the line could carry it for an earlier one.
        SimulatorProcess sim({ QStringLiteral("--id"), QLatin1String(Identifier) });
        QString error;
        QVERIFY2(sim.start(&error), qPrintable(error));
        QTemporaryDir dir;
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 37 + 11);
        const Run r = tool(sim, QStringLiteral("upload-set"), storedSet(dir, bytes));
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode != 0) {
            QVERIFY2(r.err.contains("is not a parameter set of the connected instrument"), r.err.constData());
            QVERIFY(sim.received(QLatin1Char('R')).isEmpty());
        } else {
            QVERIFY(!sim.received(QLatin1Char('R')).isEmpty());
        }
    }

    void anUpgradeFileIsCheckedBeforeItIsSent_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("empty") << QByteArray() << QByteArray("is empty");
        QTest::newRow("shorter than its trailer") << QByteArray(6, '\1') << QByteArray("too short");
        QByteArray pastTheEnd(4096, '\1');
        pastTheEnd[4096 - 7] = '\xFF';
        pastTheEnd[4096 - 6] = '\xF0';
        pastTheEnd[4096 - 5] = '\x01';
        QTest::newRow("reaching past the last address") << pastTheEnd << QByteArray("past the end");
    }
    void anUpgradeFileIsCheckedBeforeItIsSent()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, reason);
        SimulatorProcess sim({ QStringLiteral("--no-pacing") });
        QString error;
        QVERIFY2(sim.start(&error), qPrintable(error));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("KX.up"));
        write(path, file);
        const Run r = tool(sim, QStringLiteral("upgrade"), path);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(reason), r.err.constData());
        QVERIFY(sim.received(QLatin1Char('R')).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestToolUpload)
#include "TestToolUpload.moc"
