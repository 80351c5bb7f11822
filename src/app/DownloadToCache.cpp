#include "app/DownloadToCache.h"

#include "app/MainWindow.h"
#include "database/DataCache.h"

DownloadToCache::DownloadToCache(MainWindow& main, DataCache& cache)
    : m_main(main)
    , m_cache(cache)
{
}

int DownloadToCache::cachedFileCount() const
{
    return m_cache.count();
}

void DownloadToCache::clearCache()
{
    // Nothing of the old files stays on display once the cache is empty, even
    // when the download is then cancelled or fails.
    m_cache.empty();
    m_main.showEmptyCache();
}

bool DownloadToCache::fileArrived(
    const QString& name, const QString& explain, const QByteArray& bytes, const QString& instrumentId)
{
    if (!m_cache.appendReceivedFile(bytes, name, explain, instrumentId))
        return false;
    ShownFile shown;
    shown.bytes = bytes;
    shown.fileName = name;
    shown.explain = explain;
    shown.instrumentId = instrumentId;
    m_main.showCachedFile(shown);
    return true;
}

void DownloadToCache::showFilesArrived()
{
    m_main.showFilesArrived();
    m_main.updateCacheCounters();
}
