// The command buttons after each command of the main window, in the order a
// user gives them: a recall or a clear while connected, a download that
// empties the cache and then fails, a clear after everything.
#include "config/CommandButtons.h"

#include <QtTest>

namespace {
using B = CommandButton;

// One command as the main window carries it out on the button state, with
// the data cache's file count beside it.
struct Session {
    CommandButtonState buttons;
    int cached = 0;

    void run(const QString& command)
    {
        if (command == QLatin1String("connect")) {
            buttons.saveAndDisableButtons();
            buttons.showConnectedState();
        } else if (command == QLatin1String("disconnect")) {
            buttons.saveAndDisableButtons();
            buttons.showDisconnectedState();
        } else if (command == QLatin1String("recall")) {
            buttons.ShowCachedFileCount(++cached);
            buttons.ShowFileRecalled();
        } else if (command == QLatin1String("clear")) {
            cached = 0;
            buttons.ShowCacheCleared();
        } else if (command == QLatin1String("download")) {
            // The cache is emptied before the files arrive, two files come.
            buttons.saveAndDisableButtons();
            buttons.ShowCachedFileCount(cached = 0);
            buttons.ShowCachedFileCount(cached = 2);
            buttons.ShowFilesArrived();
        } else if (command == QLatin1String("failed download")) {
            buttons.saveAndDisableButtons();
            buttons.ShowCachedFileCount(cached = 0);
            buttons.restoreButtons();
        } else {
            QFAIL(qPrintable(command));
        }
    }
    QString states() const
    {
        // One letter per button in the remembered order, upper case when
        // enabled: Save, Recall, Print, Clear, coNnect, sTop, Download,
        // screen Image, Upgrade, Options, reMote.
        const char letters[] = "srpcntdiuom";
        QString out;
        for (int i = 0; i < CommandButtonCount; ++i) {
            const QChar c = QLatin1Char(letters[i]);
            out += buttons.enabled(static_cast<B>(i)) ? c.toUpper() : c;
        }
        return out;
    }
};
} // namespace

class TestCommandButtons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void afterEachCommand_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("states"); // after each command
        QTest::newRow("recall, clear") << QStringList{ "recall", "clear" }
                                       << QStringList{ "SRPCNTdiuOm", "sRpcNTdiuOm" };
        QTest::newRow("recall while connected keeps options closed") << QStringList{ "connect", "recall",
            "disconnect" } << QStringList{ "sRpcNTDIUoM", "SRPCNTDIUoM", "SRPCNTdiuOm" };
        QTest::newRow("clear while connected keeps options closed") << QStringList{ "connect", "download", "clear",
            "disconnect" } << QStringList{ "sRpcNTDIUoM", "SRPCNTDIUoM", "sRpcNTDIUoM", "sRpcNTdiuOm" };
        QTest::newRow("download that emptied the cache and failed") << QStringList{ "recall", "connect",
            "failed download" } << QStringList{ "SRPCNTdiuOm", "SRPCNTDIUoM", "sRpcNTDIUoM" };
        QTest::newRow("clear with nothing left, then recall")
            << QStringList{ "clear", "recall" } << QStringList{ "sRpcNTdiuOm", "SRPCNTdiuOm" };
    }
    void afterEachCommand()
    {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, states);
        Session s;
        QCOMPARE(s.states(), QStringLiteral("sRpcNTdiuOm")); // at creation
        for (int i = 0; i < commands.size(); ++i) {
            s.run(commands[i]);
            QCOMPARE(s.states() + QLatin1Char(' ') + commands[i], states[i] + QLatin1Char(' ') + commands[i]);
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandButtons)
#include "TestCommandButtons.moc"
