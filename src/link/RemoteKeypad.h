#pragma once
#include "link/Exchange.h"
#include "link/LinkOutcome.h"
#include "link/PagedRead.h"

#include <QList>
#include <QObject>

#include <memory>

class Clock;
class ClockTimer;
class LinkProtocol;
struct LinkSession;

// Working the instrument from the PC: each key press is one "R" request
// (target 1, the key's code), and a refresh reads the instrument's screen
// contents as a waveform record, the pseudo-file FileSlotCount + 4.
//
// One request is out at a time. Keys pressed while one is out wait their
// turn and go in order; a key pressed while another part of the program is
// talking to the instrument (a download, an upload) is refused, so that it
// never pushes that exchange aside.
//
// A key is sent once and never again: the instrument cannot tell a second
// sending from a second press, so resending a key whose acknowledgement was
// lost, damaged or late would press it twice. A key that is not confirmed
// within the response time ends unconfirmed ("it may not have arrived"), and
// the user, who can see the instrument, presses again if need be. A reply
// that comes before the key's frame could have reached the instrument is
// an earlier key's and is dropped. With the refresh after keys on, the
// screen is read about a second after a key, but never before that key's
// own reply has come (or its response time has run out); the shutdown key is never
// followed by a refresh, since the instrument is going off.
class RemoteKeypad : public QObject, public Exchange, private PagedRead::Listener {
    Q_OBJECT
public:
    static constexpr int FileNumberAfterSlots = 4;
    static constexpr int RefreshDelayMs = 1000;
    static constexpr int KeyTarget = 1;
    // A screen record is far smaller; the most a page count can announce.
    static constexpr qsizetype Capacity = 255 * 1024;

    RemoteKeypad(LinkProtocol& link, Clock& clock, LinkSession& session, QObject* parent = nullptr);
    ~RemoteKeypad() override;

    void setRefreshAfterKeys(bool on) { m_refreshAfterKeys = on; }
    bool refreshAfterKeys() const { return m_refreshAfterKeys; }
    bool busy() const { return m_keyIsOut || m_reading || !m_waiting.isEmpty(); }

public Q_SLOTS:
    // Sends a key code; false when the link is busy with another exchange.
    bool pressKey(int code);
    // Reads the instrument's screen now, or as soon as the key out is answered.
    void refresh();
    void portLost();

Q_SIGNALS:
    // A key's request has gone to the instrument.
    void keySent(int code);
    // A key's request ended: acknowledged, or not confirmed (no good reply
    // within the response time; the key may or may not have been pressed).
    void keyFinished(int code, bool acknowledged);
    // A refresh ended; Complete carries the waveform record.
    void refreshFinished(const ScreenCopyResult& result);

public:
    void replied(const QByteArray& reply) override;
    void gaveUp() override;
    bool mayResend() const override { return false; }
    EarlyReply earlyReply() const override { return EarlyReply::Drop; }

private:
    void sendNext();
    void startRefreshWhenFree();
    void keyEnded(bool acknowledged);
    void finishRefresh(ScreenCopyOutcome outcome, const QByteArray& bytes = QByteArray());

    void readStarted(int) override { }
    void pageArrived() override { }
    void readComplete(const QByteArray& file) override;
    void readEmpty() override;
    void readTooLarge() override;
    void readFailed() override;

    LinkProtocol& m_link;
    LinkSession& m_session;
    PagedRead m_read;
    std::unique_ptr<ClockTimer> m_refreshDelay;
    QList<int> m_waiting; // keys pressed while one was out
    int m_keyOut = -1;    // the code whose reply is awaited
    bool m_keyIsOut = false;
    bool m_reading = false;
    bool m_refreshDue = false; // a refresh waits for the link to be free
    bool m_refreshAfterKeys = false;
};
