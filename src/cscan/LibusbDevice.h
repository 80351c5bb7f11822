#pragma once
#include "cscan/UsbDevice.h"

struct libusb_context;
struct libusb_device_handle;

// The C-scan instrument's USB interface chip through libusb: the first
// device with the chip's vendor and product ids. Commands go out on the
// auxiliary endpoint; the upload comes in 64-byte packets on the bulk
// endpoint and is gathered into a buffer here each time it is asked how
// much waits, so that the caller reads whole blocks as it would from a
// driver that buffers.
class LibusbDevice : public UsbDevice {
public:
    static constexpr quint16 VendorId = 0x4348;
    static constexpr quint16 ProductId = 0x5537;

    LibusbDevice() = default;
    ~LibusbDevice() override;

    OpenResult open() override;
    void close() override;
    quint32 usbIdentifier() override;
    void setTimeouts(int writeMs, int readMs) override;
    void writeCommand(const QByteArray& command) override;
    void setBufferedUpload(bool on) override { m_buffered = on; }
    int bufferedPackets() override;
    QByteArray read(int bytes) override;
    QString lastError() const override { return m_error; }

    // The rule that lets a user without root open the device, for the
    // message when the system refuses it.
    static QString udevRule();

private:
    void gather();
    libusb_context* m_context = nullptr;
    libusb_device_handle* m_handle = nullptr;
    quint32 m_identifier = 0;
    int m_writeTimeout = 1000;
    int m_readTimeout = 1000;
    bool m_buffered = false;
    QByteArray m_buffer;
    QString m_error;
};
