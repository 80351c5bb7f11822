#include "link/ui/DownloadWindows.h"

#include "link/ui/TFormDownProg.h"
#include "link/ui/TFormFileList.h"

#include <QProgressBar>

DownloadWindows::DownloadWindows(
    Interaction& ui, DescriptionPrompts& descriptions, std::function<bool(int)> askNote, QWidget* mainWindow)
    : QObject(mainWindow)
    , m_askNote(std::move(askNote))
    , m_list(new TFormFileList(ui, descriptions, mainWindow))
    , m_progress(new TFormDownProg(mainWindow))
{
}

bool DownloadWindows::confirmClearCache(int cachedFiles)
{
    return m_askNote ? m_askNote(cachedFiles) : true;
}

bool DownloadWindows::chooseFiles(const QList<FileListItem>& items, CommFileGroup& group)
{
    m_list->setItems(items);
    return m_list->choose(group);
}

void DownloadWindows::showProgress(int maximum)
{
    // A one-page file has nothing to count; keep the bar from turning into
    // a busy indicator.
    m_progress->pbarComm->setRange(0, qMax(1, maximum));
    m_progress->pbarComm->setValue(0);
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->show();
    m_progress->raise();
}

void DownloadWindows::stepProgress()
{
    m_progress->pbarComm->setValue(m_progress->pbarComm->value() + 1);
}

void DownloadWindows::closeProgress()
{
    m_progress->hide();
}
