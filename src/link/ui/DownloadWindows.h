#pragma once
#include "link/DownloadPrompts.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Interaction;
class QWidget;
class DownloadProgressDialog;
class FileListDialog;

// The download's windows for the main window to hand to InstrumentLink: the
// file list and the progress window (both created once), and the Note
// window, which the main window owns and passes in as `askNote`. The windows
// belong to the main window; this object may be owned by anyone.
class DownloadWindows : public QObject, public DownloadPrompts {
    Q_OBJECT
public:
    DownloadWindows(Interaction& ui, DescriptionPrompts& descriptions, std::function<bool(int cachedFiles)> askNote,
        QWidget* mainWindow);
    ~DownloadWindows() override;

    bool confirmClearCache(int cachedFiles) override;
    bool chooseFiles(const QList<FileListItem>& items, CommFileGroup& group) override;
    void showProgress(int maximum) override;
    void stepProgress() override;
    void closeProgress() override;

    FileListDialog* fileList() const { return m_list.data(); }
    DownloadProgressDialog* progressWindow() const { return m_progress.data(); }

Q_SIGNALS:
    // The user cancelled the transfer in the progress window.
    void downloadCancelled();

private:
    std::function<bool(int)> m_askNote;
    QPointer<FileListDialog> m_list;
    QPointer<DownloadProgressDialog> m_progress;
};
