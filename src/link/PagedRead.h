#pragma once
#include "link/Exchange.h"

#include <QByteArray>

#include <memory>

class ClockTimer;
class LinkProtocol;
struct LinkSession;

// Reads one instrument file with "Q" requests (file number, page). The reply
// to page 0 says in its byte 7 how many pages follow (0 to 255); the reply
// to page k carries the page's data from byte 8 up to the checksum:
//
//   80 88 51 N N  file(2) page  data...  sum DD AA     (N = 3 + data bytes)
//
// The instruments of the family repeat the file number and page of the
// request in these bytes (the reply to page 0 carries the page count where
// the others carry their page number), but only the page count and the data
// are theirs to keep; an instrument may leave the rest zero. So the link
// learns it per connection: once a reply to a page 0 names the (non-zero)
// file asked for, a reply that names another file or page is a late or
// repeated one and never becomes a page of this file.
//
// Until then the read counts, as the link's rule says: a reply that came
// before the request could have crossed the line is dropped and makes the
// read uncertain; after a request was sent more than once, its first good
// reply is taken and the next request waits until the line has been quiet
// for a response time (so that the second answer is not taken for it); and
// a file is complete only when, after its last page, the line stays quiet
// until that request's response time has run out. A reply in that wait, or
// an early one during the read, means a repeat was taken for a page: the
// file is read again from page 0, at most RereadLimit times.
//
// A page whose checksum does not fit is never taken, however many tries the
// setting allows: the read fails instead of keeping a wrong byte.
//
// Each page is asked for as soon as the one before has arrived, without the
// transmit lamp. Used for stored files, the directory, the screen image and
// the keypad screen; what a complete file means is up to the listener.
class PagedRead : public Exchange {
public:
    static constexpr int PageCountOffset = 7;
    static constexpr int FileNumberOffset = 5; // two bytes, high first
    static constexpr int PageNumberOffset = 7;
    static constexpr int PageDataOffset = 8;
    static constexpr int PageReplyOverhead = 11; // envelope, file number and page number
    static constexpr int RereadLimit = 3;

    class Listener {
    public:
        virtual ~Listener() = default;
        // Any page answered, before anything else is done with it: `page`
        // is the page that answered, `pageTotal` the pages announced so far
        // (0 while page 0 is the one answering).
        virtual void pageReplied(int page, int pageTotal)
        {
            (void)page;
            (void)pageTotal;
        }
        // Page 0 announced `pageTotal` > 0 pages; page 1 has been asked for.
        virtual void readStarted(int pageTotal) = 0;
        // A page other than the last arrived and the next one was asked for.
        virtual void pageArrived() = 0;
        virtual void readComplete(const QByteArray& file) = 0;
        // Page 0 announced no pages.
        virtual void readEmpty() = 0;
        // The pages would not fit the received-file buffer; nothing more is asked.
        virtual void readTooLarge() = 0;
        // No good reply after the allowed tries.
        virtual void readFailed() = 0;
    };

    PagedRead(LinkProtocol& link, LinkSession& session, qsizetype capacity);
    ~PagedRead() override;

    // Asks for page 0 of `fileNumber`, with the transmit lamp. False when
    // the link is busy with another exchange; nothing is asked then.
    bool start(int fileNumber, Listener& listener);
    // Forgets the read under way (the caller abandons its request on the link).
    void stop();

    int targetNumber() const { return m_targetNumber; }
    int pageCounter() const { return m_pageCounter; }
    int pageTotal() const { return m_pageTotal; }
    // The page asked for last: where a read that ends early stopped.
    int requestedPage() const { return m_requestedPage; }
    bool transferActive() const { return m_transferActive; }
    qint32 ReceiveLength() const { return m_receiveLength; }

    void replied(const QByteArray& reply) override;
    void gaveUp() override;
    int minimumReplyLength() const override;
    bool needsIntactReply() const override { return true; }
    bool answersRequest(const QByteArray& reply) const override;
    EarlyReply earlyReply() const override;
    void earlyReplyDropped() override { m_uncertain = true; }

private:
    // What the read waits for while no request of it is out (only while the
    // instrument has not shown that it names its pages).
    enum class Wait { None, QuietAfterResend, QuietAfterLastPage, QuietBeforeReread };

    bool request(int page, bool withLamp);
    bool namesPages() const;
    void waitForQuiet(Wait wait, int ms);
    void waitEnded();
    void strayReply();
    void endWait();
    void dataPage(const QByteArray& reply);
    void complete();

    LinkProtocol& m_link;
    LinkSession& m_session;
    std::unique_ptr<ClockTimer> m_quiet;
    Wait m_waiting = Wait::None;
    bool m_ownHold = false; // the read holds the link itself while it waits
    bool m_uncertain = false;
    int m_rereads = 0;
    int m_pageAfterWait = 0;
    Listener* m_listener = nullptr;
    QByteArray m_buffer;
    qsizetype m_capacity;
    int m_targetNumber = 0;
    int m_pageCounter = 0;
    int m_requestedPage = 0;
    int m_pageTotal = 0;
    bool m_transferActive = false;
    qint32 m_receiveLength = 0;
};
