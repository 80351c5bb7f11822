#pragma once
#include "link/Exchange.h"
#include "link/LinkOutcome.h"

#include <QObject>

#include <memory>

class Clock;
class ClockTimer;
class ConnectionPrompts;
class LinkProtocol;
class MainWindowShell;
class Transport;
struct LinkSession;
struct InstrumentModel;

enum class ConnectionState {
    Disconnected,  // port closed, "连接" in front
    Connecting,    // port open, identify request out, wait window shown
    Identified,    // identifier received; the wait window stays a moment
    Connected,     // "断开" in front, link buttons enabled
    Disconnecting, // disconnect request out
};

// Connecting to an instrument and leaving it. Connecting opens the port the
// user picks, asks "A" (identify) and takes the 12-character identifier of
// the reply, which selects the instrument model; disconnecting sends "B"
// with the same identifier and closes the port. An instrument that never
// answers "A" is reported and the port closed; one that never answers "B" is
// left anyway, since the user asked to go.
//
// Only an instrument of the family answers "A" with a 12-character printable
// identifier. A device that echoes what it is sent returns the request itself,
// a valid "A" frame with nothing in it: such a reply is refused, the port
// closed and the user told that the device does not answer as an instrument.
// The user may cancel the connect while it waits; and when the port goes
// away (an adapter unplugged, the other end closed) the connection ends at
// once instead of resending into a dead port.
//
// Each attempt to connect ends with `connectFinished` and its outcome; a
// connection that ends because the port went away says so with
// `connectionLost`. Buttons follow through MainWindowShell; every word the
// user sees is chosen by whoever listens.
class Connection : public QObject {
    Q_OBJECT
public:
    // How long the wait window stays after the identifier has arrived, so
    // that the user sees the connect succeed.
    static constexpr int ShowIdentifiedMs = 500;

    Connection(LinkProtocol& link, Transport& comm, Clock& clock, LinkSession& session, InstrumentModel& model,
        MainWindowShell& shell, ConnectionPrompts& prompts, QObject* parent = nullptr);
    ~Connection() override;

    ConnectionState state() const { return m_state; }
    // The model record the identifier selects (the company name of the
    // status bar comes from it).
    const InstrumentModel& model() const { return m_model; }
    // How long the wait window stays; 0 for a caller without windows.
    void setShowIdentifiedMs(int ms) { m_showIdentifiedMs = ms; }

public Q_SLOTS:
    void connectInstrument();
    // False when it cannot be sent now (not connected, or the link busy
    // with another exchange, which says so with LinkProtocol::requestRefused).
    bool disconnectInstrument();
    // Asks the connected instrument for its identifier once more before a
    // firmware upgrade: the reply goes on with `upgradeIdentified`; no
    // answer ends the connection like a failed connect (NoAnswer).
    bool identifyForUpgrade(); // false when it cannot be sent now
    // The user cancelled the connect wait window: the port is closed.
    void cancelConnect();
    // The port reported that the device is gone, with the port's reason.
    void portLost(const QString& reason);

Q_SIGNALS:
    void stateChanged(ConnectionState state);
    // An attempt to connect has ended. Connected is reported the moment the
    // identifier arrives, before the wait window closes.
    void connectFinished(const ConnectResult& result);
    // The port went away while connected; the connection has ended.
    void connectionLost(const QString& port, const QString& reason);
    // An identify reply while `upgradePending`: the firmware upgrade goes on.
    void upgradeIdentified();

private:
    void identifyReplied(const QByteArray& reply);
    void closeAfterFailedConnect();
    void endConnectionBeforeUpgrade(ConnectOutcome outcome);
    void finishConnect(ConnectOutcome outcome, const QString& reason = QString());
    void identifyGaveUp();
    void identifiedShown();
    void disconnected();
    void disconnectGaveUp();
    void enter(ConnectionState state);

    LinkProtocol& m_link;
    Transport& m_comm;
    LinkSession& m_session;
    InstrumentModel& m_model;
    MainWindowShell& m_shell;
    ConnectionPrompts& m_prompts;
    std::unique_ptr<ClockTimer> m_identifiedWait;
    ExchangeHandlers m_identify;
    ExchangeHandlers m_disconnect;
    ConnectionState m_state = ConnectionState::Disconnected;
    int m_showIdentifiedMs = ShowIdentifiedMs;
};
