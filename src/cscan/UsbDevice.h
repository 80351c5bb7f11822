#pragma once
#include <QByteArray>
#include <QString>

// The USB side of the C-scan instruments: an interface chip that offers a
// small auxiliary channel for one- and two-byte commands, and a bulk upload
// that the host buffers in 64-byte packets until it is read. The C-scan
// window talks to the instrument only through this; the real device goes
// through libusb, tests and demonstrations through a simulated device.
class UsbDevice {
public:
    static constexpr int PacketSize = 64;

    enum class OpenResult { Opened, NotFound, NoPermission, Busy };

    virtual ~UsbDevice() = default;

    virtual OpenResult open() = 0;
    virtual void close() = 0;
    // Vendor id in the upper 16 bits, product id in the lower; 0 when the
    // device is not one we know.
    virtual quint32 usbIdentifier() = 0;
    virtual void setTimeouts(int writeMs, int readMs) = 0;
    // One command on the auxiliary channel.
    virtual void writeCommand(const QByteArray& command) = 0;
    // From now on the upload is collected in the host's buffer.
    virtual void setBufferedUpload(bool on) = 0;
    // Packets waiting in the buffer.
    virtual int bufferedPackets() = 0;
    // Takes `bytes` bytes (whole packets) from the buffer; fewer when fewer wait.
    virtual QByteArray read(int bytes) = 0;
    // Why the last open failed, in the system's words (may be empty).
    virtual QString lastError() const { return {}; }
};
