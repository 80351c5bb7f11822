// Instrument files read from disk: the folder listing with the companion
// files' names and identifiers, and a listed file read into the data cache
// as a download would put it there.
#include "app/LocalDataCommands.h"
#include "app/MainWindow.h"
#include "config/Interaction.h"
#include "config/ProgramDir.h"
#include "config/RegularFile.h"
#include "data/DemoSet.h"
#include "data/ExportFiles.h"
#include "data/FileLayout.h"
#include "data/SideFile.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "playback/LocalFolderListing.h"
#include "playback/ui/LocalDataWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestLocalData : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        setProgramDir(m_dir.path());
        QFile::copy(QString::fromLocal8Bit(qgetenv("TAVRINE_SOURCE_DIR")) + QStringLiteral("/resources/eng.lgg"),
            programDir() + QStringLiteral("eng.lgg"));
        writeFile(programDir() + QStringLiteral("Tavrine.ini"),
            "[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=eng\n");
    }

    // Two pairs, a file without companion, one whose companion holds no
    // identifier, and a file of another kind.
    void listingWithCompanions()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath("A1.SET"), "a");
        writeFile(folder.filePath("A1.LOG"), sideFileBytes(QStringLiteral("WELD1"), QStringLiteral("U00108030003")));
        writeFile(folder.filePath("B2.SET"), "b");
        writeFile(folder.filePath("B2.LOG"), sideFileBytes(QStringLiteral("PIPE-07"), QStringLiteral("X0000000000")));
        writeFile(folder.filePath("C3.SET"), "c");
        writeFile(folder.filePath("D4.WAV"), "d");
        const LocalListing l = listLocalFolder(folder.path(), QStringLiteral("SET"));
        QCOMPARE(l.files.size(), 3);
        QVERIFY(!l.truncated);
        QCOMPARE(l.files[0].listText(), QStringLiteral("A1.SET---WELD1   "));
        QCOMPARE(l.files[0].identifier, QStringLiteral("U00108030003"));
        QCOMPARE(l.files[0].companionPath, folder.filePath("A1.LOG"));
        QCOMPARE(l.files[1].listText(), QStringLiteral("B2.SET---PIPE-07 "));
        QCOMPARE(l.files[1].identifier, QStringLiteral("U10400000000"));
        QVERIFY(!l.files[1].companionMissing);
        QCOMPARE(l.files[2].fileName, QStringLiteral("C3.SET"));
        QCOMPARE(l.files[2].identifier, QStringLiteral("U10400000000"));
        QVERIFY(l.files[2].companionMissing);

        const LocalListing capped = listLocalFolder(folder.path(), QStringLiteral("SET"), 2);
        QCOMPARE(capped.files.size(), 2);
        QVERIFY(capped.truncated);
    }

    // Side files as other systems leave them: the companion of a lower-case
    // pair is found whatever the case of its ending, a side file with a line
    // end added is read by its first 21 bytes, and a shorter one is none.
    void companionFiles_data()
    {
        QTest::addColumn<QString>("dataName");
        QTest::addColumn<QString>("sideName");
        QTest::addColumn<QByteArray>("side");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("instrumentName");
        QTest::addColumn<bool>("missing");
        const QByteArray weld = sideFileBytes(QStringLiteral("WELD1"), QStringLiteral("U00108030003"));
        const QString weldId = QStringLiteral("U00108030003");
        const QString defaultId = QString::fromLatin1(DefaultLocalIdentifier);
        QTest::newRow("as the instrument writes it") << "A1.SET"
                                                     << "A1.LOG" << weld << weldId << "WELD1   " << false;
        QTest::newRow("lower-case pair") << "a60lmm01.wav"
                                         << "a60lmm01.log" << weld << weldId << "WELD1   " << false;
        QTest::newRow("lower-case data, upper-case side") << "b2.thk"
                                                          << "b2.LOG" << weld << weldId << "WELD1   " << false;
        QTest::newRow("mixed-case side") << "C3.WAV"
                                         << "C3.Log" << weld << weldId << "WELD1   " << false;
        QTest::newRow("line end added") << "D4.SET"
                                        << "D4.LOG" << weld + "\r\n"
                                        << weldId << "WELD1   " << false;
        QTest::newRow("one byte short") << "E5.SET"
                                        << "E5.LOG" << weld.left(20) << defaultId << "" << true;
        QTest::newRow("no identifier") << "F6.SET"
                                       << "F6.LOG"
                                       << sideFileBytes(QStringLiteral("PIPE-07"), QStringLiteral("X0000000000"))
                                       << defaultId << "PIPE-07 " << false;
        QTest::newRow("other stem") << "G7.SET"
                                    << "g7.LOG" << weld << defaultId << "" << true;
    }
    void companionFiles()
    {
        QFETCH(QString, dataName);
        QFETCH(QString, sideName);
        QFETCH(QByteArray, side);
        QTemporaryDir folder;
        writeFile(folder.filePath(dataName), "data");
        writeFile(folder.filePath(sideName), side);
        const LocalListing l = listLocalFolder(folder.path(), dataName.right(3).toUpper());
        QCOMPARE(l.files.size(), 1);
        // A file listed from its folder and one named alone are described alike.
        for (const LocalFile& f : { l.files[0], describeLocalFile(folder.filePath(dataName)) }) {
            QCOMPARE(f.fileName, dataName);
            QTEST(f.identifier, "identifier");
            QTEST(f.instrumentName, "instrumentName");
            QTEST(f.companionMissing, "missing");
        }
    }

    // What a file named by the user can be besides an instrument file.
    void readingRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::newRow("missing") << "ABSENT.WAV" << int(LocalReadStatus::CannotOpen);
        QTest::newRow("a pipe") << "PIPE.WAV" << int(LocalReadStatus::NotRegularFile);
        QTest::newRow("a folder") << "FOLDER.SET" << int(LocalReadStatus::NotRegularFile);
        QTest::newRow("larger than the buffer") << "BIG.THK" << int(LocalReadStatus::TooLarge);
        QTest::newRow("not an instrument file") << "notes.txt" << int(LocalReadStatus::NotInstrumentFile);
    }
    void readingRefusals()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (name == QLatin1String("PIPE.WAV"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (name == QLatin1String("FOLDER.SET"))
            QVERIFY(QDir(folder.path()).mkdir(name));
        else if (name == QLatin1String("BIG.THK"))
            writeFile(path, QByteArray(LocalFileSizeLimit + 1, '\0'));
        else if (name == QLatin1String("notes.txt"))
            writeFile(path, "notes");
        const LocalRead r = readLocalFile(path);
        QTEST(int(r.status), "status");
        QVERIFY(r.bytes.isEmpty());
        QCOMPARE(r.systemReason.isEmpty(), r.status != LocalReadStatus::CannotOpen);
    }

    // A name written by another system in another code page (here GBK) is
    // not UTF-8: it is listed, its side file found, and it reads.
    void nameInAnotherCodePage()
    {
        QTemporaryDir folder;
        const QByteArray stem = QFile::encodeName(folder.path()) + "/\xb2\xe2\xca\xd4"; // GBK bytes
        const DemoFile f = demonstrationSet().first();
        for (const auto& [ending, bytes] : { std::pair{ QByteArray(".") + f.name.right(3).toLatin1(), f.bytes },
                 std::pair{ QByteArray(".LOG"), sideFileBytes(f.explain, f.instrumentId) } }) {
            const int fd = ::open((stem + ending).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
            ::close(fd);
        }
        const LocalListing l = listLocalFolder(folder.path(), f.name.right(3));
        QCOMPARE(l.files.size(), 1);
        QCOMPARE(systemPath(l.files[0].path), stem + "." + f.name.right(3).toLatin1());
        QCOMPARE(l.files[0].identifier, f.instrumentId);
        const LocalRead r = readLocalFile(l.files[0].path);
        QVERIFY(r.ok());
        QCOMPARE(r.bytes, f.bytes);
        QCOMPARE(pathFromSystem(systemPath(l.files[0].path)), l.files[0].path);
        for (const char* ending : { ".LOG", "" }) // QTemporaryDir cannot name them
            ::unlink((ending[0] ? stem + ending : systemPath(l.files[0].path)).constData());
    }

    void shortenedPath_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::newRow("44 characters, whole") << 44 << 44;
        QTest::newRow("50 characters, the last 42") << 50 << 45;
    }
    void shortenedPath()
    {
        QFETCH(int, length);
        QString path;
        for (int i = 0; i < length; ++i)
            path += QChar(u'a' + i % 26);
        const QString shown = ShortenedPath(path);
        QTEST(int(shown.size()), "shown");
        if (length > 44)
            QCOMPARE(shown, QStringLiteral("...") + path.right(42));
    }

    // Reading a listed file shows it, adds it to the cache as unsaved, and
    // gives Save, Print and Clear something to act on; a file too large for
    // the received-file buffer is refused and nothing changes.
    void readIntoTheCache()
    {
        QTemporaryDir folder;
        const DemoFile f = demonstrationSet().first();
        writeFile(folder.filePath(f.name), f.bytes);
        writeFile(folder.filePath(sideFilePath(f.name)), sideFileBytes(f.explain, f.instrumentId));
        const QString big = QStringLiteral("BIG.") + f.name.right(3);
        writeFile(folder.filePath(big), QByteArray(LocalFileSizeLimit + 1, '\0'));

        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data;
        QVERIFY(data.open(programDir() + QStringLiteral("local-test.mdb")));
        DataCache cache;
        w.attachDatabase(&data, &cache);

        w.localData().showWindow();
        LocalDataWindow* window = w.localData().window();
        QVERIFY(window);
        window->listFolder(folder.path(), f.name.right(3));
        auto* read = window->findChild<QPushButton*>(QStringLiteral("btnReview"));
        QVERIFY(!read->isEnabled());
        QCOMPARE(window->listing().files.size(), 2);
        const int row = f.name < big ? 0 : 1;
        window->selectRow(row);
        QVERIFY(read->isEnabled());
        QCOMPARE(
            window->findChild<QLabel*>(QStringLiteral("labFileName"))->text(), ShortenedPath(folder.filePath(f.name)));
        read->click();
        QCOMPARE(cache.count(), 1);
        QCOMPARE(w.unsavedFileCount(), 1);
        QCOMPARE(cache.current()->instrumentId, f.instrumentId);
        QCOMPARE(w.state().file.fileName, f.name);
        for (auto b : { CommandButton::Save, CommandButton::Print, CommandButton::Clear, CommandButton::Option,
                 CommandButton::Connect, CommandButton::Recall })
            QVERIFY(w.commandButton(b)->isEnabled());

        // The same file read again is another record.
        read->click();
        QCOMPARE(cache.count(), 2);

        window->selectRow(1 - row);
        read->click();
        QCOMPARE(cache.count(), 2);
        QCOMPARE(ask.texts.size(), 1);
        QVERIFY(ask.texts[0].contains(big));
        w.attachDatabase(nullptr, nullptr);
    }

    // Files named on the command line (or dropped): every kind is read, a
    // crawler run too, with its kind in upper case when the file lost it; a
    // file that cannot be read is named with its reason. An export of a
    // file read from disk keeps the instrument's name its side file carried.
    void filesFromTheCommandLine()
    {
        QTemporaryDir folder;
        DemoFile run, set;
        for (const DemoFile& f : demonstrationSet()) {
            if (f.name.endsWith(QLatin1String(".ATH")) && run.name.isEmpty())
                run = f;
            if (f.name.endsWith(QLatin1String(".SET")) && set.name.isEmpty())
                set = f;
        }
        writeFile(folder.filePath(run.name), run.bytes);
        writeFile(folder.filePath(sideFilePath(run.name)), sideFileBytes(run.explain, run.instrumentId));
        const QString lowerSet = set.name.left(set.name.size() - 3) + QStringLiteral("set");
        writeFile(folder.filePath(lowerSet), set.bytes);
        writeFile(folder.filePath(sideFilePath(lowerSet).chopped(3) + QStringLiteral("log")),
            sideFileBytes(QStringLiteral("WELD1"), set.instrumentId));

        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data;
        QVERIFY(data.open(programDir() + QStringLiteral("command-line-test.mdb")));
        DataCache cache;
        w.attachDatabase(&data, &cache);

        // As a file manager hands over a selection: the side files come along.
        w.localData().openPaths({ folder.filePath(run.name), folder.filePath(sideFilePath(run.name)),
            folder.filePath("ABSENT.WAV"), folder.filePath(lowerSet) });
        QCOMPARE(cache.count(), 2);
        QCOMPARE(cache.records()[0].extension, QStringLiteral("ATH"));
        QCOMPARE(cache.records()[0].instrumentId, run.instrumentId);
        QCOMPARE(cache.records()[1].fullName(), set.name.left(set.name.size() - 3) + QStringLiteral("SET"));
        QCOMPARE(w.state().shown.kind, FileKind::Set);
        QVERIFY(w.state().shown.ok);
        QCOMPARE(ask.texts.size(), 1);
        QVERIFY2(ask.texts[0].contains(folder.filePath("ABSENT.WAV")) && ask.texts[0].contains("No such file"),
            qPrintable(ask.texts[0]));

        // Exported and read back, the file keeps its instrument name.
        const CachedFile& record = cache.records()[1];
        const QString exported = folder.filePath("EXPORTED");
        QVERIFY(writeWholeFiles(
            exportedFiles(exported, record.extension, record.bytes, record.sideFileName(), record.instrumentId),
            nullptr));
        const LocalFile back = describeLocalFile(exported + QStringLiteral(".SET"));
        QCOMPARE(back.instrumentName, QStringLiteral("WELD1   "));
        QCOMPARE(back.identifier, set.instrumentId);
        w.attachDatabase(nullptr, nullptr);
    }
};

QTEST_MAIN(TestLocalData)
#include "TestLocalData.moc"
