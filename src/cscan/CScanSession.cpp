/*
 * Drives the C-scan exchange over a UsbDevice: open() connects and sends Hello, initialise() asks
 * for the settings block, and start() fetches one frame and then lets the timer call tick() every
 * TickMs. Each request writes its command and then takes exactly the expected number of buffered
 * packets. Results leave by signals. close(), which the destructor also runs, stops the timer
 * before sending Goodbye.
 */
#include "cscan/CScanSession.h"

#include "data/ParameterSet.h"
#include "data/Waveform.h"

namespace {
const QByteArray Hello("\xA5", 1);
const QByteArray SettingsRequest("\xC0\xC0", 2);
const QByteArray SettingsDone("\xC0\xDF", 2);
const QByteArray FrameRequest("\xD1\xD1", 2);
const QByteArray Goodbye("\x5A", 1);
constexpr int TimeoutMs = 1000;
} // namespace

InstrumentSettings cScanSettingsOf(QByteArrayView block)
{
    // A block no longer than the offset hands decodeParameterBlock an empty view rather than
    // slicing past its end.
    return decodeParameterBlock(
        block.size() > CScanSession::SettingsOffset ? block.sliced(CScanSession::SettingsOffset) : QByteArrayView());
}

TraceSampleList cScanTraceOf(QByteArrayView block, int tracePoints)
{
    return decodeTrace(block, 0, tracePoints);
}

CScanSession::CScanSession(UsbDevice& device, QObject* parent)
    : QObject(parent)
    , m_device(device)
{
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &CScanSession::tick);
}

CScanSession::~CScanSession()
{
    close();
}

CScanSession::OpenOutcome CScanSession::open()
{
    switch (m_device.open()) {
    case UsbDevice::OpenResult::Opened:
        break;
    case UsbDevice::OpenResult::NoPermission:
        return OpenOutcome::NoPermission;
    case UsbDevice::OpenResult::NotFound:
    case UsbDevice::OpenResult::Busy:
        return OpenOutcome::CannotOpen;
    }
    m_open = true;
    m_usbId = m_device.usbIdentifier();
    m_device.setTimeouts(TimeoutMs, TimeoutMs);
    m_device.writeCommand(Hello);
    m_device.setBufferedUpload(true);
    // A device that opens but reports identifier 0 is still fully set up; the caller is only told
    // it was not recognised.
    return m_usbId == 0 ? OpenOutcome::Unrecognised : OpenOutcome::Opened;
}

QString CScanSession::deviceNumberText() const
{
    // Example: identifier 0x12ab34cd gives "12AB", and zero-padding keeps four digits, so
    // 0x00050001 gives "0005".
    return QStringLiteral("%1").arg(m_usbId >> 16, 4, 16, QLatin1Char('0')).toUpper();
}

QByteArray CScanSession::takeBlock(int packets)
{
    const int waiting = m_device.bufferedPackets();
    // Example: a frame wants 42 packets. If 42 are waiting they are read as one block; fewer
    // return empty and stay for the next call; more are all drained and counted.
    if (waiting == packets)
        return m_device.read(packets * UsbDevice::PacketSize);
    if (waiting > packets) {
        // Out of step: what waits can no longer be cut into blocks.
        m_device.read(waiting * UsbDevice::PacketSize);
        m_drained += waiting;
    }
    return {};
}

bool CScanSession::initialise()
{
    if (!m_open)
        return false;
    m_device.writeCommand(SettingsRequest);
    const QByteArray block = takeBlock(SettingsPackets);
    // SettingsDone is sent whether or not the block arrived.
    m_device.writeCommand(SettingsDone);
    if (block.size() != SettingsPackets * UsbDevice::PacketSize)
        return false;
    Q_EMIT settingsArrived(block);
    return true;
}

bool CScanSession::tick()
{
    if (!m_open)
        return false;
    m_device.writeCommand(FrameRequest);
    const QByteArray block = takeBlock(FramePackets);
    if (block.size() != FramePackets * UsbDevice::PacketSize)
        return false;
    Q_EMIT frameArrived(block);
    return true;
}

bool CScanSession::start()
{
    if (!tick())
        return false;
    if (!m_timer.isActive()) {
        m_timer.start();
        Q_EMIT streamingChanged(true);
    }
    return true;
}

void CScanSession::stop()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    Q_EMIT streamingChanged(false);
}

void CScanSession::close()
{
    // The stream ends with the window: no tick may reach a closed device.
    stop();
    if (!m_open)
        return;
    m_device.writeCommand(Goodbye);
    m_device.close();
    m_open = false;
}
