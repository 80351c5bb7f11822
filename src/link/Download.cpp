#include "link/Download.h"

#include "config/CommandButtons.h"
#include "config/ModelRegistry.h"
#include "data/CurrentFile.h"
#include "link/Clock.h"
#include "link/DownloadPrompts.h"
#include "link/LinkProtocol.h"
#include "link/LinkSession.h"

Download::Download(LinkProtocol& link, Clock& clock, LinkSession& session, MainWindowShell& shell, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_session(session)
    , m_shell(shell)
    , m_read(link, session, CurrentFile::Capacity)
    , m_listStep(clock.createTimer())
{
    connect(m_listStep.get(), &ClockTimer::timeout, this, &Download::showFileList);
}

Download::~Download()
{
    m_link.abandon(m_read);
}

void Download::startDownload()
{
    if (m_state != DownloadState::Idle || !m_prompts || !m_sink)
        return;
    m_portLost = false;
    m_filesKept = 0;
    // A key press or screen refresh out: refused before anything is asked.
    if (!m_link.mayStart(m_read)) {
        finish(DownloadOutcome::LinkBusy, false);
        return;
    }
    const int cached = m_sink->cachedFileCount();
    const bool clearConfirmed = cached > 0 ? m_prompts->confirmClearCache(cached) : true;
    // The port may have gone away while the Note window was up.
    if (!clearConfirmed || m_portLost) {
        finish(m_portLost ? DownloadOutcome::PortLost : DownloadOutcome::NotStarted, false);
        return;
    }
    // The link stays this download's from here to its end, the file list
    // included, so that nothing else is sent between its files.
    if (!m_link.hold(m_read)) {
        finish(DownloadOutcome::LinkBusy, false);
        return;
    }
    m_shell.saveAndDisableButtons();
    if (m_session.directoryRead) {
        enter(DownloadState::ChoosingFiles);
        m_listStep->start(0);
        return;
    }
    enter(DownloadState::ReadingDirectory);
    m_read.start(m_session.connectedModel.fileSlotCount, *this);
}

void Download::showFileList()
{
    // Runs from the clock, not from inside the serial port's signal, so that
    // the modal file list starts from a quiet event loop.
    if (!m_session.directoryRead) {
        m_session.directoryRead = true;
        m_items = buildFileList(m_directory, m_session.connectedModel.groupedFileNumbers);
    }
    const bool filesChosen = m_prompts->chooseFiles(m_items, m_group);
    if (m_portLost) {
        // The port went away while the list was up; the buttons already
        // show the disconnected state.
        end();
        finish(DownloadOutcome::PortLost, false);
        return;
    }
    if (!filesChosen || m_group.count < 1 || m_group.count > CommFileGroup::Capacity) {
        m_shell.restoreButtons();
        end();
        finish(DownloadOutcome::NotStarted, false);
        return;
    }
    // Only now, with files chosen, does the old content of the cache go.
    m_sink->clearCache();
    m_group.current = 0;
    readFile(0);
}

void Download::readFile(int index)
{
    enter(DownloadState::ReadingFile);
    m_read.start(m_group.numbers.value(index), *this);
}

void Download::pageReplied(int page, int pageTotal)
{
    Q_EMIT progressed(TransferProgress{ m_read.targetNumber(), page, pageTotal });
}

void Download::readStarted(int pageTotal)
{
    if (m_state == DownloadState::ReadingFile)
        m_prompts->showProgress(pageTotal - 1);
}

void Download::pageArrived()
{
    if (m_state == DownloadState::ReadingFile)
        m_prompts->stepProgress();
}

void Download::readComplete(const QByteArray& file)
{
    if (m_state == DownloadState::ReadingDirectory) {
        m_directory = file;
        enter(DownloadState::ChoosingFiles);
        m_listStep->start(0);
        return;
    }
    fileComplete(file);
}

void Download::fileComplete(const QByteArray& file)
{
    m_prompts->closeProgress();
    const int i = m_group.current;
    if (m_sink->fileArrived(m_group.names.value(i), m_group.descriptions.value(i), file, m_session.instrumentId))
        ++m_filesKept;
    m_group.current = i + 1;
    if (m_group.current < m_group.count) {
        readFile(m_group.current);
        return;
    }
    end();
    finish(DownloadOutcome::Complete, false);
    m_sink->showFilesArrived();
}

void Download::readEmpty()
{
    end();
    finish(DownloadOutcome::Empty);
    m_shell.restoreButtons();
}

void Download::readTooLarge()
{
    // More pages than the received-file buffer holds: no part of it is kept.
    end();
    m_prompts->closeProgress();
    finish(DownloadOutcome::TooLarge);
    m_shell.restoreButtons();
}

void Download::readFailed()
{
    end();
    finish(
        m_link.lastFailedTry() == FailedTry::DamagedReply ? DownloadOutcome::DamagedPage : DownloadOutcome::NoAnswer);
    restoreButtonsAfterStop();
    m_prompts->closeProgress();
}

void Download::cancel()
{
    if (m_state != DownloadState::ReadingDirectory && m_state != DownloadState::ReadingFile)
        return;
    stopReading();
    finish(DownloadOutcome::Cancelled);
    restoreButtonsAfterStop();
}

void Download::portLost()
{
    m_portLost = true;
    if (m_state == DownloadState::Idle)
        return;
    if (m_state == DownloadState::ReadingDirectory || m_state == DownloadState::ReadingFile) {
        stopReading();
        finish(DownloadOutcome::PortLost);
        restoreButtonsAfterStop();
        return;
    }
    // The file list is up: it ends when the user closes it, on a dead link.
    m_listStep->stop();
}

void Download::stopReading()
{
    // A reply still on its way finds the link idle (or, later, a request it
    // does not answer) and is dropped.
    m_link.abandon(m_read);
    m_read.stop();
    end();
    m_prompts->closeProgress();
}

void Download::restoreButtonsAfterStop()
{
    // The files that arrived whole are in the cache and can be saved.
    if (m_filesKept > 0)
        m_sink->showFilesArrived();
    else
        m_shell.restoreButtons();
}

void Download::end()
{
    m_link.release(m_read);
    enter(DownloadState::Idle);
}

void Download::finish(DownloadOutcome outcome, bool duringRead)
{
    DownloadResult result;
    result.outcome = outcome;
    result.filesKept = m_filesKept;
    if (duringRead) {
        // The read that ended: the directory, or the chosen file under way.
        result.fileNumber = m_read.targetNumber();
        result.page = m_read.requestedPage();
        if (result.fileNumber != m_session.connectedModel.fileSlotCount)
            result.fileName = m_group.names.value(m_group.current);
    }
    Q_EMIT finished(result);
}

void Download::enter(DownloadState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}
