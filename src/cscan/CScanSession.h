#pragma once
#include "cscan/UsbDevice.h"
#include "data/Records.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

// The C-scan stream from an instrument on USB: one settings block on
// request, then a frame every 50 ms, each a block of whole 64-byte packets
// that the host buffers. A block is read only when exactly its packets wait;
// more than that means the stream slipped (a frame left unread, a packet
// too many), and everything waiting is drained so that the next request
// starts on a clean buffer.
// What the blocks hold: the settings block's parameter block after the
// chip's first 128 bytes, and a frame's trace from its first byte.
InstrumentSettings cScanSettingsOf(QByteArrayView block);
TraceSampleList cScanTraceOf(QByteArrayView block, int tracePoints);

class CScanSession : public QObject {
    Q_OBJECT
public:
    static constexpr int SettingsPackets = 14; // 896 bytes: 128 unused, then the parameter block
    static constexpr int FramePackets = 42;    // 2,688 bytes: the trace from the first byte
    static constexpr int SettingsOffset = 128;
    static constexpr int TickMs = 50;
    // The identifier the C-scan instruments are taken for.
    static constexpr const char* InstrumentIdentifier = "U02814331011";

    enum class OpenOutcome { Opened, CannotOpen, NoPermission, Unrecognised };

    explicit CScanSession(UsbDevice& device, QObject* parent = nullptr);
    ~CScanSession() override;

    // Opens the device and starts its upload; Unrecognised still sets it up.
    OpenOutcome open();
    bool isOpen() const { return m_open; }
    quint32 usbIdentifier() const { return m_usbId; }
    // The upper 16 bits of the identifier, four hexadecimal digits.
    QString deviceNumberText() const;

    // Asks for the settings block; true when it arrived (settingsArrived).
    bool initialise();
    // Asks for a frame; when one is waiting it is shown and the stream runs.
    bool start();
    void stop();
    bool isStreaming() const { return m_timer.isActive(); }
    // Ends the stream and closes the device.
    void close();
    // One 50 ms step of the stream; public for tests that drive time.
    bool tick();
    // Packets thrown away to get the stream back in step.
    qint64 drainedPackets() const { return m_drained; }

Q_SIGNALS:
    void settingsArrived(const QByteArray& block);
    void frameArrived(const QByteArray& block);
    void streamingChanged(bool streaming);

private:
    // Reads a block of `packets` packets when exactly that many wait.
    QByteArray takeBlock(int packets);
    UsbDevice& m_device;
    QTimer m_timer;
    bool m_open = false;
    quint32 m_usbId = 0;
    qint64 m_drained = 0;
};
