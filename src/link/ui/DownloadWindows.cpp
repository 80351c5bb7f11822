/*
 * Connects the download prompts to Qt windows. The cache question goes to the callback passed in.
 * The file choice goes to a list dialog that is filled and then run modally. The page count drives
 * a progress dialog that is shown without blocking, stepped once per page and finished at the end.
 * Both dialogs are parented to the main window and held through QPointer, so each call first
 * checks that its window still exists; if it does not, the call does nothing or refuses the
 * choice.
 */
#include "link/ui/DownloadWindows.h"

#include "link/ui/DownloadProgressDialog.h"
#include "link/ui/FileListDialog.h"

#include <QProgressBar>

DownloadWindows::DownloadWindows(
    Interaction& ui, DescriptionPrompts& descriptions, std::function<bool(int)> askNote, QWidget* mainWindow)
    : m_askNote(std::move(askNote))
    , m_list(new FileListDialog(ui, descriptions, mainWindow))
    , m_progress(new DownloadProgressDialog(mainWindow))
{
    connect(m_progress.data(), &DownloadProgressDialog::cancelled, this, &DownloadWindows::downloadCancelled);
}

DownloadWindows::~DownloadWindows()
{
    // A dialog is deleted here only when it has no parent; one still parented to the main window
    // is left for Qt to delete with it.
    if (m_list && !m_list->parent())
        delete m_list.data();
    if (m_progress && !m_progress->parent())
        delete m_progress.data();
}

bool DownloadWindows::confirmClearCache(int cachedFiles)
{
    // With no callback, the cache is cleared without asking.
    return m_askNote ? m_askNote(cachedFiles) : true;
}

bool DownloadWindows::chooseFiles(const QList<FileListItem>& items, CommFileGroup& group)
{
    if (!m_list)
        return false;
    m_list->setItems(items);
    return m_list->choose(group);
}

void DownloadWindows::showProgress(int maximum)
{
    if (!m_progress)
        return;
    // A one-page file has nothing to count; keep the bar from turning into
    // a busy indicator.
    m_progress->pageProgress->setRange(0, qMax(1, maximum));
    m_progress->pageProgress->setValue(0);
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->show();
    m_progress->raise();
}

void DownloadWindows::stepProgress()
{
    if (!m_progress)
        return;
    m_progress->pageProgress->setValue(m_progress->pageProgress->value() + 1);
}

void DownloadWindows::closeProgress()
{
    if (!m_progress)
        return;
    m_progress->finish();
}
