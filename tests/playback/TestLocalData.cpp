// Instrument files read from disk: the folder listing with the companion
// files' names and identifiers, and a listed file read into the data cache
// as a download would put it there.
#include "app/LocalDataCommands.h"
#include "app/MainWindow.h"
#include "config/Interaction.h"
#include "config/ProgramDir.h"
#include "data/DemoSet.h"
#include "data/SideFile.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "playback/LocalFolderListing.h"
#include "playback/ui/LocalDataWindow.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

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
        SetProgramDir(m_dir.path());
        QFile::copy(QString::fromLocal8Bit(qgetenv("TAVRINE_SOURCE_DIR")) + QStringLiteral("/resources/eng.lgg"),
            ProgramDir() + QStringLiteral("eng.lgg"));
        writeFile(ProgramDir() + QStringLiteral("Tavrine.ini"),
            "[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=eng\n");
    }

    // Two pairs, a file without companion, one whose companion holds no
    // identifier, and a file of another kind.
    void listingWithCompanions()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath("A1.SET"), "a");
        writeFile(folder.filePath("A1.LOG"), SideFileBytes(QStringLiteral("WELD1"), QStringLiteral("U00108030003")));
        writeFile(folder.filePath("B2.SET"), "b");
        writeFile(folder.filePath("B2.LOG"), SideFileBytes(QStringLiteral("PIPE-07"), QStringLiteral("X0000000000")));
        writeFile(folder.filePath("C3.SET"), "c");
        writeFile(folder.filePath("D4.WAV"), "d");
        const LocalListing l = ListLocalFolder(folder.path(), QStringLiteral("SET"));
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

        const LocalListing capped = ListLocalFolder(folder.path(), QStringLiteral("SET"), 2);
        QCOMPARE(capped.files.size(), 2);
        QVERIFY(capped.truncated);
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
        const DemoFile f = DemonstrationSet().first();
        writeFile(folder.filePath(f.name), f.bytes);
        writeFile(folder.filePath(SideFilePath(f.name)), SideFileBytes(f.explain, f.instrumentId));
        const QString big = QStringLiteral("BIG.") + f.name.right(3);
        writeFile(folder.filePath(big), QByteArray(LocalFileSizeLimit + 1, '\0'));

        MainWindow w;
        SilentInteraction ask;
        w.setInteraction(&ask);
        MeasurementDatabase data(ask);
        QVERIFY(data.open(ProgramDir() + QStringLiteral("local-test.mdb")));
        DataCache cache(ask);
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
};

QTEST_MAIN(TestLocalData)
#include "TestLocalData.moc"
