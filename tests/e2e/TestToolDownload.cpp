// tavrine-tool download against tavrine-sim: the files and side files it
// writes (Chinese names kept in the instrument's code page), the count it
// reports, the start straight after the identify reply, and a run that
// cannot write every file whole.
#include "SimulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 13 + seed * 5 + (i >> 7)) & 0xFF);
    return b;
}

QByteArray put(const QTemporaryDir& dir, const QString& name, int size, int seed)
{
    const QByteArray bytes = pattern(size, seed);
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return bytes;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct Run {
    int exitCode = -1;
    QByteArray err;
};

// The tool on the simulator's port; `limitBlocks` > 0 runs it under that
// file-size limit (blocks of 1,024 bytes).
Run download(const SimulatorProcess& sim, const QStringList& args, int limitBlocks = 0)
{
    const QString tool = QFileInfo(SimulatorProcess::program()).dir().filePath(QStringLiteral("tavrine-tool"));
    const QStringList all = QStringList{ QStringLiteral("download"), QStringLiteral("--port"), sim.portPath() } + args;
    QProcess p;
    if (limitBlocks > 0) {
        QStringList quoted;
        for (const QString& a : all)
            quoted << QLatin1Char('\'') + a + QLatin1Char('\'');
        p.start(QStringLiteral("/bin/bash"),
            { QStringLiteral("-c"),
                QStringLiteral("ulimit -f %1; exec '%2' %3")
                    .arg(limitBlocks)
                    .arg(tool, quoted.join(QLatin1Char(' '))) });
    } else {
        p.start(tool, all);
    }
    if (!p.waitForFinished(60000))
        p.kill();
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError() };
}

std::unique_ptr<SimulatorProcess> startSimulator(const QStringList& args)
{
    auto sim = std::make_unique<SimulatorProcess>(args);
    QString error;
    if (!sim->start(&error))
        qWarning("%s", qPrintable(error));
    return sim;
}

} // namespace

class TestToolDownload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filesWithTheirSideFiles()
    {
        QTemporaryDir folder;
        const QByteArray set = put(folder, QStringLiteral("0000_SET1.SET"), 3000, 1);
        const QByteArray wav = put(folder, QStringLiteral("0600_焊缝01.WAV"), 2500, 2);
        auto sim = startSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--id"),
            QStringLiteral("U02820171030"), QStringLiteral("--folder"), folder.path() });
        QTemporaryDir out;
        const Run all = download(*sim, { QStringLiteral("--all"), QStringLiteral("--out"), out.path() });
        QCOMPARE(all.exitCode, 0);
        QVERIFY2(all.err.endsWith("\n2 files downloaded\n"), all.err.constData());
        QCOMPARE(contents(out.filePath(QStringLiteral("1---SET1    .SET"))), set);
        QCOMPARE(contents(out.filePath(QStringLiteral("89---焊缝01  .WAV"))), wav);
        // The instrument's 8-byte name in GBK, as it stores it.
        QCOMPARE(contents(out.filePath(QStringLiteral("89---焊缝01  .LOG"))),
            QByteArray("\x01\xBA\xB8\xB7\xEC"
                       "01  U02820171030"));
        QCOMPARE(entries(out.path()).size(), 4);

        QTemporaryDir one;
        const Run single = download(*sim,
            { QStringLiteral("--file"), QStringLiteral("1---SET1    .SET"), QStringLiteral("--out"), one.path() });
        QCOMPARE(single.exitCode, 0);
        QVERIFY2(single.err.endsWith("\n1 file downloaded\n"), single.err.constData());
    }

    // Under a file-size limit of 2,048 bytes the waveform cannot be written:
    // the run fails and says which file, the parameter set that fits arrives
    // whole with its side file, and nothing cut or temporary is left.
    void aFileThatCannotBeWrittenFailsTheRun()
    {
        QTemporaryDir folder;
        const QByteArray set = put(folder, QStringLiteral("0000_SET1.SET"), 1500, 3);
        put(folder, QStringLiteral("0001_WAV1.WAV"), 5000, 4);
        auto sim = startSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path() });
        QTemporaryDir out;
        const Run r = download(*sim, { QStringLiteral("--all"), QStringLiteral("--out"), out.path() }, 2);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("cannot write " + QFile::encodeName(out.filePath(QStringLiteral("WAV1.WAV")))),
            r.err.constData());
        QVERIFY2(!r.err.contains("downloaded"), r.err.constData());
        QCOMPARE(entries(out.path()), (QStringList{ QStringLiteral("SET1.LOG"), QStringLiteral("SET1.SET") }));
        QCOMPARE(contents(out.filePath(QStringLiteral("SET1.SET"))), set);
    }
};

QTEST_GUILESS_MAIN(TestToolDownload)
#include "TestToolDownload.moc"
