#include "link/LinkProtocol.h"

#include "config/CommandButtons.h"
#include "config/Settings.h"
#include "link/Frame.h"
#include "link/Transport.h"

#include <array>
#include <cstring>
#include <functional>

namespace {
// Offset of the checksum counted back from the end of a reply (sum, DD, AA).
constexpr int SumFromEnd = 3;
} // namespace

// A lamp that lights for 100 ms. A pulse while it is lit does not make it
// last longer: it goes dark 100 ms after the pulse that lit it.
class LinkProtocol::Lamp {
public:
    Lamp(Clock& clock, std::function<void(bool)> changed)
        : m_timer(clock.createTimer())
        , m_changed(std::move(changed))
    {
        QObject::connect(m_timer.get(), &ClockTimer::timeout, [this] {
            m_lit = false;
            m_changed(false);
        });
    }
    void pulse()
    {
        if (m_timer->isActive())
            return;
        m_lit = true;
        m_changed(true);
        m_timer->start(LampPulseMs);
    }
    bool lit() const { return m_lit; }

private:
    std::unique_ptr<ClockTimer> m_timer;
    std::function<void(bool)> m_changed;
    bool m_lit = false;
};

LinkProtocol::LinkProtocol(Transport& comm, Clock& clock, MainWindowShell& shell, QObject* parent)
    : QObject(parent)
    , m_comm(comm)
    , m_clock(clock)
    , m_shell(shell)
    , m_responseTimer(clock.createTimer())
{
    m_transmitLamp = std::make_unique<Lamp>(clock, [this](bool lit) {
        if (lit)
            m_shell.pulseTransmitLamp();
        Q_EMIT transmitLampChanged(lit);
    });
    m_receiveLamp = std::make_unique<Lamp>(clock, [this](bool lit) {
        if (lit)
            m_shell.pulseReceiveLamp();
        Q_EMIT receiveLampChanged(lit);
    });
    connect(m_responseTimer.get(), &ClockTimer::timeout, this, &LinkProtocol::responseTimedOut);
    connect(&m_comm, &Transport::chunkReceived, this, &LinkProtocol::receiveChunk);
}

LinkProtocol::~LinkProtocol() = default;

bool LinkProtocol::transmitLampLit() const
{
    return m_transmitLamp->lit();
}

bool LinkProtocol::receiveLampLit() const
{
    return m_receiveLamp->lit();
}

bool LinkProtocol::freeFor(const Exchange& owner) const
{
    return (m_state == LinkState::Idle || m_owner == &owner) && (m_holder == nullptr || m_holder == &owner);
}

bool LinkProtocol::mayStart(const Exchange& owner)
{
    if (freeFor(owner))
        return true;
    Q_EMIT requestRefused();
    return false;
}

bool LinkProtocol::hold(const Exchange& owner)
{
    if (!mayStart(owner))
        return false;
    m_holder = &owner;
    return true;
}

void LinkProtocol::release(const Exchange& owner)
{
    if (m_holder == &owner)
        m_holder = nullptr;
}

bool LinkProtocol::sendFrame(char letter, const QByteArray& payload, Exchange& owner, bool withLamp)
{
    if (!freeFor(owner)) {
        Q_EMIT requestRefused();
        return false;
    }
    m_sentAtMs = m_clock.nowMs();
    m_requestFrame = buildCommandFrame(letter, payload);
    m_partialReply.clear();
    m_retryCount = 0;
    m_expectedReply = static_cast<quint8>(letter);
    m_owner = &owner;
    enter(LinkState::AwaitingReply);
    transmit(withLamp);
    return true;
}

void LinkProtocol::transmit(bool withLamp)
{
    // A port that has gone away refuses the write; the time-out then ends
    // the exchange the same way as a silent instrument.
    m_comm.writePort(m_requestFrame);
    if (withLamp)
        m_transmitLamp->pulse();
    m_responseTimer->start(ResponseTimeoutMs);
}

void LinkProtocol::receiveChunk(const QByteArray& chunk)
{
    handle(LinkEvent::ChunkArrived, chunk);
}

void LinkProtocol::responseTimedOut()
{
    handle(LinkEvent::ResponseTimeOut, QByteArray());
}

void LinkProtocol::abandon(const Exchange& owner)
{
    if (m_owner != &owner)
        return;
    forgetRequest();
}

void LinkProtocol::portLost()
{
    m_holder = nullptr;
    forgetRequest();
}

void LinkProtocol::forgetRequest()
{
    m_responseTimer->stop();
    m_owner = nullptr;
    m_expectedReply = 0;
    m_partialReply.clear();
    enter(LinkState::Idle);
}

void LinkProtocol::handle(LinkEvent event, const QByteArray& chunk)
{
    if (event == LinkEvent::ChunkArrived)
        m_receiveLamp->pulse();

    if (event == LinkEvent::ResponseTimeOut) {
        // A reply still short of the length its header gave is judged as it
        // stands when the response time runs out (an instrument whose length
        // field is wrong still gets through); a piece without even a whole
        // header is not a reply.
        const QByteArray piece = m_partialReply;
        m_partialReply.clear();
        if (m_state != LinkState::AwaitingReply)
            return;
        m_lastFailedTry = FailedTry::NoReply;
        if (piece.size() >= Frame::PayloadOffset && check(piece) == ReplyVerdict::HandOver)
            handOver(piece);
        else
            retryOrGiveUp();
        return;
    }

    QByteArray bytes = m_partialReply + chunk;
    m_partialReply.clear();
    // One chunk may hold the end of one reply and a whole second one; each
    // is judged against the request out at the moment it is taken.
    while (!bytes.isEmpty()) {
        switch (m_state) {
        case LinkState::Idle:
            // Nothing is awaited: the bytes are dropped.
            Q_EMIT strayBytesDropped();
            return;
        case LinkState::AwaitingReply: {
            const QByteArray reply = takeReply(bytes);
            if (reply.isEmpty()) {
                m_partialReply = bytes; // a sound start; the rest is on its way
                return;
            }
            switch (check(reply)) {
            case ReplyVerdict::Drop:
                break;
            case ReplyVerdict::Reject:
                retryOrGiveUp();
                break;
            case ReplyVerdict::HandOver:
                handOver(reply);
                break;
            }
            break;
        }
        }
    }
}

QByteArray LinkProtocol::takeReply(QByteArray& bytes)
{
    // Only a sound frame header tells how long the reply is. Bytes before
    // the start of a frame (the tail of a reply given up on, line noise) are
    // passed over; bytes with no frame start at all are judged as they came.
    const auto byteAt = [&bytes](int i) { return static_cast<quint8>(bytes.at(i)); };
    bool startsFrame
        = (bytes.size() < 1 || byteAt(0) == Frame::Start1) && (bytes.size() < 2 || byteAt(1) == Frame::Start2);
    if (!startsFrame) {
        const qsizetype start = bytes.indexOf(QByteArrayView("\x80\x88", 2));
        if (start > 0) {
            bytes.remove(0, start);
            startsFrame = true;
        }
    }
    if (!startsFrame) {
        QByteArray all;
        all.swap(bytes);
        return all;
    }
    if (bytes.size() < Frame::PayloadOffset)
        return {}; // the header itself is not complete yet
    const int length = (byteAt(Frame::LengthOffset) << 8 | byteAt(Frame::LengthOffset + 1)) + Frame::Overhead;
    if (length > WorkAreaSize) {
        QByteArray all;
        all.swap(bytes);
        return all;
    }
    if (bytes.size() < length)
        return {};
    const QByteArray reply = bytes.left(length);
    bytes.remove(0, length);
    return reply;
}

LinkProtocol::ReplyVerdict LinkProtocol::check(const QByteArray& chunk)
{
    const int length = static_cast<int>(chunk.size());
    // Longer than any reply of the link: two replies run together, or noise.
    // It is not copied anywhere; the request is tried again at once.
    if (length > WorkAreaSize) {
        m_lastFailedTry = FailedTry::DamagedReply;
        return ReplyVerdict::Reject;
    }

    std::array<quint8, WorkAreaSize> work{};
    std::memcpy(work.data(), chunk.constData(), static_cast<size_t>(length));
    const quint8 letter = length > Frame::LetterOffset ? work[Frame::LetterOffset] : 0;
    // A stray byte or two (or a chunk without a letter) says nothing about
    // the reply awaited; its time-out keeps running from the last send.
    if (letter == 0)
        return ReplyVerdict::Drop;
    if (m_owner && m_owner->earlyReply() != Exchange::EarlyReply::Take && arrivedEarly(length)) {
        if (m_owner->earlyReply() == Exchange::EarlyReply::Reject)
            return ReplyVerdict::Reject;
        m_owner->earlyReplyDropped();
        return ReplyVerdict::Drop;
    }

    m_lastReplySum = frameSum(work.data(), length - SumFromEnd);
    const bool sumWrong = work[length - SumFromEnd] != m_lastReplySum;
    const bool refused = (letter & Frame::ErrorBit) != 0;
    const bool otherLetter = letter != m_expectedReply;
    const bool checked = m_retryCount < UncheckedAfterRetries;

    const auto reject = [this](FailedTry why) {
        m_lastFailedTry = why;
        return ReplyVerdict::Reject;
    };
    const FailedTry why = refused || otherLetter ? FailedTry::Refused : FailedTry::DamagedReply;
    if (checked && (sumWrong || refused || otherLetter))
        return reject(why);
    // Past the checked tries a damaged reply is taken as it is, unless its
    // exchange keeps the reply's bytes (a page of a file); a refusal or
    // another command's reply cannot answer this request at all.
    if (refused || otherLetter)
        return reject(FailedTry::Refused);
    if (sumWrong && m_owner && m_owner->needsIntactReply())
        return reject(FailedTry::DamagedReply);
    if (length < (m_owner ? m_owner->minimumReplyLength() : 0))
        return reject(FailedTry::DamagedReply);
    // A reply to another request (late, or the second answer to a resend)
    // must never be taken for this one's: wait on for the right one.
    if (m_owner && !m_owner->answersRequest(chunk))
        return ReplyVerdict::Drop;
    return ReplyVerdict::HandOver;
}

bool LinkProtocol::arrivedEarly(int replyLength) const
{
    const int rate = m_comm.lineRate();
    if (rate <= 0)
        return false;
    constexpr qint64 BitsPerByte = 10; // start bit, eight data bits, stop bit
    // Rounded down, so that a reply in time is never taken for an early one.
    const qint64 lineMs = (qint64(m_requestFrame.size()) + replyLength) * BitsPerByte * 1000 / rate;
    return m_clock.nowMs() - m_sentAtMs < lineMs;
}

void LinkProtocol::retryOrGiveUp()
{
    const int tries = responseRetryLimit();
    m_responseTimer->stop();
    ++m_retryCount;
    if (m_retryCount < tries && (!m_owner || m_owner->mayResend())) {
        Q_EMIT retrying(m_retryCount);
        if (m_owner && m_owner->resendInstead())
            return;
        transmit(true);
        return;
    }
    Exchange* owner = m_owner;
    forgetRequest();
    if (owner)
        owner->gaveUp();
}

void LinkProtocol::handOver(const QByteArray& chunk)
{
    Exchange* owner = m_owner;
    forgetRequest();
    if (owner)
        owner->replied(chunk);
}

void LinkProtocol::enter(LinkState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}
