#pragma once
#include "link/Clock.h"
#include "link/Exchange.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class MainWindowShell;
class Transport;

// What the link is doing: nothing, or waiting for the reply to the one
// request that is out. `ExpectedReply` names the letter awaited.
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
// An intact reply with the right letter that does not answer the request out
// now (`Exchange::answersRequest`: a late reply to a page already received,
// or the second answer to a request sent twice) is dropped; the exchange
// waits on for its own reply.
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
    // hears the reply or the give-up. A request sent while another waits
    // replaces it.
    void SendFrame(char letter, const QByteArray& payload, Exchange& owner, bool withLamp = true);
    // The handler of every received chunk.
    void CommReceiveData(const QByteArray& chunk);
    // The response time-out; also the rejection of a bad reply.
    void TimComTimer();
    // Forgets the waiting request without ending it (the owner goes away).
    void abandon(const Exchange& owner);
    // The port has gone away (device unplugged, other end closed): the
    // waiting request is forgotten without a resend or a give-up; whoever
    // holds the connection ends it.
    void portLost();

    LinkState state() const { return m_state; }
    int ExpectedReply() const { return m_expectedReply; }
    int RetryCount() const { return m_retryCount; }
    QByteArray CommandFrame() const { return m_commandFrame; }
    int FrameLength() const { return static_cast<int>(m_commandFrame.size()); }
    quint8 LastReplySum() const { return m_lastReplySum; }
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

    Transport& m_comm;
    MainWindowShell& m_shell;
    std::unique_ptr<ClockTimer> m_timCom;
    std::unique_ptr<Lamp> m_transmitLamp;
    std::unique_ptr<Lamp> m_receiveLamp;

    LinkState m_state = LinkState::Idle;
    Exchange* m_owner = nullptr;
    QByteArray m_commandFrame;
    QByteArray m_partialReply; // the first pieces of a reply not yet complete
    int m_expectedReply = 0;
    int m_retryCount = 0;
    quint8 m_lastReplySum = 0;
    FailedTry m_lastFailedTry = FailedTry::NoReply;
};
