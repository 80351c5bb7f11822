/*
 * Test helpers for the link tests. The shell, user, download and exchange classes implement the
 * interfaces the link calls out through: each call is appended to public lists, and each answer
 * comes from public fields a test sets before driving the link. LinkEvents does the reverse,
 * listening to the signals of an InstrumentLink's connection, download and protocol objects and
 * keeping what they emit. A test wires the link to these objects, advances it, and then compares
 * the recorded lists. The free functions install a shipped language file and convert between
 * spaced hex text and bytes, so frames can be written and compared as readable text.
 */
#pragma once
// Stand-ins for the main window and the user, shared by the link tests.
#include "config/CommandButtons.h"
#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "link/ConnectionPrompts.h"
#include "link/DownloadPrompts.h"
#include "link/Exchange.h"
#include "link/InstrumentLink.h"
#include "link/LinkOutcome.h"
#include "link/Transport.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

#include <functional>

// Makes the shipped language file `language` ("eng", "chs") the program's:
// copied into the program directory `dir` and loaded.
inline void useShippedLanguage(const QString& dir, const QString& language)
{
    const QString file = language + QStringLiteral(".lgg");
    // Any earlier copy is removed first because QFile::copy does not overwrite an existing file,
    // so without this step a file left by an earlier test would be loaded instead.
    QFile::remove(dir + QLatin1Char('/') + file);
    // The shipped file is looked up under resources/ in the directory named by the
    // TAVRINE_SOURCE_DIR environment variable, which the test run must set.
    QFile::copy(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/") + file,
        dir + QLatin1Char('/') + file);
    // This runs only after the copy, so the file already lies in `dir`; callers set the program
    // directory to `dir` beforehand, as TestConnection::init does.
    loadMessages(language);
}

inline QByteArray hex(const char* text)
{
    // Spaces are removed before conversion so frames can be written in byte groups; for example
    // "80 88" gives the two bytes 0x80 and 0x88.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray spaced(const QByteArray& bytes)
{
    // This is the reverse of hex, with upper-case pairs joined by single spaces (bytes 0x4a 0xdd
    // give "4A DD"), so QCOMPARE failures print frames in the form the tests write them.
    return bytes.toHex(' ').toUpper();
}

// The main window as the link sees it: every call is recorded and applied
// to the real button rules, so a test can ask what the user would see.
class RecordingShell : public MainWindowShell {
public:
    // Each override first appends its name to calls and then forwards to the real
    // CommandButtonState, so a test can check both the order of calls and the resulting buttons.
    void saveAndDisableButtons() override
    {
        calls << QStringLiteral("saveAndDisableButtons");
        buttons.saveAndDisableButtons();
    }
    void restoreButtons() override
    {
        calls << QStringLiteral("restoreButtons");
        buttons.restoreButtons();
    }
    void showConnectedState(const QString& instrumentId) override
    {
        // The identifier follows after one space, which tests match as "showConnectedState " + id.
        calls << QStringLiteral("showConnectedState ") + instrumentId;
        buttons.showConnectedState();
        // The flag comes from the onlineThresholds of the model that lookupModel finds for the
        // identifier; TestConnection expects true for two LQA900 identifiers and false for their
        // neighbour.
        thresholdMenuVisible = lookupModel(instrumentId).onlineThresholds;
    }
    void showDisconnectedState() override
    {
        calls << QStringLiteral("showDisconnectedState");
        buttons.showDisconnectedState();
    }

    // Tests query this for connectInFront, enabled and connectedLamp.
    CommandButtonState buttons;
    QStringList calls;
    // Only showConnectedState writes this flag; showDisconnectedState leaves the last value in
    // place.
    bool thresholdMenuVisible = false;
};

// What the link reported: the outcome of every connect and download, each
// page reply as "page/total", each resend's count, each lost connection's
// reason.
class LinkEvents {
public:
    explicit LinkEvents(InstrumentLink& link)
    {
        // The connections have no context object, so they last as long as the link's objects; this
        // LinkEvents must stay alive for as long as those objects can still emit.
        QObject::connect(&link.connection(), &Connection::connectFinished,
            [this](const ConnectResult& result) { connects << result; });
        QObject::connect(&link.connection(), &Connection::connectionLost,
            [this](const QString&, const QString& reason) { lost << reason; });
        QObject::connect(
            &link.download(), &Download::finished, [this](const DownloadResult& result) { downloads << result; });
        QObject::connect(&link.download(), &Download::progressed,
            [this](const TransferProgress& p) { progress << QStringLiteral("%1/%2").arg(p.page).arg(p.pageTotal); });
        // TestConnection sees {1, 2} here when an unanswered request is sent three times before
        // the link gives up.
        QObject::connect(&link.protocol(), &LinkProtocol::retrying, [this](int attempt) { retries << attempt; });
    }
    QList<ConnectOutcome> connectOutcomes() const
    {
        // Keeps only the outcome of each result, in emission order, so it compares directly with a
        // QList literal.
        QList<ConnectOutcome> out;
        for (const ConnectResult& r : connects)
            out << r.outcome;
        return out;
    }
    QList<DownloadOutcome> downloadOutcomes() const
    {
        QList<DownloadOutcome> out;
        for (const DownloadResult& r : downloads)
            out << r.outcome;
        return out;
    }
    void clear()
    {
        // Empties the records so a test can look only at later events; the signal connections stay
        // in place.
        connects.clear();
        downloads.clear();
        progress.clear();
        retries.clear();
        lost.clear();
    }

    QList<ConnectResult> connects;
    QList<DownloadResult> downloads;
    QStringList progress;
    QList<int> retries;
    QStringList lost;
};

// The user: a message box records its messages; the port dialog opens the
// port named in `port` unless told to cancel.
class ScriptedUser : public Interaction, public ConnectionPrompts {
public:
    void showMessage(const UserText& text, Msg captionMsg, MessageIcon icon) override
    {
        // A text with a Msg key goes to messages and any other text goes to texts as a string, so
        // each call adds to exactly one of those two lists but always to captions and icons.
        if (const auto m = text.message())
            messages << *m;
        else
            texts << text.toString();
        captions << captionMsg;
        icons << icon;
    }
    bool askYesNo(const UserText& question, Msg) override
    {
        texts << question.toString();
        // takeFirst uses up the answer, so each scripted answer serves exactly one question; the
        // question itself is recorded in texts.
        return yesNoAnswers.isEmpty() || yesNoAnswers.takeFirst();
    }
    void showError(const QString& text) override { texts << text; }

    bool choosePort(Transport& comm) override
    {
        // The dialog is counted even when it is cancelled.
        ++portDialogs;
        // Cancelling leaves the port untouched, which is why a cancelled connect writes no frame.
        if (cancelPortDialog)
            return false;
        // The port is closed before renaming, so a second connect reopens under the scripted name;
        // the result is whatever openPort reports.
        comm.closePort();
        comm.setPortName(port);
        return comm.openPort();
    }
    void showConnectWindow() override
    {
        connectWindowShown = true;
        // connectWindowOpenings counts every showing, while connectWindowShown only reflects the
        // current state.
        ++connectWindowOpenings;
    }
    void closeConnectWindow() override { connectWindowShown = false; }

    QList<Msg> messages;
    QList<Msg> captions;
    QList<MessageIcon> icons;
    QStringList texts;
    // The answers to the questions to come, in order; yes once they run out.
    QList<bool> yesNoAnswers;
    // TestConnection checks that each ConnectResult reports this name as its port.
    QString port = QStringLiteral("/dev/ttyUSB0");
    bool cancelPortDialog = false;
    int portDialogs = 0;
    bool connectWindowShown = false;
    int connectWindowOpenings = 0;
};

// An exchange that keeps what happened to it.
class RecordingExchange : public Exchange {
public:
    void replied(const QByteArray& reply) override { replies << reply; }
    void gaveUp() override { ++giveUps; }
    int minimumReplyLength() const override { return minimumLength; }
    // With answers unset, every reply counts as answering the request; a test sets answers to
    // refuse some replies.
    bool answersRequest(const QByteArray& reply) const override { return !answers || answers(reply); }

    QList<QByteArray> replies;
    int giveUps = 0;
    int minimumLength = 0;
    std::function<bool(const QByteArray&)> answers;
};

// The user and the data cache of a download: answers the Note window and
// the file list as scripted, and keeps every file that arrives.
class ScriptedDownload : public DownloadPrompts, public DownloadSink, public DescriptionPrompts {
public:
    struct Arrived {
        QString name;
        QString explain;
        QByteArray bytes;
        QString instrumentId;
    };

    bool confirmClearCache(int cachedFiles) override
    {
        notes << cachedFiles;
        // Records the file count the Note asked about; continueAfterNote alone decides the answer.
        return continueAfterNote;
    }
    bool chooseFiles(const QList<FileListItem>& items, CommFileGroup& group) override
    {
        // Every offered list is recorded, even when nothing is chosen.
        lists << items;
        QList<FileListItem> chosen;
        for (const FileListItem& item : items)
            if (choose && choose(item))
                chosen << item;
        // With nothing chosen, group keeps its old content and false is returned.
        if (chosen.isEmpty())
            return false;
        group.clear();
        for (const FileListItem& item : chosen)
            group.add(item.position, item.label, chosen.size() == 1 ? QStringLiteral("note") : item.label);
        return true;
    }
    void showProgress(int maximum) override
    {
        progressShown = true;
        progressMaxima << maximum;
        // progressValue starts again at 0 with each showing, while every maximum is kept in
        // progressMaxima.
        progressValue = 0;
    }
    void stepProgress() override { ++progressValue; }
    void closeProgress() override { progressShown = false; }

    QString askDescription(const QString& label) override
    {
        // asked records the order of the prompts; every prompt gets the same scripted answer.
        asked << QStringLiteral("description ") + label;
        return description;
    }
    QString askWorkpiece() override
    {
        asked << QStringLiteral("workpiece");
        return workpiece;
    }

    int cachedFileCount() const override { return cached; }
    void clearCache() override
    {
        ++clears;
        // Clearing zeroes the count that cachedFileCount reports and counts the clear.
        cached = 0;
    }
    bool fileArrived(
        const QString& name, const QString& explain, const QByteArray& bytes, const QString& instrumentId) override
    {
        files << Arrived{ name, explain, bytes, instrumentId };
        // Each arrival is accepted and counted into cached, so files from one download are still
        // counted by the next download until clearCache runs.
        ++cached;
        return true;
    }
    void showFilesArrived() override { ++filesArrivedStates; }

    QStringList fileNames() const
    {
        QStringList names;
        for (const Arrived& a : files)
            names << a.name;
        return names;
    }

    // By default every offered item is chosen.
    std::function<bool(const FileListItem&)> choose = [](const FileListItem&) { return true; };
    bool continueAfterNote = true;
    QString description = QStringLiteral("note");
    QString workpiece = QStringLiteral("7");
    QList<int> notes;
    QList<QList<FileListItem>> lists;
    QList<Arrived> files;
    QStringList asked;
    QList<int> progressMaxima;
    int progressValue = 0;
    bool progressShown = false;
    int cached = 0;
    int clears = 0;
    int filesArrivedStates = 0;
};
