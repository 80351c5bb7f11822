// The language files that ship beside the program: every message has a text,
// the file is UTF-8, and the messages that are joined with a number or a name
// leave a gap at the joint.
#include "config/IniDocument.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/TextCodec.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>
#include <vector>

using Numbers = QList<int>;

class TestShippedLanguages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shippedFile_data()
    {
        QTest::addColumn<QString>("language");
        // Messages followed by a number or a name (close count, identifier, value labels)...
        QTest::addColumn<Numbers>("gapAfter");
        // ...and messages that follow one (port name + 4, count + 50, count + 52).
        QTest::addColumn<Numbers>("gapBefore");
        Numbers valueLabels;
        for (int n = 13; n <= 27; ++n)
            if (n != 15 && n != 22) // 15 and 22 are headings shown alone
                valueLabels << n;
        // English needs a blank; Chinese is read apart after a full-width colon or a blank.
        QTest::newRow("eng") << "eng" << (Numbers{ 5, 10, 11, 49, 70 } + valueLabels) << Numbers{ 4, 50, 52 };
        QTest::newRow("chs") << "chs" << (Numbers{ 5, 49, 70 } + valueLabels) << Numbers{ 4, 50, 52 };
    }

    void shippedFile()
    {
        QFETCH(QString, language);
        QFETCH(Numbers, gapAfter);
        QFETCH(Numbers, gapBefore);
        const QString dir = qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/");
        QFile f(dir + language + QStringLiteral(".lgg"));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QByteArray bytes = f.readAll();
        QVERIFY(IsValidUtf8(bytes));
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));

        // Exactly the 300 keys, each once: a duplicate would hide its second text,
        // a misspelt key would leave its message undefined.
        const QStringList keys = IniDocument(QString::fromUtf8(bytes)).keys(QStringLiteral("Translations_Pub"));
        const QRegularExpression keyForm(QStringLiteral("^MessageGroup\\[(\\d+)\\]$"));
        QSet<int> numbers;
        for (const QString& k : keys) {
            const QRegularExpressionMatch m = keyForm.match(k);
            QVERIFY2(m.hasMatch(), qPrintable(k));
            numbers.insert(m.captured(1).toInt());
        }
        QCOMPARE(keys.size(), MessageCount);
        QCOMPARE(numbers.size(), MessageCount);

        setProgramDir(dir);
        loadMessages(language);
        for (int n = 0; n < MessageCount; ++n) {
            QVERIFY2(MessageTable(n) != QLatin1String(MessageNotDefined), qPrintable(QString::number(n)));
            QVERIFY2(!MessageTable(n).trimmed().isEmpty(), qPrintable(QString::number(n)));
        }
        const auto apart = [](QChar c) { return c.isSpace() || c == QChar(0xFF1A); };
        for (int n : gapAfter)
            QVERIFY2(apart(MessageTable(n).back()), qPrintable(QString::number(n)));
        for (int n : gapBefore)
            QVERIFY2(MessageTable(n).front().isSpace(), qPrintable(QString::number(n)));

        // Message 48 is the date format of the spreadsheet report.
        const QString stamp = QDateTime(QDate(2012, 3, 7), QTime(14, 5, 9)).toString(MessageTable(48));
        QVERIFY2(stamp.contains(QLatin1String("2012")) && stamp.contains(QLatin1String("14")), qPrintable(stamp));
        // The analysis stores the crawler direction by its name and compares names.
        QCOMPARE(
            (QSet<QString>{ MessageTable(163), MessageTable(164), MessageTable(165), MessageTable(166) }).size(), 4);
    }

    // The program's own texts exist in both languages, with the same places
    // for the values joined into them.
    void ownTextsInBothLanguages()
    {
        const QString dir = qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/");
        QHash<QString, IniDocument*> docs;
        std::vector<std::unique_ptr<IniDocument>> keep;
        for (const char* language : { "eng", "chs" }) {
            QFile f(dir + QLatin1String(language) + QStringLiteral(".lgg"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            keep.push_back(std::make_unique<IniDocument>(QString::fromUtf8(f.readAll())));
            docs.insert(QLatin1String(language), keep.back().get());
        }
        const QString section = QString::fromLatin1(ProgramTextSection);
        QStringList eng = docs[QStringLiteral("eng")]->keys(section);
        QStringList chs = docs[QStringLiteral("chs")]->keys(section);
        eng.sort(Qt::CaseInsensitive);
        chs.sort(Qt::CaseInsensitive);
        QCOMPARE(chs, eng);
        const QRegularExpression place(QStringLiteral("%\\d"));
        for (const QString& key : eng) {
            QStringList places[2];
            int i = 0;
            for (const char* language : { "eng", "chs" }) {
                const QString value = docs[QLatin1String(language)]->value(section, key, QString());
                QVERIFY2(!value.trimmed().isEmpty(), qPrintable(key));
                for (const QRegularExpressionMatch& m : place.globalMatch(value))
                    places[i] << m.captured();
                places[i].sort();
                ++i;
            }
            QVERIFY2(places[0] == places[1], qPrintable(key));
        }
    }
};

QTEST_GUILESS_MAIN(TestShippedLanguages)
#include "TestShippedLanguages.moc"
