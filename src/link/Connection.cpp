#include "link/Connection.h"

#include "config/CommandButtons.h"
#include "config/ModelRegistry.h"
#include "link/Clock.h"
#include "link/ConnectionPrompts.h"
#include "link/Frame.h"
#include "link/LinkProtocol.h"
#include "link/LinkSession.h"
#include "link/Transport.h"

namespace {

// The identify reply carries the identifier from frame offset 5.
constexpr int IdentifierOffset = Frame::PayloadOffset;

// Identifiers are 12 characters of printable ASCII ("U" and digits on the
// instruments of the family). Anything else, above all an empty reply, comes
// from a device that is not one of them.
bool plausibleIdentifier(const QByteArray& reply)
{
    if (reply.size() < IdentifierOffset + LinkSession::IdentifierLength + 3)
        return false;
    bool anyVisible = false;
    for (int i = 0; i < LinkSession::IdentifierLength; ++i) {
        const auto c = static_cast<quint8>(reply.at(IdentifierOffset + i));
        if (c < 0x20 || c > 0x7E)
            return false;
        anyVisible = anyVisible || c != ' ';
    }
    return anyVisible;
}
} // namespace

Connection::Connection(LinkProtocol& link, Transport& comm, Clock& clock, LinkSession& session, InstrumentModel& model,
    MainWindowShell& shell, ConnectionPrompts& prompts, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_comm(comm)
    , m_session(session)
    , m_model(model)
    , m_shell(shell)
    , m_prompts(prompts)
    , m_identifiedWait(clock.createTimer())
{
    m_identify.onReply = [this](const QByteArray& reply) { identifyReplied(reply); };
    m_identify.onGiveUp = [this] { identifyGaveUp(); };
    m_disconnect.onReply = [this](const QByteArray&) { disconnected(); };
    m_disconnect.onGiveUp = [this] { disconnectGaveUp(); };
    connect(m_identifiedWait.get(), &ClockTimer::timeout, this, &Connection::identifiedShown);
}

Connection::~Connection()
{
    m_link.abandon(m_identify);
    m_link.abandon(m_disconnect);
}

void Connection::connectInstrument()
{
    if (m_state != ConnectionState::Disconnected)
        return;
    m_session.upgradePending = false;
    m_session.directoryRead = false;
    m_session.pageRepliesNameRequest = false;
    if (!m_prompts.choosePort(m_comm) || !m_comm.isOpen())
        return;
    if (!m_link.sendFrame(Command::Identify, QByteArray(), m_identify)) {
        m_comm.closePort();
        return;
    }
    enter(ConnectionState::Connecting);
    m_shell.saveAndDisableButtons();
    m_prompts.showConnectWindow();
}

bool Connection::identifyForUpgrade()
{
    if (m_state != ConnectionState::Connected || !m_link.sendFrame(Command::Identify, QByteArray(), m_identify))
        return false;
    m_session.upgradePending = true;
    return true;
}

void Connection::identifyReplied(const QByteArray& reply)
{
    if (!plausibleIdentifier(reply)) {
        if (m_session.upgradePending && m_state == ConnectionState::Connected) {
            endConnectionBeforeUpgrade(ConnectOutcome::NotAnInstrument);
            return;
        }
        closeAfterFailedConnect();
        finishConnect(ConnectOutcome::NotAnInstrument);
        return;
    }
    // The reply was checked in a zero-filled work area; a short one reads as
    // zero bytes there, never past its end.
    QByteArray id(LinkSession::IdentifierLength, '\0');
    const qsizetype available = qBound<qsizetype>(0, reply.size() - IdentifierOffset, id.size());
    std::copy_n(reply.constData() + IdentifierOffset, available, id.data());
    m_session.identifierBytes = id;
    m_session.instrumentId = QString::fromLatin1(id);
    selectModel(m_model, identifyModel(m_model, m_session.instrumentId));
    m_session.connectedModel = m_model;
    finishConnect(ConnectOutcome::Connected);

    if (m_session.upgradePending) {
        m_session.upgradePending = false;
        Q_EMIT upgradeIdentified();
        return;
    }
    enter(ConnectionState::Identified);
    m_identifiedWait->start(m_showIdentifiedMs);
}

void Connection::identifiedShown()
{
    m_prompts.closeConnectWindow();
    enter(ConnectionState::Connected);
    m_shell.showConnectedState(m_session.instrumentId);
}

void Connection::identifyGaveUp()
{
    if (m_session.upgradePending && m_state == ConnectionState::Connected) {
        endConnectionBeforeUpgrade(ConnectOutcome::NoAnswer);
        return;
    }
    closeAfterFailedConnect();
    finishConnect(ConnectOutcome::NoAnswer);
}

void Connection::endConnectionBeforeUpgrade(ConnectOutcome outcome)
{
    // The instrument no longer answers as it did: the connection is over
    // and nothing is written into it.
    m_session.upgradePending = false;
    m_session.directoryRead = false;
    m_comm.closePort();
    enter(ConnectionState::Disconnected);
    m_shell.showDisconnectedState();
    finishConnect(outcome);
}

void Connection::closeAfterFailedConnect()
{
    m_link.abandon(m_identify);
    m_identifiedWait->stop();
    m_session.upgradePending = false;
    m_prompts.closeConnectWindow();
    m_comm.closePort();
    enter(ConnectionState::Disconnected);
    m_shell.restoreButtons();
}

void Connection::finishConnect(ConnectOutcome outcome, const QString& reason)
{
    ConnectResult result;
    result.outcome = outcome;
    result.port = m_comm.portName();
    if (outcome == ConnectOutcome::Connected)
        result.instrumentId = m_session.instrumentId;
    result.reason = reason;
    Q_EMIT connectFinished(result);
}

void Connection::cancelConnect()
{
    if (m_state != ConnectionState::Connecting && m_state != ConnectionState::Identified)
        return;
    closeAfterFailedConnect();
    finishConnect(ConnectOutcome::Cancelled);
}

void Connection::portLost(const QString& reason)
{
    switch (m_state) {
    case ConnectionState::Disconnected:
        return;
    case ConnectionState::Connecting:
    case ConnectionState::Identified:
        closeAfterFailedConnect();
        finishConnect(ConnectOutcome::PortLost, reason);
        return;
    case ConnectionState::Disconnecting:
        // The user was leaving anyway.
        disconnectGaveUp();
        return;
    case ConnectionState::Connected:
        m_session.directoryRead = false;
        disconnectGaveUp();
        Q_EMIT connectionLost(m_comm.portName(), reason);
        return;
    }
}

bool Connection::disconnectInstrument()
{
    // While another exchange is under way (a key press, a screen refresh)
    // the request is refused and the connection stays as it is.
    if (m_state != ConnectionState::Connected
        || !m_link.sendFrame(Command::Disconnect, m_session.identifierBytes, m_disconnect))
        return false;
    m_session.directoryRead = false;
    enter(ConnectionState::Disconnecting);
    m_shell.saveAndDisableButtons();
    m_session.upgradePending = false;
    return true;
}

void Connection::disconnected()
{
    m_comm.closePort();
    enter(ConnectionState::Disconnected);
    m_shell.showDisconnectedState();
}

void Connection::disconnectGaveUp()
{
    // The instrument did not confirm; the user asked to leave, so the
    // program leaves all the same, without a word.
    m_comm.closePort();
    enter(ConnectionState::Disconnected);
    m_shell.showDisconnectedState();
}

void Connection::enter(ConnectionState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}
