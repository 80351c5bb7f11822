/*
 * Listens to the link's connection, download and protocol signals and puts them into the host's
 * status bar panels and message boxes. Connection states drive the connection and info panels.
 * Download progress and retries drive the progress panel. Each exchange's end either clears that
 * panel or explains the outcome to the user. Beyond the link and host it was given, it keeps no
 * state of its own.
 */
#include "app/LinkReport.h"

#include "app/CommandHost.h"
#include "config/Interaction.h"
#include "config/Language.h"
#include "link/InstrumentLink.h"
#include "link/Transport.h"

LinkReport::LinkReport(InstrumentLink& link, CommandHost& host, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_host(host)
{
    connect(&link.connection(), &Connection::stateChanged, this, &LinkReport::connectionStateChanged);
    connect(&link.connection(), &Connection::connectFinished, this, &LinkReport::connectFinished);
    connect(&link.connection(), &Connection::connectionLost, this, &LinkReport::connectionLost);
    connect(&link.download(), &Download::stateChanged, this, &LinkReport::downloadStateChanged);
    connect(&link.download(), &Download::progressed, this, &LinkReport::progressed);
    connect(&link.download(), &Download::finished, this, &LinkReport::downloadFinished);
    connect(&link.protocol(), &LinkProtocol::retrying, this, &LinkReport::retrying);
    connect(&link.protocol(), &LinkProtocol::requestRefused, this, &LinkReport::requestRefused);
}

void LinkReport::requestRefused()
{
    // The link refused a request, so it is shown as information rather than as an error.
    m_host.interaction().showMessage(
        UserText::program("LinkBusy"), Msg::CommunicationErrorCaption, MessageIcon::Information);
}

void LinkReport::connectionStateChanged(ConnectionState state)
{
    switch (state) {
    case ConnectionState::Disconnecting:
        m_host.setProgressPanel(MessageTable(Msg::Disconnecting));
        break;
    case ConnectionState::Disconnected:
        m_host.setProgressPanel(QString());
        m_host.setConnectionPanel(MessageTable(Msg::NotConnected));
        // After a disconnect, the info panel shows the company name of the connection's model in
        // place of the instrument identifier.
        m_host.setInfoPanel(m_link.connection().model().companyName);
        break;
    // These states leave the panels as they are.
    case ConnectionState::Connecting:
    case ConnectionState::Identified:
    case ConnectionState::Connected:
        break;
    }
}

void LinkReport::connectFinished(const ConnectResult& result)
{
    Interaction& ui = m_host.interaction();
    switch (result.outcome) {
    case ConnectOutcome::Connected:
        m_host.setProgressPanel(QString());
        // The connection panel reads the port name followed by the "connected" suffix.
        m_host.setConnectionPanel(result.port + MessageTable(Msg::ConnectedSuffix));
        m_host.setInfoPanel(MessageTable(Msg::InstrumentIdPrefix) + result.instrumentId);
        break;
    case ConnectOutcome::NoAnswer:
        ui.showMessage(Msg::InstrumentNotResponding, Msg::CommunicationErrorCaption, MessageIcon::Warning);
        break;
    case ConnectOutcome::NotAnInstrument:
        ui.showMessage(UserText::program("NotAnInstrument").arg(result.port), Msg::CommunicationErrorCaption,
            MessageIcon::Warning);
        break;
    case ConnectOutcome::PortLost:
        // A port lost while connecting gets the same message as a connection lost later.
        connectionLost(result.port, result.reason);
        break;
    // The user cancelled, so nothing is shown.
    case ConnectOutcome::Cancelled:
        break;
    }
}

void LinkReport::connectionLost(const QString& port, const QString& reason)
{
    m_host.interaction().showMessage(
        UserText::program("PortLost").arg(port).arg(reason), Msg::CommunicationErrorCaption, MessageIcon::Warning);
}

void LinkReport::downloadStateChanged(DownloadState state)
{
    // The directory is asked for before any page has answered.
    if (state == DownloadState::ReadingDirectory)
        m_host.setProgressPanel(MessageTable(Msg::Transferring));
}

void LinkReport::progressed(const TransferProgress& progress)
{
    // For example, "Transferring 3/12", page out of page total.
    m_host.setProgressPanel(MessageTable(Msg::Transferring) + QLatin1Char(' ') + QString::number(progress.page)
        + QLatin1Char('/') + QString::number(progress.pageTotal));
}

void LinkReport::retrying(int attempt)
{
    // The attempt number follows the "resending" text after two spaces.
    m_host.setProgressPanel(MessageTable(Msg::Resending) + QStringLiteral("  ") + QString::number(attempt));
}

void LinkReport::downloadFinished(const DownloadResult& result)
{
    Interaction& ui = m_host.interaction();
    switch (result.outcome) {
    case DownloadOutcome::Complete:
        // The last page's counters stay up while the message is read.
        ui.showMessage(Msg::TransferComplete, Msg::InformationCaption, MessageIcon::Information);
        m_host.setProgressPanel(QString());
        return;
    case DownloadOutcome::Empty:
        m_host.setProgressPanel(QString());
        ui.showMessage(Msg::NothingToTransfer, Msg::InformationCaption, MessageIcon::Information);
        return;
    case DownloadOutcome::TooLarge:
        m_host.setProgressPanel(QString());
        ui.showMessage(Msg::FileTooLarge, Msg::TransferErrorCaption, MessageIcon::Error);
        return;
    case DownloadOutcome::NoAnswer:
        m_host.setProgressPanel(QString());
        ui.showMessage(Msg::TransferFailed, Msg::TransferErrorCaption, MessageIcon::Error);
        return;
    case DownloadOutcome::DamagedPage:
        m_host.setProgressPanel(QString());
        // An empty file name means a directory page arrived damaged, so that message names only
        // the page.
        ui.showMessage(UserText(Msg::TransferFailed)
                + (result.fileName.isEmpty()
                        ? UserText::program("DirectoryPageArrivedDamaged").arg(result.page)
                        : UserText::program("PageArrivedDamaged").arg(result.fileName).arg(result.page)),
            Msg::TransferErrorCaption, MessageIcon::Error);
        return;
    case DownloadOutcome::NotStarted:
    case DownloadOutcome::Cancelled:
    case DownloadOutcome::PortLost:
    case DownloadOutcome::LinkBusy:
        // Nothing to say: the user chose so, or the connection or the
        // link's refusal tells.
        m_host.setProgressPanel(QString());
        return;
    }
}
