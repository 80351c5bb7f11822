// Exporting the current file: the side file and the parameter image that
// archived files are read back with, and the rule that the exported pair is
// written whole or not at all.
#include "TestSupport.h"

#include "config/WholeFile.h"
#include "data/ExportFiles.h"
#include "data/FileLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestExportFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void downloadedWaveformPair()
    {
        // Slot 89, the instrument's name "WELD1" padded to eight characters.
        const QString cached = QStringLiteral("89---WELD1   ");
        QCOMPARE(proposedExportName(cached), QStringLiteral("89"));
        QCOMPARE(proposedExportName(QStringLiteral("WELD1")), QString());

        const QByteArray bytes("waveform bytes");
        const auto files = exportedFiles(
            QStringLiteral("/x/89"), QStringLiteral("WAV"), bytes, cached, QStringLiteral("U00108030003"));
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].path, QStringLiteral("/x/89.WAV"));
        QCOMPARE(files[0].bytes, bytes);
        QCOMPARE(files[1].path, QStringLiteral("/x/89.LOG"));
        QCOMPARE(files[1].bytes, QByteArray("\x01WELD1   U00108030003"));

        // A path typed with its ending keeps it: nothing is stripped.
        const auto typed
            = exportedFiles(QStringLiteral("A.WAV"), QStringLiteral("WAV"), bytes, cached, QStringLiteral("U1"));
        QCOMPARE(typed[0].path, QStringLiteral("A.WAV.WAV"));
        QCOMPARE(typed[1].path, QStringLiteral("A.WAV.LOG"));
    }

    void exportableKinds()
    {
        for (const char* k : { "SET", "WAV", "THK" })
            QVERIFY(isExportableKind(QString::fromLatin1(k)));
        for (const char* k : { "ATH", "REC", "", "wav" })
            QVERIFY(!isExportableKind(QString::fromLatin1(k)));
    }

    void parameterImage()
    {
        const InstrumentModel model = smallModel();
        const int header = HeaderSize(model);
        QByteArray file(setFileSize(model), 'h');
        for (int i = 0; i < ParameterBlockSize; ++i)
            file[header + i] = static_cast<char>(i);
        const QByteArray image = ParameterImage(file, QStringLiteral("AB.SET"), model);
        QCOMPARE(image.size(), ParameterImageSize);
        QCOMPARE(image.left(11), QByteArray("AB      SET"));
        QCOMPARE(image.mid(11), file.mid(header, ParameterBlockSize));
        QCOMPARE(parameterImagePath(QStringLiteral("p.bin")), QStringLiteral("p.bin.BIN"));

        // A long name keeps its last eight characters; a cut file gives
        // zeros where its block is missing, never bytes from elsewhere.
        const QByteArray cut = ParameterImage(file.left(header + 10), QStringLiteral("LONGNAME12.WAV"), model);
        QCOMPARE(cut.size(), ParameterImageSize);
        QCOMPARE(cut.left(8), QByteArray("NGNAME12"));
        QCOMPARE(cut.mid(11, 10), file.mid(header, 10));
        QCOMPARE(cut.mid(21), QByteArray(ParameterBlockSize - 10, '\0'));
        QCOMPARE(ParameterImage(QByteArray(), QString(), model).size(), ParameterImageSize);
    }

    void pairIsWrittenWholeOrNotAtAll()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("89.WAV"));
        const QString side = dir.filePath(QStringLiteral("89.LOG"));
        QString reason;
        QVERIFY(writeWholeFiles({ { data, "data" }, { side, "side" } }, &reason));
        QFile f(side);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("side"));

        // The side file's folder does not exist: neither file is written,
        // and the earlier data file stays as it was.
        QVERIFY(!writeWholeFiles(
            { { data, "new data" }, { dir.filePath(QStringLiteral("missing/89.LOG")), "side" } }, &reason));
        QVERIFY(reason.contains(QStringLiteral("missing")));
        QFile d(data);
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), QByteArray("data"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestExportFiles)
#include "TestExportFiles.moc"
