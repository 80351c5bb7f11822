// The settings file: defaults, exact comparisons, case-insensitive names,
// the Apply round trip, memo line breaks and a failed write.
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "config/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Every slot works on a settings file inside a private temporary directory, which lasts as long as
// the test object.
class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Replaces the whole settings file with the given bytes; if the open fails, QVERIFY marks the
    // test failed and returns without writing.
    void writeFile(const QByteArray& bytes)
    {
        QFile f(settingsFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private Q_SLOTS:
    void init()
    {
        // Resetting the directory before each slot undoes failedWriteRaisesWithPath, and removing
        // the file means no slot sees what an earlier one wrote.
        setProgramDir(m_dir.path());
        QFile::remove(settingsFilePath());
    }

    // With no file, each Setting reads its default and the derived checks follow: setPrint is on,
    // autoThick and the admin key are off, and the retry limit is 3.
    void defaultsWithoutFile()
    {
        QCOMPARE(Setting::AdminKey.read(), QStringLiteral("0"));
        QCOMPARE(Setting::SoftLanguage.read(), QStringLiteral("sys"));
        QCOMPARE(Setting::Company.read(), QStringLiteral("0"));
        QCOMPARE(Setting::ReTime.read(), QStringLiteral("3"));
        QCOMPARE(Setting::FilterDirector.read(), QStringLiteral("X"));
        QVERIFY(setPrintChecked());
        QVERIFY(!autoThickEnabled());
        QVERIFY(!adminKeyMatches());
        QCOMPARE(responseRetryLimit(), 3);
        // Reading never creates the file.
        QVERIFY(!QFile::exists(settingsFilePath()));
    }

    // Section and key names match regardless of letter case, while values come back exactly as
    // written, leading blanks included.
    void valuesFromFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("case of section and key") << QByteArray("[retime]\r\nRETIME=5\r\n") << "RETIME"
                                                 << "ReTime"
                                                 << "5";
        QTest::newRow("blank in names") << QByteArray("[CHECK SPEC]\ncheck spec=GB/T 11345\n") << "CHECK SPEC"
                                        << "check spec"
                                        << "GB/T 11345";
        QTest::newRow("value kept exactly") << QByteArray("[COMPANY]\nCompany= 100201\n") << "COMPANY"
                                            << "Company"
                                            << " 100201";
        // When a section name appears twice, differing only in case, the first one is used.
        QTest::newRow("first of two sections wins") << QByteArray("[A]\nk=1\n[a]\nk=2\n") << "A"
                                                    << "k"
                                                    << "1";
        QTest::newRow("key missing in section") << QByteArray("[RETIME]\nother=1\n") << "RETIME"
                                                << "ReTime"
                                                << "3";
        // Bytes that are not valid UTF-8 are decoded as GBK; the expected text is given directly.
        QTest::newRow("legacy GBK file") << QByteArray("[OPERATOR]\noperator=\xd5\xc5\xc8\xfd\n") << "OPERATOR"
                                         << "operator" << QStringLiteral("张三");
        // Values are cut to 2047 characters: 3000 are written and 2047 read back.
        QTest::newRow("value cut at 2047") << (QByteArray("[X]\nk=") + QByteArray(3000, 'a')) << "X"
                                           << "k" << QString(2047, QLatin1Char('a'));
        // The explicit length of 9 keeps the leading NUL and the bytes after it; content that
        // cannot be parsed reads as the fallback.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[\x01=\x02\n\x80", 9) << "RETIME"
                                        << "ReTime"
                                        << "3";
    }
    void valuesFromFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeFile(file);
        // Only the RETIME rows pass 3 as the default; the others pass an empty fallback, which
        // none of them expects back.
        const QString fallback = section == QLatin1String("RETIME") ? QStringLiteral("3") : QString();
        QCOMPARE(readSetting(section, key, fallback), expected);
    }

    // Comparisons are exact: autoThick needs lower-case true, setPrint needs True, and a trailing
    // blank defeats the admin key.
    void exactComparisons_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("autoThick");
        QTest::addColumn<bool>("setPrint");
        QTest::newRow("all set") << QByteArray("[ADMIN_KEY]\nadmin=61740253\n[AUTO_THICK]\nauto_thickness=true\n"
                                               "[SETPRINT]\nset print=True\n")
                                 << true << true << true;
        QTest::newRow("letter case matters") << QByteArray("[AUTO_THICK]\nauto_thickness=True\n"
                                                           "[SETPRINT]\nset print=true\n")
                                             << false << false << false;
        // setPrint is still true here only because the file has no SETPRINT section, and that
        // setting's default is checked.
        QTest::newRow("no trimming") << QByteArray("[ADMIN_KEY]\nadmin=61740253 \n") << false << false << true;
    }
    void exactComparisons()
    {
        QFETCH(QByteArray, file);
        writeFile(file);
        QTEST(adminKeyMatches(), "admin");
        QTEST(autoThickEnabled(), "autoThick");
        QTEST(setPrintChecked(), "setPrint");
    }

    // Only plain decimal digits, blanks around them allowed, are taken. A sign, a fraction, an
    // empty value or a number too large for the count falls back to 3.
    void retryLimit_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("limit");
        QTest::newRow("1") << QByteArray("1") << 1;
        QTest::newRow("5") << QByteArray("5") << 5;
        QTest::newRow("not a number") << QByteArray("three") << 3;
        // The count is raised at each time-out and compared with the value:
        // 0 gives up at the first time-out, as 1 does.
        QTest::newRow("zero gives up at once") << QByteArray("0") << 0;
        QTest::newRow("above 99 is honoured") << QByteArray("250") << 250;
        QTest::newRow("blanks around") << QByteArray(" 7 ") << 7;
        QTest::newRow("negative") << QByteArray("-2") << 3;
        QTest::newRow("sign") << QByteArray("+4") << 3;
        QTest::newRow("fraction") << QByteArray("2.5") << 3;
        QTest::newRow("too large for the count") << QByteArray("99999999999") << 3;
        QTest::newRow("empty") << QByteArray("") << 3;
    }
    // Each row writes a fresh file, so no row inherits another row's ReTime.
    void retryLimit()
    {
        QFETCH(QByteArray, value);
        writeFile("[RETIME]\nReTime=" + value + "\n");
        QTEST(responseRetryLimit(), "limit");
    }

    // ApplyReportHeader writes the eleven fields, the print flag and both memos. readReportHeader
    // must return the fields unchanged, including quotes, equals signs and percent signs.
    void applyRoundTrip()
    {
        writeFile("; written by hand\r\n[ADMIN_KEY]\r\nadmin=61740253\r\n");
        ReportHeaderSettings h;
        for (int i = 0; i < 11; ++i)
            h.fields[i] = QStringLiteral("字段 %1 'quoted' = 100%").arg(i);
        h.fields[3].clear(); // an empty field is written as an empty value
        h.printHeader = false;
        // The memo holds real line breaks and a literal backslash followed by n, and
        // decodeMemoValue must keep the two apart.
        h.result = QStringLiteral("第一行\n第二行 C:\\path\\n\n");
        // A CRLF in a memo comes back as a single LF, as the check below expects.
        h.notion = QStringLiteral("line1\r\nline2");
        ApplyReportHeader(h);

        const ReportHeaderSettings back = readReportHeader();
        for (int i = 0; i < 11; ++i)
            QCOMPARE(back.fields[i], h.fields[i]);
        QCOMPARE(back.printHeader, false);
        QCOMPARE(decodeMemoValue(Setting::Result.read()), h.result);
        QCOMPARE(decodeMemoValue(Setting::Notion.read()), QStringLiteral("line1\nline2"));
        // Hand-set lines survive, the file is UTF-8.
        QVERIFY(adminKeyMatches());
        QFile f(settingsFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("; written by hand"));
        QVERIFY(IsValidUtf8(bytes));
    }

    void failedWriteRaisesWithPath()
    {
        // Pointing the program directory at a directory that does not exist makes the write fail;
        // the error text must name the full settings path.
        setProgramDir(m_dir.path() + QStringLiteral("/missing-dir"));
        try {
            writeSetting(QStringLiteral("RESULT"), QStringLiteral("result"), QStringLiteral("x"));
            QFAIL("the write should fail");
        } catch (const SettingsWriteError& e) {
            QCOMPARE(e.text(), QStringLiteral("写 %1 失败").arg(settingsFilePath()));
        }
    }

    // A file beyond the size limit is not read: its settings read as their
    // defaults, and a write refuses instead of replacing the file.
    void fileBeyondTheSizeLimitIsNotRead()
    {
        QByteArray file("[COMPANY]\nCompany=1\n");
        // The padding is a comment line sized so that the total is exactly MaxSettingsFileSize:
        // the header, two bytes for "; ", then the rest in x.
        file += "; " + QByteArray(MaxSettingsFileSize - file.size() - 2, 'x');
        QCOMPARE(file.size(), MaxSettingsFileSize);
        writeFile(file);
        QCOMPARE(Setting::Company.read(), QStringLiteral("1")); // at the limit: read
        // One byte over the limit, the file is ignored and Company reads its default of 0.
        writeFile(file + "x");
        QCOMPARE(Setting::Company.read(), QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(SettingsWriteError, Setting::Company.write(QStringLiteral("2")));
        // The refused write leaves the oversized file as it was, still one byte over the limit.
        QCOMPARE(QFileInfo(settingsFilePath()).size(), MaxSettingsFileSize + 1);
    }

    // A 10 MiB value line must not hide the section after it, and the over-long ReTime reads as
    // its default of 3.
    void hugeLineIsReadQuickly()
    {
        writeFile(QByteArray("[RETIME]\nReTime=") + QByteArray(10 * 1024 * 1024, '7') + "\n[COMPANY]\nCompany=1\n");
        QCOMPARE(Setting::Company.read(), QStringLiteral("1"));
        QCOMPARE(responseRetryLimit(), 3);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "TestSettings.moc"
