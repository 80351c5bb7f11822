#pragma once
#include <QByteArray>

#include <functional>

// One kind of request-and-reply with the instrument (identify, disconnect, a
// page of a stored file, a key press, an upload step, thresholds). The part
// of the program that sends a request owns its Exchange and hears through it
// how the exchange ended; the link itself knows nothing of what a reply means.
class Exchange {
public:
    virtual ~Exchange() = default;

    // A reply that passed the link's checks, the whole chunk as received.
    // The link is idle again; the handler may send the next request at once.
    virtual void replied(const QByteArray& reply) = 0;
    // No good reply after the allowed number of tries. The link is idle.
    virtual void gaveUp() = 0;
    // The shortest reply this exchange can make sense of; a shorter one is
    // refused like a reply with a bad checksum.
    virtual int minimumReplyLength() const { return 0; }
    // Whether a reply whose checksum does not fit is refused on every try.
    // Past the checked tries (RETIME above 3) the link otherwise takes a
    // damaged reply as it is; data that becomes part of a file must never be.
    virtual bool needsIntactReply() const { return false; }
    // Whether an intact reply with the right letter answers the request that
    // is out now. Replies that carry the request's own numbers (a page reply
    // names its file and page) say so; a late reply to an earlier request, or
    // the second answer to a request that was sent twice, does not, and is
    // dropped while the exchange waits on for its own reply or times out.
    virtual bool answersRequest(const QByteArray& reply) const
    {
        (void)reply;
        return true;
    }
    // Called when a time-out or rejection asks for another try. Return true
    // after sending something else instead (an upload block starts again
    // from its address frame); false lets the link resend the same frame.
    virtual bool resendInstead() { return false; }
    // Whether the request may be sent again at all. A key press may not: the
    // instrument cannot tell a resend from a second press.
    virtual bool mayResend() const { return true; }
    // What to do with a reply that arrived before the request's last byte
    // could have reached the instrument, and so cannot answer it: take it
    // all the same (the kinds whose replies name their request, or that
    // nothing can go wrong with), drop it and wait on, or count it like a
    // bad reply.
    enum class EarlyReply { Take, Drop, Reject };
    virtual EarlyReply earlyReply() const { return EarlyReply::Take; }
    // An early reply was dropped (EarlyReply::Drop).
    virtual void earlyReplyDropped() { }
};

// An exchange whose endings are two functions, for the simple kinds.
class ExchangeHandlers : public Exchange {
public:
    std::function<void(const QByteArray&)> onReply;
    std::function<void()> onGiveUp;
    int minimumLength = 0;

    void replied(const QByteArray& reply) override
    {
        if (onReply)
            onReply(reply);
    }
    void gaveUp() override
    {
        if (onGiveUp)
            onGiveUp();
    }
    int minimumReplyLength() const override { return minimumLength; }
};
