// Names from an instrument turned into file names inside one folder: what
// would leave the folder or cut the name short, and two files of one name.
#include "config/FolderNames.h"

#include <QtTest>

class TestFolderNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("a plain name stays") << "WELD1.WAV"
                                            << "WELD1.WAV";
        QTest::newRow("grouped label with its blanks") << "89---焊缝01  .WAV"
                                                       << "89---焊缝01  .WAV";
        QTest::newRow("up out of the folder") << "../x.WAV"
                                              << "___x.WAV";
        QTest::newRow("an absolute path") << "/tmp/xy.WAV"
                                          << "_tmp_xy.WAV";
        QTest::newRow("backslashes") << "..\\..\\x.SET"
                                     << "___.._x.SET";
        QTest::newRow("NUL bytes would cut the name")
            << QStringLiteral("AB") + QChar(0) + QStringLiteral("CD.WAV") << "AB_CD.WAV";
        QTest::newRow("control characters") << "A\nB\x7F.THK"
                                            << "A_B_.THK";
        QTest::newRow("characters memory sticks refuse") << "A:B*?\"<>|.WAV"
                                                         << "A_B______.WAV";
        QTest::newRow("a name of dots") << "...WAV"
                                        << "__.WAV";
        QTest::newRow("a hidden file") << ".x.WAV"
                                       << "_x.WAV";
        QTest::newRow("a blank name leaves only the kind") << ".WAV"
                                                           << "_.WAV";
        QTest::newRow("dot-dot without a kind") << ".."
                                                << "_.";
        QTest::newRow("nothing at all") << ""
                                        << "_";
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(safeFileName(name), safe);
    }

    void sameNamesInOneFolder()
    {
        FolderNames names;
        QCOMPARE(names.claim(QStringLiteral("WELD1.WAV")), QStringLiteral("WELD1.WAV"));
        QCOMPARE(names.claim(QStringLiteral("WELD1.WAV")), QStringLiteral("WELD1 (2).WAV"));
        // Case does not make a name another on every file system.
        QCOMPARE(names.claim(QStringLiteral("weld1.wav")), QStringLiteral("weld1 (3).wav"));
        // A later file whose own name is a name already given out moves on.
        QCOMPARE(names.claim(QStringLiteral("WELD1 (2).WAV")), QStringLiteral("WELD1 (2) (2).WAV"));
        // Another kind is another file.
        QCOMPARE(names.claim(QStringLiteral("WELD1.SET")), QStringLiteral("WELD1.SET"));
        // A name with a place marker stays as it is.
        QCOMPARE(names.claim(QStringLiteral("%1.WAV")), QStringLiteral("%1.WAV"));
        QCOMPARE(names.claim(QStringLiteral("%1.WAV")), QStringLiteral("%1 (2).WAV"));
    }
};

QTEST_GUILESS_MAIN(TestFolderNames)
#include "TestFolderNames.moc"
