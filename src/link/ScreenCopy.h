#pragma once
#include "link/LinkOutcome.h"
#include "link/PagedRead.h"

#include <QObject>

class LinkProtocol;
class MainWindowShell;
struct LinkSession;

// The screen copy ("拷屏"): the instrument's current screen, read as the
// pseudo-file FileSlotCount + 3 with the paged read, raw pixels in the
// connected model's format (see screenCopyImage). The command buttons are
// disabled while the pages come and given back when the copy ends; the
// caller shows the picture. Every copy started ends with one `finished`.
class ScreenCopy : public QObject, private PagedRead::Listener {
    Q_OBJECT
public:
    static constexpr int FileNumberAfterSlots = 3;
    // The most a read can bring: 255 pages of 1024 bytes (the page count
    // is one byte). The largest screen, 640 x 480 at 4 bits, is 150 pages.
    static constexpr qsizetype Capacity = 255 * 1024;

    ScreenCopy(LinkProtocol& link, LinkSession& session, MainWindowShell& shell, QObject* parent = nullptr);
    ~ScreenCopy() override;

    bool active() const { return m_active; }
    const PagedRead& pagedRead() const { return m_read; }

    // Starts the copy; false when the link is busy with another exchange.
    bool start();

public Q_SLOTS:
    // The user cancelled in the progress window.
    void cancel();
    // The port has gone away.
    void portLost();

Q_SIGNALS:
    // Page 0 announced `pageTotal` pages; the progress window may show.
    void pagesAnnounced(int pageTotal);
    void progressed(const TransferProgress& progress);
    void finished(const ScreenCopyResult& result);

private:
    void finish(ScreenCopyOutcome outcome, const QByteArray& pixels = QByteArray());
    void stopReading();

    void pageReplied(int page, int pageTotal) override;
    void readStarted(int pageTotal) override;
    void pageArrived() override { }
    void readComplete(const QByteArray& file) override;
    void readEmpty() override;
    void readTooLarge() override;
    void readFailed() override;

    LinkProtocol& m_link;
    LinkSession& m_session;
    MainWindowShell& m_shell;
    PagedRead m_read;
    bool m_active = false;
};
