#include "link/PagedRead.h"

#include "link/Clock.h"
#include "link/Frame.h"
#include "link/LinkProtocol.h"
#include "link/LinkSession.h"

#include <algorithm>

PagedRead::PagedRead(LinkProtocol& link, LinkSession& session, qsizetype capacity)
    : m_link(link)
    , m_session(session)
    , m_quiet(link.clock().createTimer())
    , m_capacity(capacity)
{
    QObject::connect(m_quiet.get(), &ClockTimer::timeout, m_quiet.get(), [this] { waitEnded(); });
    QObject::connect(&m_link, &LinkProtocol::strayBytesDropped, m_quiet.get(), [this] { strayReply(); });
}

PagedRead::~PagedRead()
{
    endWait();
}

bool PagedRead::start(int fileNumber, Listener& listener)
{
    endWait();
    m_uncertain = false;
    m_rereads = 0;
    m_listener = &listener;
    m_transferActive = false;
    m_pageTotal = 0;
    // Each file counts its pages afresh, so that the progress never shows
    // the last page of the file before against this one's total.
    m_pageCounter = 0;
    m_targetNumber = fileNumber;
    return request(0, true);
}

void PagedRead::stop()
{
    endWait();
    m_transferActive = false;
    m_buffer.clear();
    m_receiveLength = 0;
}

bool PagedRead::request(int page, bool withLamp)
{
    m_requestedPage = page;
    return m_link.sendFrame(
        Command::ReadPage, bigEndian16(m_targetNumber) + QByteArray(1, static_cast<char>(page)), *this, withLamp);
}

int PagedRead::minimumReplyLength() const
{
    // A data page shorter than its envelope would add a negative count of bytes.
    return m_transferActive ? PageReplyOverhead : 0;
}

bool PagedRead::namesPages() const
{
    return m_session.pageRepliesNameRequest;
}

PagedRead::EarlyReply PagedRead::earlyReply() const
{
    return namesPages() ? EarlyReply::Take : EarlyReply::Drop;
}

bool PagedRead::answersRequest(const QByteArray& reply) const
{
    // Too short to hold a page count or a page: it answers nothing.
    if (reply.size() <= PageNumberOffset)
        return false;
    // An instrument that does not name its pages: a data page has at least
    // one byte of data, so page 0's reply (no data) cannot pass for one.
    if (!namesPages())
        return m_requestedPage == 0 || reply.size() > PageReplyOverhead;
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
    // The request went more than once: a second answer may still come.
    const bool sentAgain = m_link.retryCount() > 0;
    if (!m_transferActive) {
        const int file
            = static_cast<quint8>(reply[FileNumberOffset]) << 8 | static_cast<quint8>(reply[FileNumberOffset + 1]);
        if (m_targetNumber != 0 && file == m_targetNumber)
            m_session.pageRepliesNameRequest = true;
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
        if (sentAgain && !namesPages())
            waitForQuiet(Wait::QuietAfterResend, LinkProtocol::ResponseTimeoutMs);
        else
            request(m_pageCounter, false);
        m_listener->readStarted(m_pageTotal);
        return;
    }
    dataPage(reply);
    if (!m_transferActive)
        return; // too large
    if (m_pageCounter <= m_pageTotal) {
        if (sentAgain && !namesPages())
            waitForQuiet(Wait::QuietAfterResend, LinkProtocol::ResponseTimeoutMs);
        else
            request(m_pageCounter, false);
        m_listener->pageArrived();
        return;
    }
    if (namesPages()) {
        complete();
        return;
    }
    // The last page's request must have run out its response time with no
    // other reply before the file counts as whole.
    const qint64 left = m_link.sentAtMs() + LinkProtocol::ResponseTimeoutMs - m_link.clock().nowMs();
    waitForQuiet(Wait::QuietAfterLastPage,
        sentAgain ? LinkProtocol::ResponseTimeoutMs : static_cast<int>(std::max<qint64>(0, left)));
}

void PagedRead::dataPage(const QByteArray& reply)
{
    const qsizetype data = reply.size() - PageReplyOverhead;
    if (m_receiveLength + data > m_capacity) {
        m_transferActive = false;
        m_listener->readTooLarge();
        return;
    }
    m_buffer.append(reply.constData() + PageDataOffset, data);
    m_receiveLength += static_cast<qint32>(data);
    ++m_pageCounter;
}

void PagedRead::complete()
{
    m_transferActive = false;
    m_listener->readComplete(m_buffer);
}

void PagedRead::waitForQuiet(Wait wait, int ms)
{
    // Nobody else may send while the read waits; a download holds the link
    // for this read already.
    if (!m_ownHold && !m_link.holds(*this))
        m_ownHold = m_link.hold(*this);
    m_waiting = wait;
    m_quiet->start(ms);
}

void PagedRead::endWait()
{
    m_quiet->stop();
    m_waiting = Wait::None;
    if (m_ownHold)
        m_link.release(*this);
    m_ownHold = false;
}

void PagedRead::strayReply()
{
    switch (m_waiting) {
    case Wait::None:
        return;
    case Wait::QuietAfterResend:
    case Wait::QuietBeforeReread:
        m_quiet->start(LinkProtocol::ResponseTimeoutMs);
        return;
    case Wait::QuietAfterLastPage:
        // One reply too many: a repeat was taken for one of the pages.
        m_uncertain = true;
        m_waiting = Wait::QuietBeforeReread;
        m_quiet->start(LinkProtocol::ResponseTimeoutMs);
        return;
    }
}

void PagedRead::waitEnded()
{
    const Wait wait = m_waiting;
    endWait();
    switch (wait) {
    case Wait::None:
        return;
    case Wait::QuietAfterResend:
        request(m_pageCounter, false);
        return;
    case Wait::QuietAfterLastPage:
        if (!m_uncertain) {
            complete();
            return;
        }
        [[fallthrough]];
    case Wait::QuietBeforeReread:
        if (++m_rereads > RereadLimit) {
            m_transferActive = false;
            m_listener->readFailed();
            return;
        }
        // Nothing is on its way any more: the file again from page 0.
        m_uncertain = false;
        m_transferActive = false;
        m_pageTotal = 0;
        m_pageCounter = 0;
        m_buffer.clear();
        m_receiveLength = 0;
        request(0, false);
        return;
    }
}

void PagedRead::gaveUp()
{
    m_transferActive = false;
    if (m_listener)
        m_listener->readFailed();
}
