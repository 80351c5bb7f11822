#pragma once
#include "link/DownloadPrompts.h"

class DataCache;
class MainWindow;

// Where downloaded files go in the program: each complete file into the data
// cache and onto the display, the cache emptied (and the display with it)
// before a download, the buttons set when the last file has arrived.
class DownloadToCache : public DownloadSink {
public:
    DownloadToCache(MainWindow& main, DataCache& cache);

    int cachedFileCount() const override;
    void clearCache() override;
    bool fileArrived(
        const QString& name, const QString& explain, const QByteArray& bytes, const QString& instrumentId) override;
    void showFilesArrived() override;

private:
    MainWindow& m_main;
    DataCache& m_cache;
};
