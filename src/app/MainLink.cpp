#include "app/MainLink.h"

#include "app/FormAbout.h"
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
    m_linkWindows = std::make_unique<LinkWindows>(main.interaction(), &main);
    auto askNote = [this](int cachedFiles) {
        TFormNote note(cachedFiles, &m_main);
        note.exec();
        return note.DialogConfirmed;
    };
    m_downloadWindows = std::make_unique<DownloadWindows>(main.interaction(), *this, askNote, &main);
    m_link = std::make_unique<InstrumentLink>(main, main.interaction(), *m_linkWindows);
    m_link->setDownloadPrompts(m_downloadWindows.get());
    m_link->setDownloadSink(this);
    connect(&main, &TFormMain::connectRequested, m_link.get(), &InstrumentLink::btnConnectClick);
    connect(&main, &TFormMain::stopRequested, m_link.get(), &InstrumentLink::btnStopClick);
    connect(&main, &TFormMain::downloadRequested, m_link.get(), &InstrumentLink::btnDownloadClick);
}

MainLink::~MainLink() = default;

int MainLink::cachedFileCount() const
{
    return m_data.iOdometer2();
}

void MainLink::clearCache()
{
    // Nothing of the old files stays on display once the cache is empty, even
    // when the download is then cancelled or fails.
    m_data.EmptyCache();
    m_main.ShowEmptyCache();
}

bool MainLink::fileArrived(const QString& name, const QString& explain, const QByteArray& bytes,
                           const QString& instrumentId)
{
    if (!m_data.AppendCachedFile(bytes, name, explain, instrumentId))
        return false;
    ShownFile shown;
    shown.bytes = bytes;
    shown.fileName = name;
    shown.explain = explain;
    shown.instrumentId = instrumentId;
    m_main.ShowCachedFile(shown);
    return true;
}

void MainLink::ShowFilesArrived()
{
    m_main.ShowFilesArrived();
    m_main.updateCacheCounters();
}

QString MainLink::askDescription(const QString& label)
{
    return TFormFileMemo::ask(&m_main, m_main.interaction(), label);
}

QString MainLink::askWorkpiece()
{
    return TFormPartSel::choose(&m_main, m_data, m_main.interaction());
}
