#pragma once
#include "link/Transport.h"

#include <QSerialPort>

#include <sys/types.h>

// The serial port to the instrument, on Qt's serial port: 38400 baud, 8 data
// bits, no parity, one stop bit, DTR on, RTS off, no flow control, bytes
// passed on unchanged. Qt reads and writes on the event loop, so received
// bytes reach the chunk rules on the user-interface thread and writes leave
// in the order they were queued. Also used on the pseudo-terminal of the
// simulated instrument, which is just another device path.
class Comm : public Transport {
    Q_OBJECT
public:
    static constexpr int BaudRate = 38400;

    explicit Comm(Clock& clock, QObject* parent = nullptr);
    ~Comm() override;

    bool openPort() override;
    void closePort() override;
    bool writePort(const QByteArray& bytes) override;
    bool isOpen() const override { return m_port.isOpen(); }

protected:
    bool deviceGone(QString* reason) override;

private:
    bool holdExclusively();
    bool applyLineSettings();
    void readAvailable();
    void portError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    dev_t m_device = 0; // the device number opened, to tell a node made anew for another adapter
    bool m_closing = false;
};
