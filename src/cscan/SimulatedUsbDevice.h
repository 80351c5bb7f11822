#pragma once
#include "cscan/UsbDevice.h"

#include <QList>

struct InstrumentModel;

// A C-scan instrument without hardware: it answers the settings request
// with a parameter block and every frame request with the A-scan of a probe
// passing over a flaw, the echo wandering along the sound path and rising
// and falling as it goes. Faults can be asked for, to see that the stream
// survives them: a device that is not there, a frame that is late, a packet
// too few or too many.
class SimulatedUsbDevice : public UsbDevice {
public:
    // The chip's vendor and product ids.
    static constexpr quint32 DefaultIdentifier = 0x43485537;

    explicit SimulatedUsbDevice(int tracePoints = 220, int pixelsPerPercent = 2);

    OpenResult open() override;
    void close() override;
    quint32 usbIdentifier() override;
    void setTimeouts(int, int) override { }
    void writeCommand(const QByteArray& command) override;
    void setBufferedUpload(bool on) override { m_buffered = on; }
    int bufferedPackets() override;
    QByteArray read(int bytes) override;

    // ---- What the simulation does
    OpenResult openResult = OpenResult::Opened;
    quint32 identifier = DefaultIdentifier;
    // The next requested frame shows only after this many packet queries.
    int frameDelayQueries = 0;
    // The next requested frame carries this many packets more (or fewer).
    int nextFramePacketError = 0;

    // ---- What it saw
    QList<QByteArray> commands;
    bool isOpen() const { return m_open; }
    int framesSent() const { return m_frames; }

private:
    void queue(const QByteArray& block);
    QByteArray frameBlock();
    QByteArray settingsBlock() const;
    int m_tracePoints;
    int m_pixelsPerPercent;
    bool m_open = false;
    bool m_buffered = false;
    int m_frames = 0;
    int m_delay = 0;
    QByteArray m_pending; // requested, not yet arrived
    QByteArray m_buffer;  // arrived, waiting to be read
};
