// tavrine-tool download against tavrine-sim: the files and side files it
// writes (Chinese names kept in the instrument's code page), the labels
// `list` prints for --file, the count it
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
    QByteArray out;
};

// A command of the tool on the simulator's port; `limitBlocks` > 0 runs it
// under that file-size limit (blocks of 1,024 bytes).
Run onPort(const QString& command, const SimulatorProcess& sim, const QStringList& args, int limitBlocks = 0)
{
    const QString tool = QFileInfo(SimulatorProcess::program()).dir().filePath(QStringLiteral("tavrine-tool"));
    const QStringList all = QStringList{ command, QStringLiteral("--port"), sim.portPath() } + args;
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
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError(),
        p.readAllStandardOutput() };
}

Run download(const SimulatorProcess& sim, const QStringList& args, int limitBlocks = 0)
{
    return onPort(QStringLiteral("download"), sim, args, limitBlocks);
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

        // list prints the labels as --file takes them, Chinese names in UTF-8.
        const Run list = onPort(QStringLiteral("list"), *sim, {});
        QCOMPARE(list.exitCode, 0);
        const QStringList labels = QString::fromUtf8(list.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(labels, QStringList({ QStringLiteral("1---SET1    .SET"), QStringLiteral("89---焊缝01  .WAV") }));
        QTemporaryDir one;
        const Run single
            = download(*sim, { QStringLiteral("--file"), labels.last(), QStringLiteral("--out"), one.path() });
        QCOMPARE(single.exitCode, 0);
        QVERIFY2(single.err.endsWith("\n1 file downloaded\n"), single.err.constData());
        QCOMPARE(contents(one.filePath(labels.last())), wav);
    }

    // An instrument's names are data: one that reads as a path up, an
    // absolute path, or one with NUL bytes, is written as a plain file in
    // the chosen folder; the output says under which name.
    void namesFromTheInstrumentStayInTheFolder()
    {
        QTemporaryDir folder;
        const QByteArray up = put(folder, QStringLiteral("0000_%2E%2E%2Fx.WAV"), 900, 1);
        const QByteArray absolute = put(folder, QStringLiteral("0001_%2Ftmp%2Fxy.WAV"), 800, 2);
        const QByteArray withNul = put(folder, QStringLiteral("0002_AB%00%00CD.WAV"), 700, 3);
        auto sim = startSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path() });
        QTemporaryDir top;
        const QString out = top.filePath(QStringLiteral("out"));
        const Run r = download(*sim, { QStringLiteral("--all"), QStringLiteral("--out"), out });
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.endsWith("\n3 files downloaded\n"), r.err.constData());
        QVERIFY2(r.err.contains("../x.WAV: written as ___x.WAV\n"), r.err.constData());
        QCOMPARE(entries(top.path()), QStringList{ QStringLiteral("out") });
        QCOMPARE(entries(out),
            (QStringList{ QStringLiteral("AB__CD.LOG"), QStringLiteral("AB__CD.WAV"), QStringLiteral("___x.LOG"),
                QStringLiteral("___x.WAV"), QStringLiteral("_tmp_xy.LOG"), QStringLiteral("_tmp_xy.WAV") }));
        QCOMPARE(contents(QDir(out).filePath(QStringLiteral("___x.WAV"))), up);
        QCOMPARE(contents(QDir(out).filePath(QStringLiteral("_tmp_xy.WAV"))), absolute);
        QCOMPARE(contents(QDir(out).filePath(QStringLiteral("AB__CD.WAV"))), withNul);
        // The side file keeps the instrument's own name, bytes and all.
        QCOMPARE(contents(QDir(out).filePath(QStringLiteral("AB__CD.LOG"))).mid(1, 8), QByteArray("AB\0\0CD  ", 8));
    }

    // Two stored files of one name (and, with grouped numbering, slots 0
    // and 512 both labelled 1) are two files on disk.
    void filesOfTheSameNameAreAllKept_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("two files named WELD1")
            << QStringLiteral("U02012080001")
            << QStringList{ QStringLiteral("0000_WELD1.WAV"), QStringLiteral("0001_WELD1.WAV") }
            << QStringList{ QStringLiteral("WELD1.WAV"), QStringLiteral("WELD1 (2).WAV") };
        QTest::newRow("grouped numbering: slots 0 and 512")
            << QStringLiteral("U02820171030")
            << QStringList{ QStringLiteral("0000_A.WAV"), QStringLiteral("0512_A.WAV") }
            << QStringList{ QStringLiteral("1---A       .WAV"), QStringLiteral("1---A        (2).WAV") };
    }
    void filesOfTheSameNameAreAllKept()
    {
        QFETCH(QString, identifier);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, written);
        QTemporaryDir folder;
        QList<QByteArray> bytes;
        for (int i = 0; i < stored.size(); ++i)
            bytes << put(folder, stored[i], 600 + 100 * i, i + 1);
        auto sim = startSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--id"), identifier,
            QStringLiteral("--folder"), folder.path() });
        QTemporaryDir out;
        const Run r = download(*sim, { QStringLiteral("--all"), QStringLiteral("--out"), out.path() });
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.endsWith("\n2 files downloaded\n"), r.err.constData());
        QVERIFY2(r.err.contains(QStringLiteral("written as %1\n").arg(written[1]).toUtf8()), r.err.constData());
        for (int i = 0; i < written.size(); ++i) {
            QCOMPARE(contents(out.filePath(written[i])), bytes[i]);
            QVERIFY(QFile::exists(out.filePath(written[i].chopped(3) + QStringLiteral("LOG"))));
        }
        QCOMPARE(entries(out.path()).size(), 4);
    }

    // A side file that cannot be written takes nothing away: an earlier
    // download of the same file stays on disk, and the run fails.
    void aSideFileThatCannotBeWrittenKeepsTheEarlierDownload()
    {
        QTemporaryDir folder;
        put(folder, QStringLiteral("0000_WELD1.WAV"), 900, 1);
        auto sim = startSimulator({ QStringLiteral("--no-pacing"), QStringLiteral("--folder"), folder.path() });
        QTemporaryDir out;
        const Run first = download(*sim, { QStringLiteral("--all"), QStringLiteral("--out"), out.path() });
        QCOMPARE(first.exitCode, 0);
        const QByteArray earlier = contents(out.filePath(QStringLiteral("WELD1.WAV")));
        QVERIFY(!earlier.isEmpty());
        // Where the side file goes, a folder now stands in the way.
        QVERIFY(QFile::remove(out.filePath(QStringLiteral("WELD1.LOG"))));
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("WELD1.LOG")));
        const Run again = download(*sim, { QStringLiteral("--all"), QStringLiteral("--out"), out.path() });
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("cannot write"), again.err.constData());
        QCOMPARE(contents(out.filePath(QStringLiteral("WELD1.WAV"))), earlier);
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
