#include "link/Upload.h"

#include "config/CommandButtons.h"
#include "config/Settings.h"
#include "link/Clock.h"
#include "link/Frame.h"
#include "link/LinkProtocol.h"

#include <algorithm>

namespace {
constexpr int AddressStep = 1;
constexpr int LastDataStep = 5;
constexpr int CommitStep = 6;
constexpr char AddressMark = 0x01;
constexpr char CommitMark = 0x00;
} // namespace

Upload::Upload(LinkProtocol& link, Clock& clock, MainWindowShell& shell, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_clock(clock)
    , m_shell(shell)
    , m_wait(clock.createTimer())
{
    connect(m_wait.get(), &ClockTimer::timeout, this, &Upload::waitEnded);
    // Bytes that arrive while no frame of the upload is out.
    connect(&m_link, &LinkProtocol::strayBytesDropped, this, &Upload::strayReply);
}

Upload::~Upload()
{
    m_link.abandon(*this);
    m_link.release(*this);
}

bool Upload::start(const UploadImage& image)
{
    if (m_active || !m_link.hold(*this))
        return false;
    m_image = image;
    m_active = true;
    m_cancelRequested = false;
    m_waiting = Wait::None;
    m_block = 0;
    m_step = AddressStep;
    m_addressFailures = 0;
    m_blockRestarts = 0;
    m_shell.saveAndDisableButtons();
    sendStep();
    return true;
}

QByteArray Upload::frameOfStep() const
{
    QByteArray payload = bigEndian16(static_cast<int>(m_image.target()));
    if (m_step == AddressStep) {
        const quint32 address = m_image.address() + quint32(m_block) * UploadImage::BlockSize;
        payload.append(AddressMark);
        payload.append(static_cast<char>((address >> 16) & 0xFF));
        payload.append(static_cast<char>((address >> 8) & 0xFF));
        payload.append(static_cast<char>(address & 0xFF));
    } else if (m_step == CommitStep) {
        payload.append(CommitMark);
    } else {
        payload.append(static_cast<char>(m_step));
        payload.append(m_image.dataFrame(m_block, m_step - 2));
    }
    return payload;
}

void Upload::sendStep()
{
    m_waiting = Wait::None;
    if (m_step == AddressStep) {
        if (m_block >= m_image.blockCount()) {
            finish(UploadOutcome::Complete);
            return;
        }
        if (m_cancelRequested) {
            finish(UploadOutcome::Cancelled);
            return;
        }
    }
    Q_EMIT progressed(UploadProgress{ m_block, m_step, m_image.blockCount() });
    if (m_step == LastDataStep)
        m_lastDataSentMs = m_clock.nowMs();
    // The upload holds the link, so the link never refuses it.
    m_link.sendFrame(Command::Write, frameOfStep(), *this);
}

void Upload::replied(const QByteArray&)
{
    if (!m_active)
        return;
    switch (m_step) {
    case AddressStep:
        m_addressFailures = 0;
        ++m_step;
        sendStep();
        return;
    case LastDataStep: {
        // The commit waits until the last data frame's response time has
        // run out with no other reply on the line.
        m_waiting = Wait::QuietBeforeCommit;
        const qint64 left = m_lastDataSentMs + LinkProtocol::ResponseTimeoutMs - m_clock.nowMs();
        m_wait->start(static_cast<int>(std::max<qint64>(0, left)));
        return;
    }
    case CommitStep:
        ++m_block;
        m_blockRestarts = 0;
        m_step = AddressStep;
        sendStep();
        return;
    default:
        ++m_step;
        sendStep();
        return;
    }
}

bool Upload::resendInstead()
{
    // Never the same frame again: the block starts over after a quiet line.
    fault();
    return true;
}

void Upload::fault()
{
    m_link.abandon(*this);
    if (m_step == AddressStep) {
        if (++m_addressFailures >= responseRetryLimit()) {
            finish(UploadOutcome::GaveUp);
            return;
        }
    } else if (++m_blockRestarts > BlockRestartLimit) {
        finish(UploadOutcome::GaveUp);
        return;
    }
    m_step = AddressStep;
    m_waiting = Wait::QuietAfterFault;
    m_wait->start(SettleMs);
}

void Upload::strayReply()
{
    if (!m_active)
        return;
    switch (m_waiting) {
    case Wait::None:
        return;
    case Wait::QuietBeforeCommit:
        // One reply too many for the frames of this block: one of them was
        // answered by something else, and the block is not certain.
        m_wait->stop();
        fault();
        return;
    case Wait::QuietAfterFault:
        m_wait->start(SettleMs);
        return;
    }
}

void Upload::waitEnded()
{
    if (!m_active)
        return;
    if (m_waiting == Wait::QuietBeforeCommit)
        m_step = CommitStep;
    sendStep();
}

void Upload::gaveUp()
{
    if (m_active)
        finish(UploadOutcome::GaveUp);
}

void Upload::cancel()
{
    if (!m_active)
        return;
    m_cancelRequested = true;
    // Waiting after a fault nothing is out, and the block would start again
    // from its address anyway: stop at once.
    if (m_waiting == Wait::QuietAfterFault) {
        m_wait->stop();
        finish(UploadOutcome::Cancelled);
    }
}

void Upload::portLost()
{
    if (!m_active)
        return;
    m_link.abandon(*this);
    m_link.release(*this);
    m_wait->stop();
    m_waiting = Wait::None;
    m_active = false;
    UploadResult result{ UploadOutcome::PortLost, m_block, m_image.blockCount() };
    Q_EMIT finished(result);
}

void Upload::finish(UploadOutcome outcome)
{
    m_link.abandon(*this);
    m_link.release(*this);
    m_wait->stop();
    m_waiting = Wait::None;
    m_active = false;
    m_shell.restoreButtons();
    UploadResult result{ outcome, m_block, m_image.blockCount() };
    Q_EMIT finished(result);
}
