// Choosing the language, the message table and the brand rows.
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// All cases share one temporary directory, which init makes the program directory, so each case
// reads only the files it writes itself.
class TestLanguage : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The Truncate flag makes a shorter file wholly replace a longer one from an earlier case. A
    // failed open ends only this helper, not the calling case, though the failure is still
    // recorded.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(programDir() + name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private Q_SLOTS:
    void init()
    {
        setProgramDir(m_dir.path());
        // Removing these before each case means a row with no settings never sees a Tavrine.ini
        // written by an earlier row.
        for (const char* n : { "Tavrine.ini", "eng.lgg", "chs.lgg", "xx.lgg" })
            QFile::remove(programDir() + QLatin1String(n));
    }

    // An empty settings value means no Tavrine.ini is written. The system id then decides the
    // language. The column is what languageColumnFor gives for the chosen name.
    void languageChoice_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("systemId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("column");
        QTest::newRow("system PRC") << QByteArray() << 2052 << "chs" << 0;
        QTest::newRow("system Taiwan") << QByteArray() << 1028 << "chs_taiwan" << 1;
        QTest::newRow("system Japanese") << QByteArray() << 1041 << "jap" << 1;
        QTest::newRow("system US English") << QByteArray() << 1033 << "eng" << 1;
        QTest::newRow("system German") << QByteArray() << 1031 << "eng" << 1;
        // softLanguage=self with no SYS_LANGUAGE section gives eng even with the system id 2052.
        // The last row shows the value is compared case-sensitively: "SELF" falls back to the
        // system choice, chs.
        QTest::newRow("self without SYS_LANGUAGE")
            << QByteArray("[SOFT_LANGUAGE]\nsoftLanguage=self\n") << 2052 << "eng" << 1;
        QTest::newRow("self with another file")
            << QByteArray("[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=rus\n") << 1033 << "rus"
            << 0;
        QTest::newRow("SELF is not self") << QByteArray("[SOFT_LANGUAGE]\nsoftLanguage=SELF\n") << 2052 << "chs" << 0;
    }
    void languageChoice()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, systemId);
        if (!settings.isEmpty())
            write(QStringLiteral("Tavrine.ini"), settings);
        const QString name = chooseLanguageName(systemId);
        QTEST(name, "name");
        QTEST(languageColumnFor(name), "column");
    }

    // Only the Translations_Pub section is read, and section and key names match regardless of
    // case, so "messagegroup[0]" counts. Indices 0 to 299 are kept. Index 300, index -1 and the
    // unset index 1 all give MessageNotDefined.
    void messageTable()
    {
        QByteArray file = "[Translations_FormMain]\nMessageGroup[0]=wrong section\n"
                          "[translations_pub]\nmessagegroup[0]=First record\nMessageGroup[6]=Not connected\n"
                          "MessageGroup[299]=Last\nMessageGroup[300]=Never read\n";
        write(QStringLiteral("eng.lgg"), file);
        loadMessages(QStringLiteral("eng"));
        QCOMPARE(MessageTable(0), QStringLiteral("First record"));
        QCOMPARE(MessageTable(6), QStringLiteral("Not connected"));
        QCOMPARE(MessageTable(299), QStringLiteral("Last"));
        QCOMPARE(MessageTable(1), QString::fromLatin1(MessageNotDefined));
        QCOMPARE(MessageTable(300), QString::fromLatin1(MessageNotDefined));
        QCOMPARE(MessageTable(-1), QString::fromLatin1(MessageNotDefined));
    }

    void missingFileGivesUndefinedMessages()
    {
        write(QStringLiteral("eng.lgg"), "[Translations_Pub]\nMessageGroup[0]=x\n");
        loadMessages(QStringLiteral("eng"));
        // Loading xx after eng must empty the table: entry 0 from eng is gone. A LanguageFile for
        // a missing file returns the default passed as the last argument.
        loadMessages(QStringLiteral("xx")); // a language without a file: nothing left from before
        QCOMPARE(MessageTable(0), QString::fromLatin1(MessageNotDefined));
        const LanguageFile lf(QStringLiteral("xx"));
        QVERIFY(!lf.exists());
        QCOMPARE(lf.translation(QStringLiteral("FormMain"), QStringLiteral("btnSave"), QStringLiteral("Caption"),
                     QStringLiteral("存入")),
            QStringLiteral("存入"));
    }

    void legacyGbkFile()
    {
        // "连接" in GBK: an older language file in the Chinese code page.
        write(QStringLiteral("chs.lgg"),
            "[Translations_Pub]\r\nMessageGroup[4]=\xc1\xac\xbd\xd3\r\n[Translations_FormMain]\r\n"
            "btnConnect.Caption=\xc1\xac\xbd\xd3\r\n");
        // The file uses CRLF line endings. Both the message table and LanguageFile must decode the
        // bytes to the same text.
        loadMessages(QStringLiteral("chs"));
        QCOMPARE(MessageTable(4), QStringLiteral("连接"));
        const LanguageFile lf(QStringLiteral("chs"));
        // The control and property names are given in another case than in the file, so the lookup
        // matches regardless of case.
        QCOMPARE(lf.translation(
                     QStringLiteral("FormMain"), QStringLiteral("BTNCONNECT"), QStringLiteral("caption"), QString()),
            QStringLiteral("连接"));
    }

    void garbageFileNeverCrashes()
    {
        // The 200000 bytes come from a fixed formula, so every run loads the same content. The
        // case passes if loading returns and entry 10 stays undefined.
        QByteArray garbage(200000, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = static_cast<char>((i * 7919) & 0xFF);
        write(QStringLiteral("eng.lgg"), garbage);
        loadMessages(QStringLiteral("eng"));
        QCOMPARE(MessageTable(10), QString::fromLatin1(MessageNotDefined));
    }

    void brandRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("row");
        // A code maps back to its row only when it matches exactly: a leading or trailing blank,
        // "0" or an empty code all give row 0.
        QTest::newRow("default") << "0" << 0;
        QTest::newRow("row 1") << brandTableRow(1).code << 1;
        QTest::newRow("row 9") << brandTableRow(9).code << 9;
        QTest::newRow("row 14") << brandTableRow(14).code << 14;
        QTest::newRow("leading blank") << (QLatin1Char(' ') + brandTableRow(9).code) << 0;
        QTest::newRow("trailing blank") << (brandTableRow(9).code + QLatin1Char(' ')) << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void brandRows()
    {
        QFETCH(QString, code);
        QTEST(brandRowForCode(code), "row");
    }

    void brandCodesAreDistinctDigitStrings()
    {
        QSet<QString> codes;
        // Row 0 is skipped; the test expects only rows 1 to BrandRowCount-1 to carry a 6- to
        // 14-digit code. The set holding BrandRowCount-1 entries proves that no two codes repeat.
        for (int r = 1; r < BrandRowCount; ++r) {
            const QString c = brandTableRow(r).code;
            QVERIFY(c.size() >= 6 && c.size() <= 14);
            for (QChar ch : c)
                QVERIFY(ch.isDigit());
            codes.insert(c);
        }
        QCOMPARE(codes.size(), BrandRowCount - 1);
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "TestLanguage.moc"
