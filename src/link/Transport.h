#pragma once
#include "link/ChunkAssembler.h"
#include "link/Clock.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

// Why a port would not open; the port dialog explains some of them.
enum class OpenFailure {
    None,
    AlreadyOpen,  // "This serial port already opened"
    NotFound,     // no such device
    NoPermission, // the device exists but the user may not open it
    InUse,        // another program holds it
    NotSerial,    // "File handle is not a comm handle "
    Other,
};

// The one way to the instrument: open, close, write, and chunks of received
// bytes. The serial port (Comm), the in-memory fake of the unit tests and the
// pseudo-terminal of the simulated instrument (a Comm on /dev/pts/N) all
// behave alike behind it. Received bytes go through the chunk rules of
// ChunkAssembler before they reach chunkReceived.
class Transport : public QObject {
    Q_OBJECT
public:
    // The texts a failed openPort leaves in errorText().
    static constexpr const char* AlreadyOpenText = "This serial port already opened";
    static constexpr const char* OpenErrorText = "Error opening serial port";
    static constexpr const char* NotCommText = "File handle is not a comm handle ";
    static constexpr const char* BufferErrorText = "Cannot setup comm buffer";

    explicit Transport(Clock& clock, QObject* parent = nullptr);

    // The device to open: a path such as /dev/ttyUSB0 or /dev/pts/3.
    QString portName() const { return m_portName; }
    void setPortName(const QString& name) { m_portName = name; }

    // Opens portName with the line settings of the instruments; false with
    // errorText() and failure() set when it cannot.
    virtual bool openPort() = 0;
    // Closes the port and forgets bytes not yet written or handed over; a
    // closed port stays closed.
    virtual void closePort() = 0;
    // Queues the bytes for writing, in order; false at once when the port is
    // closed or there is nothing (or more than 65535 bytes) to write.
    virtual bool writePort(const QByteArray& bytes) = 0;
    virtual bool isOpen() const = 0;
    // Bits per second on the line, 0 when the line takes no time (a port
    // without a device behind it, a simulated instrument that writes its
    // replies at once). A byte is ten bits: start, eight, stop.
    int lineRate() const { return m_lineRate; }
    void setLineRate(int bitsPerSecond) { m_lineRate = bitsPerSecond; }

    QString errorText() const { return m_errorText; }
    OpenFailure failure() const { return m_failure; }
    // The group that owns the device after a NoPermission failure.
    QString deviceGroup() const { return m_deviceGroup; }

    ChunkAssembler& chunks() { return m_chunks; }

    // How often an open port is looked at while nothing arrives: an
    // instrument unplugged while the link is idle is noticed within this
    // time, without a byte sent to it.
    static constexpr int WatchIntervalMs = 500;

Q_SIGNALS:
    // One chunk of received bytes (at most 2048), in the order received.
    void chunkReceived(const QByteArray& chunk);
    // The port failed after opening (device unplugged, the other end of a
    // pseudo-terminal closed); it is closed already. The link ends the
    // connection at once.
    void portFailed(const QString& text);
    // Every block handed to the line, for traffic logs.
    void bytesWritten(const QByteArray& bytes);

protected:
    // Bytes read from the line, before the chunk rules.
    void bytesArrived(const QByteArray& bytes) { m_chunks.append(bytes); }
    void clearFailure();
    bool fail(OpenFailure why, const QString& text, const QString& group = QString());

    // The port watch: started when a port opens, stopped when it closes.
    // Every WatchIntervalMs it asks deviceGone(); a device that has gone
    // closes the port and is reported with portFailed, as a failed read
    // would report it.
    void startWatch();
    void stopWatch();
    // Whether the device behind the open port has gone away (the adapter's
    // device node removed, the other end of a pseudo-terminal closed), with
    // the system's words for it. Looks only; never writes to the line.
    virtual bool deviceGone(QString* reason)
    {
        (void)reason;
        return false;
    }

private:
    void watch();

    ChunkAssembler m_chunks;
    std::unique_ptr<ClockTimer> m_watch;
    QString m_portName;
    QString m_errorText;
    QString m_deviceGroup;
    OpenFailure m_failure = OpenFailure::None;
    int m_lineRate = 0;
};
