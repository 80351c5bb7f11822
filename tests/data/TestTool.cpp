// tavrine-tool decode and demo as an inspector runs them, the usage errors
// of every subcommand, and files that must never be left cut.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QString toolPath()
{
    return qEnvironmentVariable("TAVRINE_BIN_DIR") + QStringLiteral("/tavrine-tool");
}

Run Finish(QProcess& p, int waitMs)
{
    if (!p.waitForFinished(waitMs)) {
        p.kill();
        p.waitForFinished();
        return { -1, p.readAllStandardOutput(), p.readAllStandardError() };
    }
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
        p.readAllStandardError() };
}

Run RunTool(const QStringList& args, int waitMs = 60000)
{
    QProcess p;
    p.start(toolPath(), args);
    return Finish(p, waitMs);
}

// The tool under a file-size limit of 2 blocks (2,048 bytes in bash), as an
// inspector's shell sets it; the tool itself turns the limit into a failed
// write rather than being ended by the signal.
Run runToolLimited(const QStringList& args)
{
    QProcess p;
    QStringList quoted;
    for (const QString& a : args)
        quoted << QLatin1Char('\'') + a + QLatin1Char('\'');
    p.start(QStringLiteral("/bin/bash"),
        { QStringLiteral("-c"), QStringLiteral("ulimit -f 2; exec '%1' %2").arg(toolPath(), quoted.join(' ')) });
    return Finish(p, 60000);
}

// Every entry of a folder, with its size.
QMap<QString, qint64> Listing(const QString& dir)
{
    QMap<QString, qint64> out;
    for (const QFileInfo& i : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        out.insert(i.fileName(), i.size());
    return out;
}

QJsonObject Decode(const QStringList& args)
{
    const Run r = RunTool(QStringList{ QStringLiteral("decode") } + args);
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
        const Run r = RunTool({ QStringLiteral("demo"), QStringLiteral("--out"), m_dir.path() });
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
        QTest::newRow("small, mm") << "A60SMM01.WAV"
                                   << "QMX80" << 440 << "100 mm";
        QTest::newRow("large, inch") << "A60LIN01.WAV"
                                     << "ZWT60" << 880 << "3.94 in";
    }
    void decodeBothGeometries()
    {
        QFETCH(QString, file);
        const QJsonObject o = Decode({ m_dir.filePath(file) });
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
        // The scripts that read the decode know the pages by these keys, every one present.
        QStringList keys = { "srgAllPara", "cxTSet12", "pnlFileName", "pnlTime", "pnlExplain", "pProbeID",
            "labThicknessSummary" };
        const std::pair<const char*, int> numbered[]
            = { { "cxMemo", 3 }, { "cxLTitle", 26 }, { "cxText", 16 }, { "panResult", 28 }, { "cxtATHValue", 4 } };
        for (const auto& [prefix, count] : numbered)
            for (int n = 1; n <= count; ++n)
                keys << QLatin1String(prefix) + QString::number(n);
        keys.sort();
        QCOMPARE(display.keys(), keys);
    }

    // A thickness survey: the numbering words, the readings with their notes
    // and point names, and the texts of the thickness pages.
    void decodeThickness()
    {
        const QJsonObject o = Decode({ m_dir.filePath("TANK0001.THK") });
        QCOMPARE(o.value("kind").toString(), QStringLiteral("THK"));
        const QJsonObject t = o.value("Thickness").toObject();
        QCOMPARE(t.value("W").toArray().size(), 10);
        QCOMPARE(t.value("W").toArray()[0].toInt(), 1);
        QCOMPARE(t.value("Notes").toArray().size(), 5);
        const QJsonArray values = t.value("Values").toArray();
        QCOMPARE(values.size(), t.value("ValueCount").toInt());
        QCOMPARE(values[0].toObject().value("name").toString(), QStringLiteral("A,A"));
        QCOMPARE(values[6].toObject().value("name").toString(), QStringLiteral("B,A"));
        QCOMPARE(values[15].toObject().value("flags").toInt(), 17);
        for (const char* key : { "RowPrefix", "RowStart", "RowStep", "ColumnSuffix", "RowLength", "LayoutFlag" })
            QVERIFY2(t.contains(QLatin1String(key)), key);
        const QJsonObject display = o.value("Display").toObject();
        QVERIFY(display.value("cxMemo3").toString().contains(QStringLiteral("C,D:")));
        QCOMPARE(display.value("cxLTitle12").toString(), QStringLiteral("Point numbering: row and column"));
        QVERIFY(display.value("labThicknessSummary").toString().startsWith(QStringLiteral("30 readings")));
    }

    // --id wins over the side file; here it names a large-geometry model for a small file.
    void identifierOption()
    {
        const Run r = RunTool({ "decode", "--id", "U00312080001", m_dir.filePath("A60SMM01.SET") });
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("too short"));
        QCOMPARE(r.err.count('\n'), 1);
        const QJsonObject o = Decode({ "--id", "U02012080001", m_dir.filePath("A60SMM01.SET") });
        QCOMPARE(o.value("kind").toString(), QStringLiteral("SET"));
        QVERIFY(!o.contains("TraceSamples"));
    }

    // Without a side file the model of the default identifier U10400000000
    // (small geometry) decodes the file, as in the program's local-data window.
    void defaultModel()
    {
        QFile::copy(m_dir.filePath("A60SMM01.SET"), m_dir.filePath("NOLOG.SET"));
        const QJsonObject o = Decode({ m_dir.filePath("NOLOG.SET") });
        QCOMPARE(o.value("model").toObject().value("ModelName").toString(), QStringLiteral("ARVO50"));
        QFile::copy(m_dir.filePath("A60LMM01.SET"), m_dir.filePath("LARGE.SET"));
        QCOMPARE(RunTool({ "decode", m_dir.filePath("LARGE.SET") }).exitCode, 2);
    }

    // Files as other systems leave them: kinds in lower case and a side file
    // with a line end added still decode with the model the side file names
    // (here the small geometry, which the default model would refuse).
    void lowerCaseAndPaddedFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(m_dir.filePath("A60SMM01.WAV"), dir.filePath("a60smm01.wav")));
        QFile log(m_dir.filePath("A60SMM01.LOG"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QFile padded(dir.filePath("a60smm01.log"));
        QVERIFY(padded.open(QIODevice::WriteOnly));
        padded.write(log.readAll() + "\r\n");
        padded.close();
        const QJsonObject o = Decode({ dir.filePath("a60smm01.wav") });
        QCOMPARE(o.value("kind").toString(), QStringLiteral("WAV"));
        QCOMPARE(o.value("model").toObject().value("ModelName").toString(), QStringLiteral("QMX80"));
    }

    // A name in another code page than UTF-8 (GBK bytes here) names its file.
    void nameInAnotherCodePage()
    {
        QTemporaryDir dir;
        const QByteArray stem = QFile::encodeName(dir.path()) + "/\xb2\xe2\xca\xd4";
        for (const char* ending : { ".WAV", ".LOG" }) {
            QFile source(m_dir.filePath(QStringLiteral("A60SMM01") + QLatin1String(ending)));
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QByteArray bytes = source.readAll();
            const int fd = ::open((stem + ending).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
            ::close(fd);
        }
        // The name reaches the tool as bytes through the shell, as typed.
        QProcess p;
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        p.start(QStringLiteral("/bin/bash"),
            { QStringLiteral("-c"),
                QStringLiteral("exec '%1' decode \"$(printf '%2/\\262\\342\\312\\324.WAV')\"")
                    .arg(toolPath(), dir.path()) });
        const Run r = Finish(p, 60000);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o.value("model").toObject().value("ModelName").toString(), QStringLiteral("QMX80"));
        for (const char* ending : { ".WAV", ".LOG" }) // QTemporaryDir cannot name them
            ::unlink((stem + ending).constData());
    }

    void language()
    {
        const QString file = m_dir.filePath("A60SMM01.SET");
        const QString eng = Decode({ file }).value("Display").toObject().value("cxText4").toString();
        const QString chs = Decode({ "--lang", "chs", file }).value("Display").toObject().value("cxText4").toString();
        QVERIFY(!eng.isEmpty() && !chs.isEmpty());
        QVERIFY(eng != chs);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing file") << "absent.WAV" << QByteArray();
        QTest::newRow("not a kind") << "notes.txt" << QByteArray("hello");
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
        const Run r = RunTool({ "decode", path });
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.startsWith("tavrine-tool: "));
        QCOMPARE(r.err.count('\n'), 1);
    }

    // Every command line that cannot be carried out as given ends with status
    // 2 and one line that says why, before anything is read or written.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("reason");
        const QString set = QStringLiteral("@/A60SMM01.SET");
        QTest::newRow("no command") << QStringList{} << QByteArray("usage");
        QTest::newRow("unknown command") << QStringList{ "convert" } << QByteArray("usage");
        QTest::newRow("decode without a file") << QStringList{ "decode" } << QByteArray("one file is needed");
        QTest::newRow("identifier too short") << QStringList{ "decode", "--id", "BOGUS", set } << QByteArray("BOGUS");
        QTest::newRow("identifier too long")
            << QStringList{ "decode", "--id", "U020120800011", set } << QByteArray("U020120800011");
        QTest::newRow("identifier with a control character")
            << QStringList{ "decode", "--id", "U0201208\t001", set } << QByteArray("not an instrument identifier");
        QTest::newRow("language without a file") << QStringList{ "decode", "--lang", "xyz", set } << QByteArray("xyz");
        QTest::newRow("language as a path") << QStringList{ "decode", "--lang", "../eng", set } << QByteArray("../eng");
        QTest::newRow("render, identifier")
            << QStringList{ "render", "--id", "BOGUS", set, "-o", "@/x.png" } << QByteArray("BOGUS");
        QTest::newRow("render, unknown picture format")
            << QStringList{ "render", set, "-o", "@/x.gif" } << QByteArray("x.gif");
        QTest::newRow("render, picture without an ending")
            << QStringList{ "render", set, "-o", "@/x" } << QByteArray(".png");
        QTest::newRow("download --all to nowhere")
            << QStringList{ "download", "--port", "/dev/null", "--all" } << QByteArray("--out");
        QTest::newRow("download --file to nowhere")
            << QStringList{ "download", "--port", "/dev/null", "--file", "A.SET" } << QByteArray("--out");
        QTest::newRow("download without a port")
            << QStringList{ "download", "--all", "--out", "@/dl" } << QByteArray("port");
        QTest::newRow("demo without a folder") << QStringList{ "demo" } << QByteArray("output directory");
        QTest::newRow("export without a folder") << QStringList{ "export", set } << QByteArray("--out");
        QTest::newRow("export of a crawler run")
            << QStringList{ "export", "@/ZDHD0001.ATH", "--out", "@" } << QByteArray("only parameter sets");
        QTest::newRow("export of a missing file")
            << QStringList{ "export", "@/NOFILE.SET", "--out", "@/dl" } << QByteArray("NOFILE.SET");
        QTest::newRow("workpiece number longer than the database takes") << QStringList{ "analyse", "@/ZDHD0001.ATH",
            "--workpiece", QString(51, QLatin1Char('W')) } << QByteArray("at most 50 characters");
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, reason);
        args.replaceInStrings(QStringLiteral("@"), m_dir.path());
        const Run r = RunTool(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(reason), r.err.constData());
        QVERIFY(!QFile::exists(m_dir.filePath("x.png")) && !QFile::exists(m_dir.filePath("x.gif")));
        QVERIFY(!QFile::exists(m_dir.filePath("dl")));
    }

    // Help is asked for, not a mistake: it goes to standard output with
    // status 0, for the whole tool and for each command (the key names for
    // key), and nothing is run.
    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("--help") << QStringList{ "--help" } << QByteArray("tavrine-tool list --port PATH");
        QTest::newRow("-h") << QStringList{ "-h" } << QByteArray("exit status: 0 done");
        QTest::newRow("--version") << QStringList{ "--version" } << QByteArray("tavrine-tool 1.");
        QTest::newRow("decode --help") << QStringList{ "decode", "--help" } << QByteArray("  --frames ");
        QTest::newRow("help after other options")
            << QStringList{ "demo", "--out", "@/help", "--help" } << QByteArray("usage: tavrine-tool demo --out DIR");
        QTest::newRow("key names") << QStringList{ "key", "--help" } << QByteArray("knob-left knob-right enter");
        QTest::newRow("report, both forms")
            << QStringList{ "report", "-h" } << QByteArray("\n       tavrine-tool report RUN.ATH --xlsx OUT.xlsx");
    }
    void helpAndVersion()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, printed);
        args.replaceInStrings(QStringLiteral("@"), m_dir.path());
        const Run r = RunTool(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(printed), r.out.constData());
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(!QFile::exists(m_dir.filePath("help")));
    }

    // The program and the simulator answer --help and --version on standard
    // output without a display: no window is opened for them.
    void otherProgramsWithoutADisplay_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("tavrine --version") << "tavrine"
                                           << "--version" << QByteArray("tavrine 1.");
        QTest::newRow("tavrine --help") << "tavrine"
                                        << "--help" << QByteArray("usage: tavrine ");
        QTest::newRow("tavrine-sim --version") << "tavrine-sim"
                                               << "--version" << QByteArray("tavrine-sim 1.");
    }
    void otherProgramsWithoutADisplay()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QByteArray, printed);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("TAVRINE_BIN_DIR") + QLatin1Char('/') + program, { option });
        const Run r = Finish(p, 30000);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(printed), r.out.constData());
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    }

    // Where the files or the log cannot go is a failed run (status 1), said
    // before the instrument is asked anything.
    void unwritableDestinations_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("--out below a file")
            << QStringList{ "--out", "@/A60SMM01.SET/files" } << QByteArray("cannot create");
        QTest::newRow("--log is a folder")
            << QStringList{ "--out", "@/files", "--log", "@" } << QByteArray("cannot write");
    }
    void unwritableDestinations()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, reason);
        args.replaceInStrings(QStringLiteral("@"), m_dir.path());
        const Run r = RunTool(QStringList{ "download", "--port", "/dev/null", "--all" } + args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("tavrine-tool: " + reason) && r.err.count('\n') == 1, r.err.constData());
    }

    // An exported file reads back with the model its side file names: the
    // large-geometry waveform stays a 440-point file, byte for byte, and its
    // side file keeps the instrument's name for it.
    void exportReadsBack()
    {
        // The folder is made, as demo --out makes its own.
        QTemporaryDir base;
        const QDir out(base.filePath(QStringLiteral("archive/weld")));
        const Run r = RunTool({ "export", m_dir.filePath("A60LIN01.WAV"), "--out", out.path() });
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(Listing(out.path()).keys(), QStringList({ "A60LIN01.LOG", "A60LIN01.WAV" }));
        QFile a(m_dir.filePath("A60LIN01.WAV")), b(out.filePath("A60LIN01.WAV"));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
        QFile sideA(m_dir.filePath("A60LIN01.LOG")), sideB(out.filePath("A60LIN01.LOG"));
        QVERIFY(sideA.open(QIODevice::ReadOnly) && sideB.open(QIODevice::ReadOnly));
        QCOMPARE(sideB.readAll(), sideA.readAll());
        const QJsonObject o = Decode({ out.filePath("A60LIN01.WAV") });
        QCOMPARE(o.value("model").toObject().value("ModelName").toString(), QStringLiteral("ZWT60"));
    }

    // Only a file that decodes is exported; without a side file it gets the
    // default identifier and its name on disk.
    void exportChecksTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty waveform") << "E.WAV" << QByteArray();
        QTest::newRow("bytes of no parameter set") << "R.SET" << QByteArray(777, '\x5a');
        QFile thk(m_dir.filePath("TANK0001.THK"));
        thk.open(QIODevice::ReadOnly);
        QTest::newRow("cut thickness file") << "CUT.THK" << thk.readAll().left(600);
    }
    void exportChecksTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir in, out;
        QFile f(in.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const Run r = RunTool({ "export", in.filePath(name), "--out", out.path() });
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.startsWith("tavrine-tool: " + in.filePath(name).toUtf8()), r.err.constData());
        QVERIFY(Listing(out.path()).isEmpty());
    }
    void exportWithoutSideFile()
    {
        QTemporaryDir in, out;
        QVERIFY(QFile::copy(m_dir.filePath("A60SMM01.SET"), in.filePath("NOLOG.SET")));
        QCOMPARE(RunTool({ "export", in.filePath("NOLOG.SET"), "--out", out.path() }).exitCode, 0);
        QFile side(out.filePath("NOLOG.LOG"));
        QVERIFY(side.open(QIODevice::ReadOnly));
        QCOMPARE(side.readAll(), QByteArray("\x01NOLOG   U10400000000"));
    }

    // A recording is decoded a frame at a time, with the model its side file
    // names, as the playback window shows it.
    void recordings()
    {
        const QString rec = m_dir.filePath("REC0LM01.REC");
        const QJsonObject count = Decode({ rec, "--frames" });
        QCOMPARE(count.value("Frames").toInt(), 75);
        QCOMPARE(count.value("FrameSize").toInt(), 1870);
        QCOMPARE(count.value("Length").toString(), QStringLiteral("00:00:15"));
        QVERIFY(count.value("SizeFits").toBool());
        const QJsonObject frame = Decode({ rec, "--frame", "40" });
        QCOMPARE(frame.value("kind").toString(), QStringLiteral("REC"));
        QCOMPARE(frame.value("TraceSamples").toArray().size(), 880);

        const Run past = RunTool({ "decode", rec, "--frame", "75" });
        QCOMPARE(past.exitCode, 2);
        QVERIFY2(past.err.contains("no frame 75"), past.err.constData());
        const Run whole = RunTool({ "decode", rec });
        QCOMPARE(whole.exitCode, 2);
        QVERIFY2(whole.err.contains("--frame N"), whole.err.constData());

        // The bytes after the closing byte are not read; a file without one
        // whole frame is refused with its reason.
        QTemporaryDir dir;
        QFile recFile(rec);
        QVERIFY(recFile.open(QIODevice::ReadOnly));
        const QByteArray frames = recFile.readAll();
        for (const auto& [name, bytes] :
            { std::pair{ "LONG", frames + "\r\n" }, std::pair{ "SHORT", frames.left(1871) } }) {
            for (const char* ending : { ".SET", ".LOG" })
                QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("REC0LM01") + QLatin1String(ending)),
                    dir.filePath(QLatin1String(name) + QLatin1String(ending))));
            QFile f(dir.filePath(QLatin1String(name) + QStringLiteral(".REC")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QCOMPARE(Decode({ dir.filePath("LONG.REC"), "--frames" }).value("Frames").toInt(), 75);
        const Run shortRun = RunTool({ "decode", dir.filePath("SHORT.REC"), "--frames" });
        QCOMPARE(shortRun.exitCode, 2);
        QVERIFY2(
            shortRun.err.contains("1871 bytes") && shortRun.err.contains("nothing to play"), shortRun.err.constData());

        const QString png = m_dir.filePath("frame.png");
        QCOMPARE(RunTool({ "render", rec, "--frame", "40", "-o", png }).exitCode, 0);
        QVERIFY(QImage(png).width() > 0);
    }

    // A pipe named like an instrument file would block the read for ever.
    void onlyRegularFilesAreRead()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("P.SET"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const Run decoded = RunTool({ "decode", fifo }, 20000);
        QCOMPARE(decoded.exitCode, 2);
        QVERIFY2(decoded.err.contains("not a regular file"), decoded.err.constData());
        const Run rendered = RunTool({ "render", fifo, "-o", dir.filePath("p.png") }, 20000);
        QCOMPARE(rendered.exitCode, 2);
        QVERIFY(rendered.err.contains("not a regular file"));
        const QString recording = dir.filePath(QStringLiteral("P.REC"));
        QCOMPARE(::mkfifo(QFile::encodeName(recording).constData(), 0600), 0);
        const Run played = RunTool({ "decode", recording, "--frames" }, 20000);
        QCOMPARE(played.exitCode, 2);
        QVERIFY2(played.err.contains("not a regular file"), played.err.constData());
        const Run thresholds = RunTool({ "thresholds", "--port", "/dev/null", "--file", fifo }, 20000);
        QCOMPARE(thresholds.exitCode, 2);
        QVERIFY2(thresholds.err.contains("not a regular file"), thresholds.err.constData());
        // A pipe in place of the side file is passed over: the family default decodes.
        QFile::copy(m_dir.filePath("A60SMM01.SET"), dir.filePath("L.SET"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("L.LOG")).constData(), 0600), 0);
        QCOMPARE(RunTool({ "decode", dir.filePath("L.SET") }, 20000).exitCode, 0);
    }

    // Under a file-size limit the demonstration set cannot be written whole:
    // the run fails with the reason, and what is left in the folder is only
    // whole files, never one cut at the limit nor a temporary file.
    void demoNeverLeavesACutFile()
    {
        QTemporaryDir limited;
        const Run r = runToolLimited({ "demo", "--out", limited.path() });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("tavrine-tool: cannot write ") && r.err.count('\n') == 1, r.err.constData());
        const QMap<QString, qint64> whole = Listing(m_dir.path());
        const QMap<QString, qint64> left = Listing(limited.path());
        QVERIFY(!left.isEmpty()); // the parameter sets fit under the limit
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            QVERIFY2(whole.value(it.key(), -1) == it.value(), qPrintable(it.key()));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestTool)
#include "TestTool.moc"
