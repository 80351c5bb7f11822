#include "app/DownloadToCache.h"

#include "app/CacheCommands.h"
#include "app/CommandBar.h"
#include "database/DataCache.h"

DownloadToCache::DownloadToCache(CacheCommands& shown, CommandBar& commands, DataCache& cache)
    : m_shown(shown)
    , m_commandBar(commands)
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
    m_shown.showEmptyCache();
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
    m_shown.showCachedFile(shown);
    return true;
}

void DownloadToCache::showFilesArrived()
{
    m_commandBar.state().ShowFilesArrived();
    m_commandBar.showState();
    m_shown.updateCounters();
}
