// Where the program finds its files: beside the executable in a program
// directory (and for the settings and database an older installation left
// there), else the installation's share folder and the user's own folders.
#include "config/ProgramDir.h"
#include "config/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

class TestProgramFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each case lays files out under a temporary root ("bin" holds the
    // executable, "share/tavrine" the installation's files) and names the
    // folder each kind of file is expected in: bin, share, config or data.
    void chooseFolders_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("installed");
        QTest::newRow("program directory (run.sh), before the first start")
            << QStringList{ "bin/eng.lgg", "share/tavrine/eng.lgg" } << "bin"
            << "bin"
            << "bin" << false;
        QTest::newRow("program directory with its settings and database")
            << QStringList{ "bin/chs.lgg", "bin/Tavrine.ini", "bin/KX.mdb" } << "bin"
            << "bin"
            << "bin" << false;
        QTest::newRow("no installation to read from") << QStringList{} << "bin"
                                                      << "bin"
                                                      << "bin" << false;
        QTest::newRow("installed") << QStringList{ "share/tavrine/eng.lgg" } << "share"
                                   << "config"
                                   << "data" << true;
        QTest::newRow("installed, an older settings file beside the program")
            << QStringList{ "share/tavrine/eng.lgg", "bin/Tavrine.ini" } << "share"
            << "bin"
            << "data" << true;
        QTest::newRow("installed, an older database beside the program")
            << QStringList{ "share/tavrine/eng.lgg", "bin/KX.mdb" } << "share"
            << "config"
            << "bin" << true;
    }
    void chooseFolders()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, program);
        QFETCH(QString, config);
        QFETCH(QString, data);
        QFETCH(bool, installed);
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        for (const QString& f : files)
            touch(root.filePath(f));
        const QMap<QString, QString> folder
            = { { "bin", root.filePath("bin") + '/' }, { "share", root.filePath("share/tavrine") + '/' },
                  { "config", root.filePath("home/config") + '/' }, { "data", root.filePath("home/data") + '/' } };
        const ProgramFolders chosen = chooseProgramFolders(
            folder["bin"], root.filePath("share/tavrine"), root.filePath("home/config"), root.filePath("home/data"));
        QCOMPARE(chosen.program, folder[program]);
        QCOMPARE(chosen.config, folder[config]);
        QCOMPARE(chosen.data, folder[data]);
        QCOMPARE(chosen.installed, installed);
    }

    // A language file the user puts in the data folder is found before the
    // installation's own, and offered beside the installed ones.
    void languageFilesOfTheUser()
    {
        QTemporaryDir root;
        touch(root.filePath("share/eng.lgg"));
        touch(root.filePath("share/chs.lgg"));
        touch(root.filePath("data/fra.lgg"));
        touch(root.filePath("data/chs.lgg"));
        setProgramDir(root.filePath("share"));
        setUserFolders(root.filePath("config"), root.filePath("data"));
        QCOMPARE(LanguageFilePath("eng"), root.filePath("share/eng.lgg"));
        QCOMPARE(LanguageFilePath("chs"), root.filePath("data/chs.lgg"));
        QCOMPARE(availableLanguageNames(), QStringList({ "chs", "eng", "fra" }));
        QCOMPARE(settingsFilePath(), root.filePath("config/Tavrine.ini"));
    }
};

QTEST_GUILESS_MAIN(TestProgramFolders)
#include "TestProgramFolders.moc"
