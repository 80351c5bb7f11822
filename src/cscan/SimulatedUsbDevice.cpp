/*
 * Simulates the instrument's upload without hardware. writeCommand records every command and, for
 * the two commands it knows, builds a settings block or a frame block and queues it.
 * bufferedPackets and read then hand that block out in 64-byte packets, as a driver that buffers
 * would. Blocks reach m_buffer only while the device is open and buffered upload is on. A late
 * frame waits in m_pending until enough packet queries have passed, or until the next frame
 * request moves it ahead of the new frame. Each frame built advances m_frames, which sets where
 * the echo lies.
 */
#include "cscan/SimulatedUsbDevice.h"

#include "cscan/CScanSession.h"
#include "data/DemoSet.h"
#include "data/ParameterSet.h"
#include "data/Waveform.h"

#include <cmath>

SimulatedUsbDevice::SimulatedUsbDevice(int tracePoints, int pixelsPerPercent)
    : m_tracePoints(tracePoints)
    , m_pixelsPerPercent(pixelsPerPercent)
{
}

UsbDevice::OpenResult SimulatedUsbDevice::open()
{
    // Only the Opened result marks the device open; any other result leaves it closed, so
    // usbIdentifier returns 0 and queue drops blocks.
    if (openResult == OpenResult::Opened)
        m_open = true;
    return openResult;
}

void SimulatedUsbDevice::close()
{
    m_open = false;
    // Both arrived and pending bytes are dropped, so a reopened device starts with nothing
    // waiting.
    m_buffer.clear();
    m_pending.clear();
}

quint32 SimulatedUsbDevice::usbIdentifier()
{
    return m_open ? identifier : 0;
}

void SimulatedUsbDevice::queue(const QByteArray& block)
{
    // Blocks asked for while closed, or before setBufferedUpload(true), are lost, as an upload
    // with no host buffer would be.
    if (!m_open || !m_buffered)
        return;
    // While a delay runs, further blocks join the late frame in m_pending and arrive together with
    // it.
    if (m_delay > 0)
        m_pending += block;
    else
        m_buffer += block;
}

void SimulatedUsbDevice::writeCommand(const QByteArray& command)
{
    // Every command is recorded, even while closed, so a test sees exactly what was sent.
    commands << command;
    if (!m_open)
        return;
    if (command == QByteArray("\xC0\xC0", 2)) {
        queue(settingsBlock());
    } else if (command == QByteArray("\xD1\xD1", 2)) {
        // A late frame is there by the time the next one is asked for.
        m_buffer += m_pending;
        m_pending.clear();
        // The delay applies to one frame only: it is taken here and reset. With 3, the third
        // bufferedPackets call after this request releases the frame.
        m_delay = frameDelayQueries;
        frameDelayQueries = 0;
        QByteArray block = frameBlock();
        // Also one frame only: +1 appends 64 zero bytes, and -2 chops the last 128 bytes off the
        // frame.
        if (nextFramePacketError > 0)
            block += QByteArray(nextFramePacketError * PacketSize, '\0');
        else if (nextFramePacketError < 0)
            block.chop(-nextFramePacketError * PacketSize);
        nextFramePacketError = 0;
        queue(block);
    }
}

int SimulatedUsbDevice::bufferedPackets()
{
    // The count drops only while positive. The call that brings it to zero moves the pending bytes
    // over before counting, so that same call already sees them.
    if (m_delay > 0 && --m_delay == 0) {
        m_buffer += m_pending;
        m_pending.clear();
    }
    // Only whole packets are counted; a shorter tail left by an odd-sized read is not.
    return static_cast<int>(m_buffer.size() / PacketSize);
}

QByteArray SimulatedUsbDevice::read(int bytes)
{
    // Takes from the front of the buffer; when fewer bytes wait, it returns what there is, and an
    // empty buffer gives an empty array.
    const QByteArray out = m_buffer.left(bytes);
    m_buffer.remove(0, out.size());
    return out;
}

QByteArray SimulatedUsbDevice::settingsBlock() const
{
    InstrumentSettings p = demonstrationCommonParameters();
    p.range = 100;
    p.velocity = 5920;
    p.gateAStart = 20;
    p.gateAWidth = 30;
    // Gate heights are in pixels: 40 % at 2 pixels per percent gives 80.
    p.gateAHeight = 40 * m_pixelsPerPercent;
    p.gateBStart = 60;
    p.gateBWidth = 20;
    p.gateBHeight = 30 * m_pixelsPerPercent;
    p.gain = 42;
    // SettingsOffset zero bytes come first, then the encoded parameters; resize pads the block to
    // SettingsPackets whole packets, or cuts it if it is longer.
    QByteArray block(CScanSession::SettingsOffset, '\0');
    block += encodeParameterBlock(p);
    block.resize(CScanSession::SettingsPackets * PacketSize, '\0');
    return block;
}

QByteArray SimulatedUsbDevice::frameBlock()
{
    // The probe passes over the flaw every 80 frames (4 s).
    const double phase = (m_frames % 80) / 80.0;
    // The echo moves from 25 % to 65 % of the trace during one cycle, and its height peaks at
    // mid-cycle: phase 0.5 gives 10 + 80 = 90 %.
    const double path = 25 + 40 * phase;
    const double height = 10 + 80 * std::exp(-std::pow((phase - 0.5) / 0.15, 2));
    // The count rises before the samples are built, so the grass below already uses the new frame
    // number.
    ++m_frames;
    // The list holds 2 × tracePoints zeros; only the first tracePoints are filled.
    TraceSampleList samples(2 * m_tracePoints, 0);
    for (int i = 0; i < m_tracePoints; ++i) {
        // x is the position in percent of the trace: i = 110 of 220 gives 50.
        const double x = 100.0 * i / m_tracePoints;
        const double grass = 1.5 + std::fmod(i * 7919.0 + m_frames * 104729.0, 23.0) / 10.0;
        const double flaw = height * std::exp(-std::pow((x - path) / 1.2, 2));
        const double backWall = 70 * std::exp(-std::pow((x - 80) / 1.5, 2));
        const double initial = 100 * std::exp(-std::pow(x / 2.0, 2));
        // Each sample is the strongest of the four parts, capped at 100 % and scaled to pixels: 45
        // % at 2 pixels per percent gives 90.
        const double percent = std::min(100.0, std::max({ grass, flaw, backWall, initial }));
        samples[i] = static_cast<quint16>(std::lround(percent * m_pixelsPerPercent));
    }
    QByteArray block = encodeTrace(samples, m_tracePoints);
    // Padded (or cut) to exactly FramePackets packets.
    block.resize(CScanSession::FramePackets * PacketSize, '\0');
    return block;
}
