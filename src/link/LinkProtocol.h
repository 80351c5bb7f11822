#pragma once
#include "link/Clock.h"
#include "link/Exchange.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class MainWindowShell;
class Transport;

// What the link is doing: nothing, or waiting for the reply to the one
// request that is out. `expectedReply` names the letter awaited.
enum class LinkState { Idle, AwaitingReply };

// Why the last try of a request failed: what a give-up reports beyond "no
// good answer".
enum class FailedTry {
    NoReply,      // the response time ran out
    DamagedReply, // a reply whose checksum did not fit (or too long or short to be one)
    Refused,      // the error bit, or another command's letter
};

// The request-and-reply protocol with the instrument. One request is out at
// a time; its reply must arrive within 3000 ms (`TimCom`) or the request is
// sent again, up to the RETIME setting's number of tries in all, read anew
// at every time-out. A reply with a bad checksum, the error bit or another
// letter counts like a time-out without the wait. Two lamps blink 100 ms for
// every frame sent and every chunk received.
//
// A received chunk is checked in a work area of 1100 bytes, the longest
// reply of the link (a page of 1024 bytes in its frame) with room to spare.
//
// A reply can reach the link in pieces: an instrument that pauses for more
// than the chunk rule's 100 ms in the middle of a reply makes two chunks of
// it. A chunk that begins with a sound frame header (start bytes and a length
// that fits the work area) but holds less than that length is kept, and the
// following chunks are added to it until the frame is complete; only then is
// it judged, so the pause costs no try. Bytes beyond the frame's length are
// judged afterwards as a chunk of their own (two replies back to back). A
// time-out forgets the piece kept.
//
// Which request does a reply answer? The instrument's write acknowledgement
// is the letter "R" and nothing else, and an instrument need not repeat the
// file and page in a page reply; yet it may send a reply twice, send it late
// (after the request has been sent again), or put noise in front of it. A
// reply that cannot be placed is never acted on, and an exchange moves on
// only when it is certain. The rule rests on three facts of the line:
//
//   1. The instrument answers a request only after reading it whole, and
//      its answer then takes its own bytes' time on the line. A reply that
//      is complete sooner after the request's first sending than the
//      request's bytes and its own bytes take at the line rate cannot
//      answer it: it is early, a repeat or a late answer to something
//      before (`Exchange::earlyReply` says what the exchange does with one).
//   2. A reply, repeats included, comes within the response time of its
//      request's sending, or the request times out, which is a fault in
//      itself. After a fault an exchange waits until the line has been
//      quiet for a whole response time (a late reply arriving in the wait
//      starts it over), so that nothing sent before is still on its way
//      when it goes on. A reply later than the time-out and the quiet wait
//      together (over 6 s) is beyond any rule without numbers; alone it is
//      a good acknowledgement taken for another, whose own reply then shows
//      as one too many.
//   3. The instrument handles requests in order and acts on a write it
//      acknowledges; a refused write ("R" with the error bit) is not done.
//
// From these an exchange whose replies name nothing can count: after a
// quiet line, the n requests it sends one after the other have all been
// answered once each exactly when n good replies have come, none early,
// and no other reply follows until the last request's response time has run
// out. A repeat or a late reply taken for a request shifts every later
// reply by one, so the count comes out one too high at the end; it cannot
// pass unseen. The upload commits a block only on such a count (see
// Upload); a key press is never sent twice (RemoteKeypad); a paged read
// from an instrument that does not name its pages reads a file again when
// the count is off (PagedRead). The one thing the count cannot see is a
// repeat and a request that the instrument never read, both inside the
// same count: the two cancel out. Writes guard against it with the early
// rule, which catches a repeat that follows its original on the line.
//
// The link is one gate for every sender: a request from an exchange while
// another exchange's request is out, or while another exchange holds the
// link between its requests (`hold`), is refused with `requestRefused` and
// never pushes the other one aside.
class LinkProtocol : public QObject {
    Q_OBJECT
public:
    static constexpr int ResponseTimeoutMs = 3000; // TimCom
    static constexpr int LampPulseMs = 100;        // TimerTrans, TimerReceive
    static constexpr int WorkAreaSize = 1100;
    // After this many resends a reply is no longer checked, only handed over
    // (reachable when RETIME allows more than three tries).
    static constexpr int UncheckedAfterRetries = 3;

    LinkProtocol(Transport& comm, Clock& clock, MainWindowShell& shell, QObject* parent = nullptr);
    ~LinkProtocol() override;

    // Builds the frame, sends it and starts the response time-out. `owner`
    // hears the reply or the give-up. False, with `requestRefused`, when
    // another exchange has a request out or holds the link; nothing is sent.
    bool sendFrame(char letter, const QByteArray& payload, Exchange& owner, bool withLamp = true);
    // Keeps the link for `owner` between its requests (an upload waiting for
    // the line to go quiet, a download between files): other exchanges are
    // refused until it is released. False when another exchange has it.
    bool hold(const Exchange& owner);
    void release(const Exchange& owner);
    bool holds(const Exchange& owner) const { return m_holder == &owner; }
    // Whether `owner` may send now.
    bool freeFor(const Exchange& owner) const;
    // The same, saying `requestRefused` when it may not: for an exchange
    // that checks before it asks the user anything.
    bool mayStart(const Exchange& owner);
    // A request is out or an exchange holds the link.
    bool busy() const { return m_state != LinkState::Idle || m_holder != nullptr; }
    // The handler of every received chunk.
    void receiveChunk(const QByteArray& chunk);
    // The response time-out; also the rejection of a bad reply.
    void responseTimedOut();
    // Forgets the waiting request without ending it (the owner goes away).
    void abandon(const Exchange& owner);
    // The port has gone away (device unplugged, other end closed): the
    // waiting request is forgotten without a resend or a give-up; whoever
    // holds the connection ends it.
    void portLost();

    LinkState state() const { return m_state; }
    Clock& clock() const { return m_clock; }
    // When the request out (or the last one) was first sent.
    qint64 sentAtMs() const { return m_sentAtMs; }
    int expectedReply() const { return m_expectedReply; }
    int retryCount() const { return m_retryCount; }
    QByteArray requestFrame() const { return m_requestFrame; }
    int requestLength() const { return static_cast<int>(m_requestFrame.size()); }
    quint8 lastReplySum() const { return m_lastReplySum; }
    // Why the last try failed; after a give-up, why the request was given up.
    FailedTry lastFailedTry() const { return m_lastFailedTry; }
    bool transmitLampLit() const;
    bool receiveLampLit() const;

Q_SIGNALS:
    void transmitLampChanged(bool lit); // iLedRTrans
    void receiveLampChanged(bool lit);  // iLedRReceive
    void stateChanged(LinkState state);
    // The request out is sent again (or `Exchange::resendInstead` takes
    // over): `attempt` counts the resends of this request from 1.
    void retrying(int attempt);
    // Bytes arrived while no request was out and were dropped (a reply that
    // came after its request was given up or abandoned).
    void strayBytesDropped();
    // A request was refused because the link is busy with another exchange.
    void requestRefused();

private:
    enum class LinkEvent { ChunkArrived, ResponseTimeOut };
    enum class ReplyVerdict { Drop, Reject, HandOver };
    class Lamp;

    void handle(LinkEvent event, const QByteArray& chunk);
    ReplyVerdict check(const QByteArray& chunk);
    QByteArray takeReply(QByteArray& bytes);
    void forgetRequest();
    void retryOrGiveUp();
    void handOver(const QByteArray& chunk);
    void enter(LinkState state);
    void transmit(bool withLamp);
    bool arrivedEarly(int replyLength) const;

    Transport& m_comm;
    Clock& m_clock;
    MainWindowShell& m_shell;
    std::unique_ptr<ClockTimer> m_responseTimer;
    std::unique_ptr<Lamp> m_transmitLamp;
    std::unique_ptr<Lamp> m_receiveLamp;

    LinkState m_state = LinkState::Idle;
    Exchange* m_owner = nullptr;
    const Exchange* m_holder = nullptr;
    qint64 m_sentAtMs = 0;
    QByteArray m_requestFrame;
    QByteArray m_partialReply; // the first pieces of a reply not yet complete
    int m_expectedReply = 0;
    int m_retryCount = 0;
    quint8 m_lastReplySum = 0;
    FailedTry m_lastFailedTry = FailedTry::NoReply;
};
