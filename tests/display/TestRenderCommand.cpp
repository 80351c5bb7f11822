// tavrine-tool render: the A-scan screen of a file as a 440 x 400 picture in
// the format its name asks for, a refusal with exit status 2 for what cannot
// be drawn, and status 1 when the picture cannot be written whole.
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The tool is looked up in the directory named by TAVRINE_BIN_DIR. When that variable is unset the
// path collapses to /tavrine-tool at the root.
QString Tool()
{
    return qEnvironmentVariable("TAVRINE_BIN_DIR") + QStringLiteral("/tavrine-tool");
}

// Outcome of one run of the tool: its exit status and everything it wrote on standard error. An
// exitCode of -1 marks a run that did not end normally.
struct Run {
    int exitCode = -1;
    QByteArray error;
};

// Starts the tool with the given arguments and waits up to 30 seconds. A crashed run reports -1,
// so it can never match an expected status of 0, 1 or 2.
Run RunTool(const QStringList& args)
{
    QProcess p;
    p.start(Tool(), args);
    p.waitForFinished(30000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError() };
}
} // namespace

class TestRenderCommand : public QObject {
    Q_OBJECT
private:
    // The directory lives for the whole test case. initTestCase fills its demo subfolder, and
    // demo() names a file inside that subfolder.
    QTemporaryDir m_dir;
    QString demo(const QString& name) const { return m_dir.filePath(QStringLiteral("demo/") + name); }

private Q_SLOTS:
    // Every later test reads the demonstration files that the demo command writes here. If this
    // step fails, QtTest skips the rest of the case.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(RunTool({ QStringLiteral("demo"), QStringLiteral("--out"), m_dir.filePath(QStringLiteral("demo")) })
                     .exitCode,
            0);
    }

    // Each row names a demonstration file and the extra options that go between "render" and the
    // input path.
    void picture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("small-screen waveform, model from its side file") << "A60SMM01.WAV" << QStringList{};
        QTest::newRow("large-screen waveform") << "A60LMM01.WAV" << QStringList{};
        QTest::newRow("parameter set in inches") << "A60SIN01.SET" << QStringList{};
        // The --id option with an instrument identifier picks the model explicitly instead of
        // letting the tool work it out.
        QTest::newRow("model given") << "A60LMM01.WAV"
                                     << QStringList{ QStringLiteral("--id"), QStringLiteral("U00108000003") };
    }
    // Small-screen and large-screen inputs must both come out at 440 x 400, so the output is never
    // the trace size of the small screen.
    void picture()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        // The output is named after its input plus .png, so rows that share a directory do not
        // read each other's pictures.
        const QString out = m_dir.filePath(file + QStringLiteral(".png"));
        const Run run = RunTool(
            QStringList{ QStringLiteral("render") } + options + QStringList{ demo(file), QStringLiteral("-o"), out });
        QCOMPARE(run.exitCode, 0);
        const QImage picture(out);
        QCOMPARE(picture.size(), QSize(440, 400));
    }

    // @TEXT, @SHORT, @WAV, @DIR and a bare x.png are placeholders that refused() turns into real
    // paths. Unreadable input and a missing -o give status 2, while a picture that cannot be
    // written gives status 1.
    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("missing file") << QStringList{ QStringLiteral("nothere.WAV"), QStringLiteral("-o"),
            QStringLiteral("x.png") } << 2;
        QTest::newRow("not an instrument file")
            << QStringList{ QStringLiteral("@TEXT"), QStringLiteral("-o"), QStringLiteral("x.png") } << 2;
        QTest::newRow("waveform cut short")
            << QStringList{ QStringLiteral("@SHORT"), QStringLiteral("-o"), QStringLiteral("x.png") } << 2;
        QTest::newRow("no picture file named") << QStringList{ QStringLiteral("@WAV") } << 2;
        QTest::newRow("picture in a folder that is not there")
            << QStringList{ QStringLiteral("@WAV"), QStringLiteral("-o"), QStringLiteral("@DIR/none/x.png") } << 1;
    }
    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        // Files made here: a text file, the first half of a waveform.
        QFile text(m_dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a file of the instrument\n");
        text.close();
        // The cut waveform gets the first wav.size() / 2 bytes of the small-screen demonstration
        // waveform.
        QFile wav(demo(QStringLiteral("A60SMM01.WAV")));
        QVERIFY(wav.open(QIODevice::ReadOnly));
        QFile cut(m_dir.filePath(QStringLiteral("CUT00001.WAV")));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(wav.read(wav.size() / 2));
        cut.close();
        // replaceInStrings swaps substrings inside every argument. For example, "@DIR/none/x.png"
        // becomes a path in a folder under the temporary directory that was never made.
        args.replaceInStrings(QStringLiteral("@TEXT"), text.fileName());
        args.replaceInStrings(QStringLiteral("@SHORT"), cut.fileName());
        args.replaceInStrings(QStringLiteral("@WAV"), wav.fileName());
        args.replaceInStrings(QStringLiteral("@DIR"), m_dir.path());
        // The anchored pattern only rewrites an argument that is exactly x.png. Longer paths that
        // end in x.png are left alone.
        args.replaceInStrings(QRegularExpression(QStringLiteral("^x.png$")), m_dir.filePath(QStringLiteral("x.png")));
        const Run run = RunTool(QStringList{ QStringLiteral("render") } + args);
        QCOMPARE(run.exitCode, exitCode);
        // Each refusal must explain itself on standard error behind the tool-name prefix.
        QVERIFY(run.error.startsWith("tavrine-tool: "));
        // This checks only the top-level x.png in the temporary directory, which is where every
        // row except the missing-folder one points.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.png"))));
    }

    // The bytes are those of the format the name asks for, whatever the case of its ending.
    void pictureFormats_data()
    {
        // Each row gives an output name, the leading bytes that file must start with, and the
        // format name QImageReader must report for it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << "s.png" << QByteArray("\x89PNG") << QByteArray("png");
        QTest::newRow("jpg") << "s.jpg" << QByteArray("\xFF\xD8\xFF") << QByteArray("jpeg");
        QTest::newRow("JPEG") << "s.JPEG" << QByteArray("\xFF\xD8\xFF") << QByteArray("jpeg");
        QTest::newRow("bmp") << "s.bmp" << QByteArray("BM") << QByteArray("bmp");
    }
    void pictureFormats()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        const QString out = m_dir.filePath(name);
        const Run run
            = RunTool({ QStringLiteral("render"), demo(QStringLiteral("A60LMM01.WAV")), QStringLiteral("-o"), out });
        QCOMPARE(run.exitCode, 0);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(magic.size()), magic);
        f.close();
        QImageReader reader(out);
        // QTEST compares against the "format" column directly, so that column needs no QFETCH.
        QTEST(reader.format(), "format");
        QCOMPARE(reader.read().size(), QSize(440, 400));
    }

    // Under a file-size limit of 2,048 bytes a picture of half a megabyte
    // fails with the reason and leaves nothing: neither a cut picture nor
    // its temporary file. An earlier picture of that name stays as it was.
    void aPictureIsWrittenWholeOrNotAtAll()
    {
        // A fresh directory is used so that the emptiness check below sees only what this run
        // left.
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("s.bmp"));
        QProcess p;
        // bash sets the file-size limit in 1024-byte blocks. exec then replaces the shell with the
        // tool, so the limit applies to the tool itself.
        p.start(QStringLiteral("/bin/bash"),
            { QStringLiteral("-c"),
                QStringLiteral("ulimit -f 2; exec '%1' render '%2' -o '%3'")
                    .arg(Tool(), demo(QStringLiteral("A60LMM01.WAV")), out) });
        QVERIFY(p.waitForFinished(30000));
        // A normal exit shows that the tool ended on its own, rather than being stopped by the
        // signal the size limit raises.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardError().startsWith("tavrine-tool: cannot write "));
        // Hidden and system entries are included in the check, so a leftover temporary file of any
        // name fails the test.
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

        // The earlier file holds 18 bytes, well under the limit, so writing it succeeds.
        QFile earlier(out);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier picture");
        earlier.close();
        p.start(QStringLiteral("/bin/bash"),
            { QStringLiteral("-c"),
                QStringLiteral("ulimit -f 2; exec '%1' render '%2' -o '%3'")
                    .arg(Tool(), demo(QStringLiteral("A60LMM01.WAV")), out) });
        QVERIFY(p.waitForFinished(30000));
        // The second run must fail the same way, leave the earlier bytes untouched, and leave
        // s.bmp as the only entry in the directory.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("an earlier picture"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{ QStringLiteral("s.bmp") });
    }
};

QTEST_GUILESS_MAIN(TestRenderCommand)
#include "TestRenderCommand.moc"
