#pragma once
#include "link/Exchange.h"

#include <QByteArray>

class LinkProtocol;

// Reads one instrument file with "Q" requests (file number, page). The reply
// to page 0 says in its byte 7 how many pages follow (0 to 255); the reply
// to page k carries the page's data from byte 8 up to the checksum:
//
//   80 88 51 N N  file(2) page  data...  sum DD AA     (N = 3 + data bytes)
//
// Every reply names the file it belongs to (the reply to page 0 carries the
// page count where the others carry their page number), so a reply that
// names another file or page is a late or repeated one and never becomes a
// page of this file.
// A page whose checksum does not fit is never taken, however many tries the
// setting allows: the read fails instead of keeping a wrong byte.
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

    PagedRead(LinkProtocol& link, qsizetype capacity);

    // Asks for page 0 of `fileNumber`, with the transmit lamp.
    void start(int fileNumber, Listener& listener);
    // Forgets the read under way (the caller abandons its request on the link).
    void stop();

    int TargetNumber() const { return m_targetNumber; }
    int PageCounter() const { return m_pageCounter; }
    int PageTotal() const { return m_pageTotal; }
    // The page asked for last: where a read that ends early stopped.
    int requestedPage() const { return m_requestedPage; }
    bool TransferActive() const { return m_transferActive; }
    qint32 ReceiveLength() const { return m_receiveLength; }

    void replied(const QByteArray& reply) override;
    void gaveUp() override;
    int minimumReplyLength() const override;
    bool needsIntactReply() const override { return true; }
    bool answersRequest(const QByteArray& reply) const override;

private:
    void request(int page, bool withLamp);

    LinkProtocol& m_link;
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
