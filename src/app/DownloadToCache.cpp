#include "app/DownloadToCache.h"

#include "app/MainWindow.h"
#include "database/MeasurementDatabase.h"

DownloadToCache::DownloadToCache(MainWindow& main, MeasurementDatabase& data)
    : m_main(main)
    , m_data(data)
{
}

int DownloadToCache::cachedFileCount() const
{
    return m_data.cacheCount();
}

void DownloadToCache::clearCache()
{
    // Nothing of the old files stays on display once the cache is empty, even
    // when the download is then cancelled or fails.
    m_data.emptyCache();
    m_main.showEmptyCache();
}

bool DownloadToCache::fileArrived(
    const QString& name, const QString& explain, const QByteArray& bytes, const QString& instrumentId)
{
    if (!m_data.appendReceivedFile(bytes, name, explain, instrumentId))
        return false;
    ShownFile shown;
    shown.bytes = bytes;
    shown.fileName = name;
    shown.explain = explain;
    shown.instrumentId = instrumentId;
    m_main.showCachedFile(shown);
    return true;
}

void DownloadToCache::ShowFilesArrived()
{
    m_main.showFilesArrived();
    m_main.updateCacheCounters();
}
