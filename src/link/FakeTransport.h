#pragma once
#include "link/Transport.h"

#include <QList>

class VirtualClock;

// The transport of the unit tests: no device, a virtual clock. What the link
// writes is kept in `written` and announced by frameWritten(); the test plays
// the instrument by feeding bytes with receive(), now or later through the
// clock. Received bytes pass the same chunk rules as on a real port.
class FakeTransport : public Transport {
    Q_OBJECT
public:
    explicit FakeTransport(VirtualClock& clock, QObject* parent = nullptr);

    bool openPort() override;
    void closePort() override;
    bool writePort(const QByteArray& bytes) override;
    bool isOpen() const override { return m_open; }

    // Bytes arriving on the line now.
    void receive(const QByteArray& bytes);
    // Bytes arriving `ms` from now (dropped if the port is closed by then).
    void receiveAfter(qint64 ms, const QByteArray& bytes);
    // The device goes away (adapter unplugged): the port closes and says so.
    void loseDevice(const QString& reason = QStringLiteral("No such device"));
    // The device goes away while nothing is read (adapter unplugged while
    // the link is idle): only the port watch can notice.
    void loseDeviceQuietly() { m_goneQuietly = true; }
    // Makes the next openPort calls fail for this reason (None: succeed).
    void setOpenFailure(OpenFailure why, const QString& group = QString());

    QList<QByteArray> written;
    int openCount = 0;
    int closeCount = 0;

Q_SIGNALS:
    void frameWritten(const QByteArray& bytes);

protected:
    bool deviceGone(QString* reason) override;

private:
    VirtualClock& m_clock;
    OpenFailure m_openFailure = OpenFailure::None;
    QString m_failureGroup;
    bool m_open = false;
    bool m_goneQuietly = false;
};
