#include "link/PagedRead.h"

#include "link/Frame.h"
#include "link/LinkProtocol.h"

PagedRead::PagedRead(LinkProtocol& link, qsizetype capacity)
    : m_link(link)
    , m_capacity(capacity)
{
}

void PagedRead::start(int fileNumber, Listener& listener)
{
    m_listener = &listener;
    m_transferActive = false;
    m_pageTotal = 0;
    // Each file counts its pages afresh, so that the progress never shows
    // the last page of the file before against this one's total.
    m_pageCounter = 0;
    m_targetNumber = fileNumber;
    request(0, true);
}

void PagedRead::stop()
{
    m_transferActive = false;
    m_buffer.clear();
    m_receiveLength = 0;
}

void PagedRead::request(int page, bool withLamp)
{
    m_requestedPage = page;
    m_link.SendFrame(
        Command::ReadPage, BigEndian16(m_targetNumber) + QByteArray(1, static_cast<char>(page)), *this, withLamp);
}

int PagedRead::minimumReplyLength() const
{
    // A data page shorter than its envelope would add a negative count of bytes.
    return m_transferActive ? PageReplyOverhead : 0;
}

bool PagedRead::answersRequest(const QByteArray& reply) const
{
    // Too short to name its file and page: it answers nothing.
    if (reply.size() <= PageNumberOffset)
        return false;
    const auto byteAt = [&reply](int i) { return static_cast<quint8>(reply.at(i)); };
    const int file = byteAt(FileNumberOffset) << 8 | byteAt(FileNumberOffset + 1);
    if (file != m_targetNumber)
        return false;
    // Page 0's reply carries the page count in the page number's place and
    // no data; every later page carries at least one byte. So the repeated
    // reply to page 0 of a file of one page cannot pass for its page 1.
    if (m_requestedPage == 0)
        return true;
    return byteAt(PageNumberOffset) == (m_requestedPage & 0xFF) && reply.size() > PageReplyOverhead;
}

void PagedRead::replied(const QByteArray& reply)
{
    m_listener->pageReplied(m_pageCounter, m_pageTotal);
    if (!m_transferActive) {
        // Beyond a short reply the link's work area reads as zero: no pages.
        m_pageTotal = reply.size() > PageCountOffset ? static_cast<quint8>(reply[PageCountOffset]) : 0;
        if (m_pageTotal == 0) {
            m_listener->readEmpty();
            return;
        }
        m_transferActive = true;
        m_receiveLength = 0;
        m_buffer.clear();
        m_pageCounter = 1;
        request(m_pageCounter, false);
        m_listener->readStarted(m_pageTotal);
        return;
    }

    const qsizetype data = reply.size() - PageReplyOverhead;
    if (m_receiveLength + data > m_capacity) {
        m_transferActive = false;
        m_listener->readTooLarge();
        return;
    }
    m_buffer.append(reply.constData() + PageDataOffset, data);
    m_receiveLength += static_cast<qint32>(data);
    ++m_pageCounter;
    if (m_pageCounter <= m_pageTotal) {
        request(m_pageCounter, false);
        m_listener->pageArrived();
        return;
    }
    m_transferActive = false;
    m_listener->readComplete(m_buffer);
}

void PagedRead::gaveUp()
{
    m_transferActive = false;
    if (m_listener)
        m_listener->readFailed();
}
