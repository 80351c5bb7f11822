#include "app/MainLink.h"

#include "app/DownloadNoteDialog.h"
#include "app/DownloadToCache.h"
#include "app/InstrumentCommands.h"
#include "app/LinkReport.h"
#include "app/MainWindow.h"
#include "database/MeasurementDatabase.h"
#include "database/ui/FileDescriptionDialog.h"
#include "database/ui/WorkpieceChoiceDialog.h"
#include "link/InstrumentLink.h"
#include "link/ui/ConnectWaitDialog.h"
#include "link/ui/DownloadProgressDialog.h"
#include "link/ui/DownloadWindows.h"
#include "link/ui/FileListDialog.h"
#include "link/ui/LinkWindows.h"

MainLink::MainLink(MainWindow& main, MeasurementDatabase& data, DataCache& cache)
    : m_main(main)
    , m_data(data)
{
    m_sink = std::make_unique<DownloadToCache>(main, cache);
    m_linkWindows = std::make_unique<LinkWindows>(main.interaction(), &main);
    auto askNote = [this](int cachedFiles) {
        DownloadNoteDialog note(cachedFiles, &m_main);
        note.exec();
        return note.confirmed;
    };
    m_downloadWindows = std::make_unique<DownloadWindows>(main.interaction(), *this, askNote, &main);
    m_link = std::make_unique<InstrumentLink>(main, *m_linkWindows);
    m_report = std::make_unique<LinkReport>(*m_link, main);
    m_link->setDownloadPrompts(m_downloadWindows.get());
    m_link->setDownloadSink(m_sink.get());
    connect(&main, &MainWindow::connectRequested, m_link.get(), &InstrumentLink::connectInstrument);
    connect(&main, &MainWindow::stopRequested, m_link.get(), &InstrumentLink::disconnectInstrument);
    connect(&main, &MainWindow::downloadRequested, m_link.get(), &InstrumentLink::startDownload);
    connect(m_linkWindows.get(), &LinkWindows::connectCancelled, &m_link->connection(), &Connection::cancelConnect);
    connect(m_downloadWindows.get(), &DownloadWindows::downloadCancelled, &m_link->download(), &Download::cancel);
    m_commands = std::make_unique<InstrumentCommands>(main, *m_link, cache, *m_downloadWindows);
    connect(&main, &MainWindow::copyImageRequested, m_commands.get(), &InstrumentCommands::copyScreen);
    connect(&main, &MainWindow::updateRequested, m_commands.get(), &InstrumentCommands::upgradeFirmware);
    connect(&main, &MainWindow::menuActionTriggered, m_commands.get(), [this](const QString& name) {
        if (name == QLatin1String("menuUpload"))
            m_commands->uploadParameterSet();
        else if (name == QLatin1String("menuOnlineDAC"))
            m_commands->setThresholds();
        else if (name == QLatin1String("menuPCKey"))
            m_commands->openKeypad();
    });
}

MainLink::~MainLink() = default;

QString MainLink::askDescription(const QString& label)
{
    return FileDescriptionDialog::ask(&m_main, m_main.interaction(), label);
}

QString MainLink::askWorkpiece()
{
    return WorkpieceChoiceDialog::choose(&m_main, m_data, m_main.interaction());
}
