#pragma once
#include "link/DownloadPrompts.h"

class CacheCommands;
class CommandBar;
class DataCache;

// Where downloaded files go in the program: each complete file into the data
// cache and onto the display, the cache emptied (and the display with it)
// before a download, the buttons set when the last file has arrived.
class DownloadToCache : public DownloadSink {
public:
    // `shown` puts the files on display and counts them; `commands` shows
    // the buttons that need data once files arrived.
    DownloadToCache(CacheCommands& shown, CommandBar& commands, DataCache& cache);

    int cachedFileCount() const override;
    void clearCache() override;
    bool fileArrived(
        const QString& name, const QString& explain, const QByteArray& bytes, const QString& instrumentId) override;
    void showFilesArrived() override;

private:
    CacheCommands& m_shown;
    CommandBar& m_commandBar;
    DataCache& m_cache;
};
