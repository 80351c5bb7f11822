/*
 * Implements UsbDevice on libusb. open() starts a fresh context, finds the first device with the
 * expected ids, opens it and claims interface 0, and frees everything on any failure. Commands go
 * out on endpoint 1. Upload data is gathered from endpoint 2 only when bufferedPackets() is asked
 * and m_buffered is set, and read() takes bytes from the front of that buffer.
 */
#include "cscan/LibusbDevice.h"

#include <libusb-1.0/libusb.h>

namespace {
// The chip's pipes: commands on endpoint 1 out, the upload on endpoint 2 in.
constexpr unsigned char CommandEndpoint = 0x01;
constexpr unsigned char UploadEndpoint = 0x82;
// Gathering stops when no packet comes within this time: what the
// instrument has sent by then is in the buffer.
constexpr unsigned int GatherTimeoutMs = 2;
// At most this much is gathered at once: a device that never stops sending
// cannot hold the window.
constexpr int GatherLimit = 256 * UsbDevice::PacketSize;
} // namespace

LibusbDevice::~LibusbDevice()
{
    close();
}

QString LibusbDevice::udevRule()
{
    // Gives a udev rule line that matches the device's ids as four-digit lowercase hexadecimal and
    // opens the device to all users (mode 0666).
    return QStringLiteral("SUBSYSTEM==\"usb\", ATTR{idVendor}==\"%1\", ATTR{idProduct}==\"%2\", MODE=\"0666\"")
        .arg(VendorId, 4, 16, QLatin1Char('0'))
        .arg(ProductId, 4, 16, QLatin1Char('0'));
}

UsbDevice::OpenResult LibusbDevice::open()
{
    close();
    if (libusb_init(&m_context) != 0) {
        m_context = nullptr;
        m_error = QStringLiteral("libusb could not start");
        return OpenResult::NotFound;
    }
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    libusb_device* found = nullptr;
    // Stops at the first match; a negative count from a failed listing skips the loop.
    for (ssize_t i = 0; i < count && !found; ++i) {
        libusb_device_descriptor d{};
        if (libusb_get_device_descriptor(list[i], &d) == 0 && d.idVendor == VendorId && d.idProduct == ProductId) {
            found = list[i];
            m_identifier = (quint32(d.idVendor) << 16) | d.idProduct;
        }
    }
    OpenResult result = OpenResult::NotFound;
    if (found) {
        const int rc = libusb_open(found, &m_handle);
        if (rc == 0) {
            // Lets libusb detach a kernel driver bound to the interface when claiming it, so that
            // the claim can succeed.
            libusb_set_auto_detach_kernel_driver(m_handle, 1);
            const int claim = libusb_claim_interface(m_handle, 0);
            if (claim == 0) {
                result = OpenResult::Opened;
            } else {
                m_error = QString::fromUtf8(libusb_strerror(claim));
                libusb_close(m_handle);
                m_handle = nullptr;
                result = claim == LIBUSB_ERROR_BUSY ? OpenResult::Busy : OpenResult::NotFound;
            }
        } else {
            m_error = QString::fromUtf8(libusb_strerror(rc));
            result = rc == LIBUSB_ERROR_ACCESS ? OpenResult::NoPermission : OpenResult::NotFound;
        }
    }
    libusb_free_device_list(list, 1);
    // On failure the identifier found during the search is cleared along with the context, so
    // usbIdentifier() stays 0.
    if (result != OpenResult::Opened) {
        m_identifier = 0;
        libusb_exit(m_context);
        m_context = nullptr;
    }
    return result;
}

void LibusbDevice::close()
{
    if (m_handle) {
        libusb_release_interface(m_handle, 0);
        libusb_close(m_handle);
        m_handle = nullptr;
    }
    if (m_context) {
        libusb_exit(m_context);
        m_context = nullptr;
    }
    m_buffer.clear();
    m_identifier = 0;
}

quint32 LibusbDevice::usbIdentifier()
{
    return m_handle ? m_identifier : 0;
}

void LibusbDevice::setTimeouts(int writeMs, int readMs)
{
    m_writeTimeout = writeMs;
    m_readTimeout = readMs;
}

void LibusbDevice::writeCommand(const QByteArray& command)
{
    if (!m_handle)
        return;
    int sent = 0;
    QByteArray bytes = command;
    libusb_bulk_transfer(m_handle, CommandEndpoint, reinterpret_cast<unsigned char*>(bytes.data()),
        static_cast<int>(bytes.size()), &sent, static_cast<unsigned int>(m_writeTimeout));
}

void LibusbDevice::gather()
{
    if (!m_handle || !m_buffered)
        return;
    unsigned char packet[PacketSize];
    // Reads one packet at a time until a short or empty packet, an error such as the 2 ms timeout,
    // or GatherLimit bytes; 256 full packets end one gather even if more are waiting.
    for (int taken = 0; taken < GatherLimit; taken += PacketSize) {
        int got = 0;
        const int rc = libusb_bulk_transfer(m_handle, UploadEndpoint, packet, PacketSize, &got, GatherTimeoutMs);
        if (got > 0)
            m_buffer.append(reinterpret_cast<const char*>(packet), got);
        if (rc != 0 || got < PacketSize)
            break;
    }
}

int LibusbDevice::bufferedPackets()
{
    gather();
    // Only whole packets count: the bytes of a trailing short packet stay in the buffer but are
    // not counted.
    return static_cast<int>(m_buffer.size() / PacketSize);
}

QByteArray LibusbDevice::read(int bytes)
{
    // Asking for more than is buffered returns what there is.
    const QByteArray out = m_buffer.left(bytes);
    m_buffer.remove(0, out.size());
    return out;
}
