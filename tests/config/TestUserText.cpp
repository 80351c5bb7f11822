// Words carried as ids: a numbered message, a program text with its values
// and texts joined from both read in the language loaded when shown, and the
// ids stay readable for the code that records rather than shows them.
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/UserText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestUserText : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    void load(const QString& language)
    {
        const QString file = language + QStringLiteral(".lgg");
        QFile::remove(m_dir.filePath(file));
        QVERIFY(QFile::copy(
            qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/") + file, m_dir.filePath(file)));
        loadMessages(language);
    }

private Q_SLOTS:
    void initTestCase() { setProgramDir(m_dir.path()); }

    void renderedInTheLanguageShown()
    {
        load(QStringLiteral("eng"));
        // Built once, before the language changes.
        const UserText question = UserText(Msg::UnsavedFilesHead) + UserText::value(3) + Msg::UnsavedFilesTail;
        const UserText tooLong = UserText::program("TextTooLong").arg(Msg::WorkpieceNumberTitle).arg(20);
        for (const char* language : { "eng", "chs" }) {
            load(QString::fromLatin1(language));
            QCOMPARE(question.toString(),
                MessageTable(Msg::UnsavedFilesHead) + QStringLiteral("3") + MessageTable(Msg::UnsavedFilesTail));
            QCOMPARE(
                tooLong.toString(), programText("TextTooLong").arg(MessageTable(Msg::WorkpieceNumberTitle)).arg(20));
        }
    }

    void aPlaceUsedTwiceTakesTheSameValue()
    {
        load(QStringLiteral("eng"));
        const QString hint = UserText::program("SerialPermissionHint")
                                 .arg(QStringLiteral("/dev/ttyUSB0"))
                                 .arg(QStringLiteral("dialout"))
                                 .toString();
        QCOMPARE(hint.count(QStringLiteral("dialout")), 2);
        QVERIFY(!hint.contains(QStringLiteral("%2")));
    }

    void idsStayReadable()
    {
        QCOMPARE(UserText(Msg::TransferComplete).message(), std::optional<Msg>(Msg::TransferComplete));
        QCOMPARE(
            UserText::numbered(messageNumber(Msg::TransferFailed)).message(), std::optional<Msg>(Msg::TransferFailed));
        // Joined or filled, it is no longer one message.
        QVERIFY(!(UserText(Msg::TransferComplete) + UserText::value(1)).message());
        QCOMPARE(UserText::program("PortLost").arg(QStringLiteral("x")).programName(), QStringLiteral("PortLost"));
        QVERIFY(UserText::program("PortLost").message() == std::nullopt);
        QVERIFY(UserText().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUserText)
#include "TestUserText.moc"
