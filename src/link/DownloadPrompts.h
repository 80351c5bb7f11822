#pragma once
#include "link/CommFileGroup.h"
#include "link/Directory.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the download asks of the user. The main window answers with the Note
// window, the file list and the progress window; tavrine-tool and the tests
// answer without windows.
class DownloadPrompts {
public:
    virtual ~DownloadPrompts() = default;
    // The Note window, shown when the cache holds files: true for "继续".
    virtual bool confirmClearCache(int cachedFiles) = 0;
    // The file list: the user chooses among `items` (the same list as last
    // time while the directory has not been read again). True with `group`
    // filled (see confirmFileList) when the user confirmed.
    virtual bool chooseFiles(const QList<FileListItem>& items, CommFileGroup& group) = 0;
    // The transfer progress window of one file: shown with its maximum,
    // stepped once for each page request after the first, closed when the
    // file is complete or the read ends otherwise. It must not block.
    virtual void showProgress(int maximum) = 0;
    virtual void stepProgress() = 0;
    virtual void closeProgress() = 0;
};

// The dialogs the file list opens for a single chosen file.
class DescriptionPrompts {
public:
    virtual ~DescriptionPrompts() = default;
    // "请输入文件说明", preset to the label; empty when cancelled.
    virtual QString askDescription(const QString& label) = 0;
    // "工件选择" for an automatic-thickness file; the workpiece number, empty
    // when cancelled.
    virtual QString askWorkpiece() = 0;
};

// Where the downloaded files go. The link knows nothing of the data cache or
// the database; the main window (or the tool) does.
class DownloadSink {
public:
    virtual ~DownloadSink() = default;
    // The number of files in the data cache (cacheCount).
    virtual int cachedFileCount() const = 0;
    // Empties the data cache before a download.
    virtual void clearCache() = 0;
    // A complete file: its label, description, bytes and the connected
    // instrument's identifier. False when it could not be kept; it is then
    // skipped and the download goes on.
    virtual bool fileArrived(
        const QString& name, const QString& explain, const QByteArray& bytes, const QString& instrumentId)
        = 0;
    // After the last file: the buttons restored, and those that act on the
    // received files enabled (save, print, clear, ...).
    virtual void showFilesArrived() = 0;
};
