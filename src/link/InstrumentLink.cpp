#include "link/InstrumentLink.h"

#include "config/ModelRegistry.h"
#include "link/Comm.h"
#include "link/SystemClock.h"

InstrumentLink::InstrumentLink(MainWindowShell& shell, ConnectionPrompts& prompts, QObject* parent)
    : QObject(parent)
    , m_ownClock(std::make_unique<SystemClock>())
{
    m_clock = m_ownClock.get();
    m_ownComm = std::make_unique<Comm>(*m_clock);
    m_comm = m_ownComm.get();
    build(currentModel(), shell, prompts);
}

InstrumentLink::InstrumentLink(Transport& comm, Clock& clock, InstrumentModel& model, MainWindowShell& shell,
    ConnectionPrompts& prompts, QObject* parent)
    : QObject(parent)
    , m_clock(&clock)
    , m_comm(&comm)
{
    build(model, shell, prompts);
}

InstrumentLink::~InstrumentLink()
{
    // The exchanges go before the protocol that may still point at them.
    m_keypad.reset();
    m_thresholdWrite.reset();
    m_upload.reset();
    m_screenCopy.reset();
    m_download.reset();
    m_connection.reset();
    m_protocol.reset();
}

void InstrumentLink::build(InstrumentModel& model, MainWindowShell& shell, ConnectionPrompts& prompts)
{
    m_protocol = std::make_unique<LinkProtocol>(*m_comm, *m_clock, shell);
    m_connection = std::make_unique<Connection>(*m_protocol, *m_comm, *m_clock, m_session, model, shell, prompts);
    m_download = std::make_unique<Download>(*m_protocol, *m_clock, m_session, shell);
    m_screenCopy = std::make_unique<ScreenCopy>(*m_protocol, m_session, shell);
    m_upload = std::make_unique<Upload>(*m_protocol, *m_clock, shell);
    m_thresholdWrite = std::make_unique<ThresholdWrite>(*m_protocol);
    m_keypad = std::make_unique<RemoteKeypad>(*m_protocol, *m_clock, m_session);
    // A port that has gone away ends everything at once, in this order: the
    // request out is forgotten (no resends into a dead port), a download
    // stops and gives its buttons back, the connection shows the
    // disconnected state and reports the loss.
    connect(m_comm, &Transport::portFailed, this, [this](const QString& reason) {
        m_protocol->portLost();
        m_download->portLost();
        m_screenCopy->portLost();
        m_upload->portLost();
        m_thresholdWrite->portLost();
        m_keypad->portLost();
        m_connection->portLost(reason);
    });
}

void InstrumentLink::connectInstrument()
{
    m_connection->connectInstrument();
}

void InstrumentLink::disconnectInstrument()
{
    m_connection->disconnectInstrument();
}

void InstrumentLink::startDownload()
{
    m_download->startDownload();
}
