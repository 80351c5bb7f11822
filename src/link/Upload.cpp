#include "link/Upload.h"

#include "config/CommandButtons.h"
#include "config/Settings.h"
#include "link/Clock.h"
#include "link/Frame.h"
#include "link/LinkProtocol.h"

namespace {
constexpr int AddressStep = 1;
constexpr int CommitStep = 6;
constexpr char AddressMark = 0x01;
constexpr char CommitMark = 0x00;
} // namespace

Upload::Upload(LinkProtocol& link, Clock& clock, MainWindowShell& shell, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_shell(shell)
    , m_settle(clock.createTimer())
{
    connect(m_settle.get(), &ClockTimer::timeout, this, &Upload::settled);
    // A reply dropped while the line settles makes the wait start over.
    connect(&m_link, &LinkProtocol::strayBytesDropped, this, [this] {
        if (m_settle->isActive())
            m_settle->start(SettleMs);
    });
}

Upload::~Upload()
{
    m_link.abandon(*this);
}

bool Upload::start(const UploadImage& image)
{
    if (m_active || m_link.state() != LinkState::Idle)
        return false;
    m_image = image;
    m_active = true;
    m_cancelRequested = false;
    m_block = 0;
    m_step = AddressStep;
    m_frameFailures = 0;
    m_blockRestarts = 0;
    m_shell.saveAndDisableButtons();
    sendStep();
    return true;
}

QByteArray Upload::frameOfStep() const
{
    QByteArray payload = BigEndian16(static_cast<int>(m_image.target()));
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
    m_link.SendFrame(Command::Write, frameOfStep(), *this);
}

void Upload::replied(const QByteArray&)
{
    if (!m_active)
        return;
    m_frameFailures = 0;
    if (m_step == CommitStep) {
        ++m_block;
        m_blockRestarts = 0;
        m_step = AddressStep;
    } else {
        ++m_step;
    }
    sendStep();
}

bool Upload::resendInstead()
{
    // The link stops waiting; whatever still comes is dropped while the
    // line settles.
    m_link.abandon(*this);
    ++m_frameFailures;
    if (m_step != AddressStep && m_step != CommitStep) {
        ++m_blockRestarts;
        m_frameFailures = 0;
        if (m_blockRestarts > BlockRestartLimit) {
            finish(UploadOutcome::GaveUp);
            return true;
        }
        m_step = AddressStep;
    } else if (m_frameFailures >= ResponseRetryLimit()) {
        finish(UploadOutcome::GaveUp);
        return true;
    }
    m_settle->start(SettleMs);
    return true;
}

void Upload::settled()
{
    if (m_active)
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
    // Between frames after a failure nothing is out: stop at once when the
    // block would start again anyway.
    if (m_settle->isActive() && m_step == AddressStep) {
        m_settle->stop();
        finish(UploadOutcome::Cancelled);
    }
}

void Upload::portLost()
{
    if (!m_active)
        return;
    m_link.abandon(*this);
    m_settle->stop();
    m_active = false;
    UploadResult result{ UploadOutcome::PortLost, m_block, m_image.blockCount() };
    Q_EMIT finished(result);
}

void Upload::finish(UploadOutcome outcome)
{
    m_link.abandon(*this);
    m_settle->stop();
    m_active = false;
    m_shell.restoreButtons();
    UploadResult result{ outcome, m_block, m_image.blockCount() };
    Q_EMIT finished(result);
}
