// The command buttons of the real main window after the user clicks its
// commands, the dialogs they open answered as a user answers them: the
// button rules alone cannot show a command that forgets to update them.
#include "app/MainWindow.h"
#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "data/DemoSet.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {
using B = CommandButton;

// One letter per button in the remembered order, upper case when enabled:
// Save, Recall, Print, Clear, coNnect, sTop, Download, screen Image,
// Upgrade, Options, reMote.
QString States(MainWindow& w)
{
    const char letters[] = "srpcntdiuom";
    QString out;
    for (int i = 0; i < CommandButtonCount; ++i) {
        const QChar c = QLatin1Char(letters[i]);
        out += w.commandButton(static_cast<B>(i))->isEnabled() ? c.toUpper() : c;
    }
    return out;
}

// Answers the modal dialog that the next click opens, once its own event
// loop runs with the dialog shown. The watcher returned stops when it answered.
QPointer<QTimer> AnswerNextDialog(std::function<void(QDialog&)> answer)
{
    auto* watch = new QTimer;
    watch->setInterval(0);
    QObject::connect(watch, &QTimer::timeout, [watch, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watch->stop();
        answer(*dialog);
    });
    watch->start();
    return watch;
}

void clickChildButton(QDialog& dialog, const char* name)
{
    auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
    if (!button) {
        dialog.reject();
        QFAIL(name);
    }
    button->click();
}

} // namespace

class TestCommandClicks : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        setProgramDir(m_dir.path());
        QFile::copy(QString::fromLocal8Bit(qgetenv("TAVRINE_SOURCE_DIR")) + QStringLiteral("/resources/eng.lgg"),
            programDir() + QStringLiteral("eng.lgg"));
        QFile settings(programDir() + QStringLiteral("Tavrine.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=eng\n");
    }

    // Each step is a button clicked on the window (its dialog answered) or,
    // for the link's state, the call the link makes on the window.
    void afterEachCommand_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("states"); // after each command
        QTest::newRow("recall, clear") << QStringList{ "recall", "clear" }
                                       << QStringList{ "SRPCNTdiuOm", "sRpcNTdiuOm" };
        QTest::newRow("recall cancelled changes nothing")
            << QStringList{ "recall cancelled" } << QStringList{ "sRpcNTdiuOm" };
        QTest::newRow("clear refused keeps the file")
            << QStringList{ "recall", "clear refused" } << QStringList{ "SRPCNTdiuOm", "SRPCNTdiuOm" };
        QTest::newRow("saving a recalled file again keeps the buttons")
            << QStringList{ "recall", "save again" } << QStringList{ "SRPCNTdiuOm", "SRPCNTdiuOm" };
        QTest::newRow("recall while connected keeps options closed") << QStringList{ "connected", "recall", "clear",
            "disconnected" } << QStringList{ "sRpcNTDIUoM", "SRPCNTDIUoM", "sRpcNTDIUoM", "sRpcNTdiuOm" };
    }
    void afterEachCommand()
    {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, states);
        SilentInteraction ask;
        MeasurementDatabase data;
        QVERIFY(data.open(programDir() + QStringLiteral("clicks-%1.mdb").arg(QTest::currentDataTag())));
        {
            // One stored file to recall.
            DataCache filler;
            const DemoFile f = demonstrationSet().first();
            filler.appendReceivedFile(f.bytes, f.name, f.explain, f.instrumentId);
            QCOMPARE(filler.saveCurrentRecord(data, {}), SaveResult::Saved);
        }
        MainWindow w;
        w.setInteraction(&ask);
        DataCache cache;
        w.attachDatabase(&data, &cache);
        QCOMPARE(States(w), QStringLiteral("sRpcNTdiuOm")); // at creation

        for (int i = 0; i < commands.size(); ++i) {
            const QString& command = commands[i];
            QPointer<QTimer> answer;
            if (command == QLatin1String("recall")) {
                answer = AnswerNextDialog([](QDialog& d) { clickChildButton(d, "btnRecall"); });
                w.commandButton(B::Recall)->click();
            } else if (command == QLatin1String("recall cancelled")) {
                answer = AnswerNextDialog([](QDialog& d) { clickChildButton(d, "btnExit"); });
                w.commandButton(B::Recall)->click();
            } else if (command == QLatin1String("clear") || command == QLatin1String("clear refused")) {
                ask.answerYes = command == QLatin1String("clear");
                ask.texts.clear();
                const int before = cache.count();
                w.commandButton(B::Clear)->click();
                QCOMPARE(ask.texts, QStringList{ MessageTable(Msg::ClearCacheQuestion) });
                QCOMPARE(cache.count(), ask.answerYes ? 0 : before);
            } else if (command == QLatin1String("save again")) {
                // The file is in the database already: no save dialog opens,
                // and the user is told so.
                ask.texts.clear();
                w.commandButton(B::Save)->click();
                QCOMPARE(ask.texts, QStringList{ programText("RecordAlreadyStored") });
            } else if (command == QLatin1String("connected")) {
                w.saveAndDisableButtons();
                w.showConnectedState(QStringLiteral("U02012345678"));
            } else if (command == QLatin1String("disconnected")) {
                w.saveAndDisableButtons();
                w.showDisconnectedState();
            } else {
                QFAIL(qPrintable(command));
            }
            QVERIFY(!QApplication::activeModalWidget());
            const bool unanswered = answer && answer->isActive();
            delete answer;
            QVERIFY2(!unanswered, qPrintable(command + QStringLiteral(": no dialog opened")));
            QCOMPARE(States(w) + QLatin1Char(' ') + command, states[i] + QLatin1Char(' ') + command);
        }
        w.attachDatabase(nullptr, nullptr);
        w.setInteraction(nullptr);
    }
};

QTEST_MAIN(TestCommandClicks)
#include "TestCommandClicks.moc"
