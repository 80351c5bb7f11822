#pragma once
#include "link/DownloadPrompts.h"

class TDataModule1;
class TFormMain;

// Where downloaded files go in the program: each complete file into the data
// cache and onto the display, the cache emptied (and the display with it)
// before a download, the buttons set when the last file has arrived.
class DownloadToCache : public DownloadSink {
public:
    DownloadToCache(TFormMain& main, TDataModule1& data);

    int cachedFileCount() const override;
    void clearCache() override;
    bool fileArrived(const QString& name, const QString& explain, const QByteArray& bytes,
                     const QString& instrumentId) override;
    void ShowFilesArrived() override;

private:
    TFormMain& m_main;
    TDataModule1& m_data;
};
