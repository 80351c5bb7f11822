#include "app/MainLink.h"

#include "app/FormAbout.h"
#include "app/DownloadToCache.h"
#include "app/FormMain.h"
#include "database/TDataModule1.h"
#include "database/ui/TFormFileMemo.h"
#include "database/ui/TFormPartSel.h"
#include "link/InstrumentLink.h"
#include "link/ui/DownloadWindows.h"
#include "link/ui/TFormConnet.h"
#include "link/ui/TFormDownProg.h"
#include "link/ui/TFormFileList.h"
#include "link/ui/LinkWindows.h"

MainLink::MainLink(TFormMain& main, TDataModule1& data)
    : m_main(main)
    , m_data(data)
{
    m_sink = std::make_unique<DownloadToCache>(main, data);
    m_linkWindows = std::make_unique<LinkWindows>(main.interaction(), &main);
    auto askNote = [this](int cachedFiles) {
        TFormNote note(cachedFiles, &m_main);
        note.exec();
        return note.DialogConfirmed;
    };
    m_downloadWindows = std::make_unique<DownloadWindows>(main.interaction(), *this, askNote, &main);
    m_link = std::make_unique<InstrumentLink>(main, main.interaction(), *m_linkWindows);
    m_link->setDownloadPrompts(m_downloadWindows.get());
    m_link->setDownloadSink(m_sink.get());
    connect(&main, &TFormMain::connectRequested, m_link.get(), &InstrumentLink::btnConnectClick);
    connect(&main, &TFormMain::stopRequested, m_link.get(), &InstrumentLink::btnStopClick);
    connect(&main, &TFormMain::downloadRequested, m_link.get(), &InstrumentLink::btnDownloadClick);
    connect(m_linkWindows.get(), &LinkWindows::connectCancelled, &m_link->connection(), &Connection::cancelConnect);
    connect(m_downloadWindows.get(), &DownloadWindows::downloadCancelled, &m_link->download(), &Download::cancel);
}

MainLink::~MainLink() = default;

QString MainLink::askDescription(const QString& label)
{
    return TFormFileMemo::ask(&m_main, m_main.interaction(), label);
}

QString MainLink::askWorkpiece()
{
    return TFormPartSel::choose(&m_main, m_data, m_main.interaction());
}
