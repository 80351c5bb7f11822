#pragma once
#include "link/CommFileGroup.h"
#include "link/Directory.h"
#include "link/LinkOutcome.h"
#include "link/PagedRead.h"

#include <QObject>

#include <memory>

class Clock;
class ClockTimer;
class DownloadPrompts;
class DownloadSink;
class LinkProtocol;
class MainWindowShell;
struct LinkSession;

enum class DownloadState {
    Idle,
    ReadingDirectory, // the directory's pages, no progress window
    ChoosingFiles,    // the file list is up
    ReadingFile,      // a chosen file's pages, with the progress window
};

// Downloading stored files ("下载"). The directory is read as the file
// numbered FileSlotCount, once per connection; the user chooses files from
// the list made of it; each chosen file is read page by page and handed,
// complete, to the sink, which adds it to the data cache and shows it. A file
// that fails half-way never reaches the sink; the files before it stay.
//
// The data cache is emptied only when the chosen files are about to be read:
// a download given up at the Note window or the file list leaves the cache
// and its unsaved files as they were. The user may cancel while files are
// read; the files that arrived whole stay, the one under way is dropped.
//
// Every download that the button starts ends with one `finished` and its
// outcome; each page reply on the way is reported with `progressed`.
class Download : public QObject, private PagedRead::Listener {
    Q_OBJECT
public:
    Download(LinkProtocol& link, Clock& clock, LinkSession& session, MainWindowShell& shell, QObject* parent = nullptr);
    ~Download() override;

    void setPrompts(DownloadPrompts* prompts) { m_prompts = prompts; }
    void setSink(DownloadSink* sink) { m_sink = sink; }

    DownloadState state() const { return m_state; }
    const CommFileGroup& group() const { return m_group; }
    const QList<FileListItem>& fileList() const { return m_items; }
    const PagedRead& pagedRead() const { return m_read; }

public Q_SLOTS:
    void startDownload();
    // The user cancelled the transfer (progress window): the read under way
    // stops and nothing of it is kept.
    void cancel();
    // The port has gone away: the download ends without a word of its own
    // (the connection tells the user).
    void portLost();

Q_SIGNALS:
    void stateChanged(DownloadState state);
    // A page of the directory or of a chosen file has answered.
    void progressed(const TransferProgress& progress);
    // The download has ended (the state is Idle again).
    void finished(const DownloadResult& result);

private:
    void showFileList();
    void readFile(int index);
    void fileComplete(const QByteArray& file);
    void end();
    // `duringRead`: the download ended while a file (or the directory) was
    // read, and the result says which and where.
    void finish(DownloadOutcome outcome, bool duringRead = true);
    void stopReading();
    void restoreButtonsAfterStop();
    void enter(DownloadState state);

    void pageReplied(int page, int pageTotal) override;
    void readStarted(int pageTotal) override;
    void pageArrived() override;
    void readComplete(const QByteArray& file) override;
    void readEmpty() override;
    void readTooLarge() override;
    void readFailed() override;

    LinkProtocol& m_link;
    LinkSession& m_session;
    MainWindowShell& m_shell;
    DownloadPrompts* m_prompts = nullptr;
    DownloadSink* m_sink = nullptr;
    PagedRead m_read;
    std::unique_ptr<ClockTimer> m_listStep;
    QByteArray m_directory;
    QList<FileListItem> m_items;
    CommFileGroup m_group;
    int m_filesKept = 0;     // files of this download handed to the sink
    bool m_portLost = false; // since the download button was pressed
    DownloadState m_state = DownloadState::Idle;
};
