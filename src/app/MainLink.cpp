/*
 * Builds the main window's side of the instrument link and answers the link's description prompts.
 * The constructor creates the download sink, the link and download windows, the link itself and
 * its report. It then hands the link its prompts and sink, and wires each window's cancel signal
 * to the matching connection or download cancel slot. The instrument commands are made last, from
 * the finished link. Communication menu items are dispatched by action object name, and both
 * prompt methods open dialogs parented to the host's dialog window.
 */
#include "app/MainLink.h"

#include "app/CommandHost.h"
#include "app/DownloadNoteDialog.h"
#include "app/DownloadToCache.h"
#include "app/InstrumentCommands.h"
#include "app/LinkReport.h"
#include "database/MeasurementDatabase.h"
#include "database/ui/FileDescriptionDialog.h"
#include "database/ui/WorkpieceChoiceDialog.h"
#include "link/InstrumentLink.h"
#include "link/ui/ConnectWaitDialog.h"
#include "link/ui/DownloadProgressDialog.h"
#include "link/ui/DownloadWindows.h"
#include "link/ui/FileListDialog.h"
#include "link/ui/LinkWindows.h"

MainLink::MainLink(CommandHost& host, FileDisplay& display, MainWindowShell& shell, CacheCommands& cacheCommands,
    CommandBar& commands, MeasurementDatabase& data, DataCache& cache)
    : m_host(host)
    , m_data(data)
{
    QWidget* parent = host.dialogParent();
    m_sink = std::make_unique<DownloadToCache>(cacheCommands, commands, cache);
    m_linkWindows = std::make_unique<LinkWindows>(host.interaction(), parent);
    // The download windows call this before a download. It shows a modal note with the number of
    // files already cached and returns whether the user confirmed. The dialog parent is looked up
    // at each call, not captured once.
    auto askNote = [this](int cachedFiles) {
        DownloadNoteDialog note(cachedFiles, m_host.dialogParent());
        note.exec();
        return note.confirmed;
    };
    m_downloadWindows = std::make_unique<DownloadWindows>(host.interaction(), *this, askNote, parent);
    // The link takes the link windows, so it is made after them; the download windows reach it
    // below through setDownloadPrompts.
    m_link = std::make_unique<InstrumentLink>(shell, *m_linkWindows);
    m_report = std::make_unique<LinkReport>(*m_link, host);
    m_link->setDownloadPrompts(m_downloadWindows.get());
    m_link->setDownloadSink(m_sink.get());
    connect(m_linkWindows.get(), &LinkWindows::connectCancelled, &m_link->connection(), &Connection::cancelConnect);
    connect(m_downloadWindows.get(), &DownloadWindows::downloadCancelled, &m_link->download(), &Download::cancel);
    m_commands = std::make_unique<InstrumentCommands>(host, display, *m_link, cache, *m_downloadWindows);
}

// Defined here, where the owned types are complete. Members are destroyed in reverse declaration
// order, so the commands and report go before the link, and the link before its windows and sink.
MainLink::~MainLink() = default;

void MainLink::runMenuCommand(const QString& objectName)
{
    // Any other object name does nothing.
    if (objectName == QLatin1String("menuUpload"))
        m_commands->uploadParameterSet();
    else if (objectName == QLatin1String("menuOnlineDAC"))
        m_commands->setThresholds();
    else if (objectName == QLatin1String("menuPCKey"))
        m_commands->openKeypad();
}

QString MainLink::askDescription(const QString& label)
{
    return FileDescriptionDialog::ask(m_host.dialogParent(), m_host.interaction(), label);
}

QString MainLink::askWorkpiece()
{
    return WorkpieceChoiceDialog::choose(m_host.dialogParent(), m_data, m_host.interaction());
}
