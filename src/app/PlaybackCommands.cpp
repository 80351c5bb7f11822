#include "app/PlaybackCommands.h"

#include "app/CacheCommands.h"
#include "app/CachePositionBar.h"
#include "app/CommandBar.h"
#include "app/CommandHost.h"
#include "app/FileDisplay.h"
#include "app/LocalDataCommands.h"
#include "app/ProgramState.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/RegularFile.h"
#include "config/UserText.h"
#include "data/Dispatch.h"
#include "database/DataCache.h"

#include <QFile>
#include <QFileInfo>
#include <QToolButton>

PlaybackCommands::PlaybackCommands(CommandHost& host, FileDisplay& display, CacheCommands& cache, CommandBar& commands,
    CachePositionBar& position, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_display(display)
    , m_cache(cache)
    , m_commandBar(commands)
    , m_position(position)
{
}

PlaybackWindow& PlaybackCommands::ensureWindow()
{
    if (!m_window) {
        m_window = new PlaybackWindow(m_host.interaction(), m_host.dialogParent());
        connect(m_window, &PlaybackWindow::startRequested, this,
            [this](const LocalFile& recording) { m_window->startWith(start(recording)); });
        connect(m_window, &PlaybackWindow::frameRequested, this, &PlaybackCommands::showFrame);
        connect(m_window, &PlaybackWindow::printAllowed, this, [this](bool allowed) {
            if (!m_frames.isOpen())
                return;
            m_commandBar.button(CommandButton::Print)->setEnabled(allowed);
            // Paused or ended: the chart and the grids catch up with the frame on screen.
            if (allowed && m_display.state().shown.kind == FileKind::Rec)
                m_display.showDecodedFile(m_display.state().shown);
        });
        connect(m_window, &PlaybackWindow::closed, this, &PlaybackCommands::finish);
        m_host.addCompanionWindow(m_window);
    }
    return *m_window;
}

void PlaybackCommands::showWindow()
{
    PlaybackWindow& w = ensureWindow();
    if (!w.isVisible()) {
        m_commandBar.state().saveAndDisableButtons();
        m_commandBar.showState();
    }
    m_host.placeCompanionWindow(&w);
    w.show();
    w.raise();
}

void PlaybackCommands::showRecording(const QString& path)
{
    showWindow();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    m_window->listFolder(slash <= 0 ? QStringLiteral("/") : path.left(slash));
    const QList<LocalFile>& files = m_window->listing().files;
    for (qsizetype row = 0; row < files.size(); ++row)
        if (files[row].path == path)
            m_window->selectRow(static_cast<int>(row));
}

qint64 PlaybackCommands::start(const LocalFile& recording)
{
    m_frames.close();
    m_parameterSetDisplay.clear();
    Interaction& ui = m_host.interaction();
    // The parameter set in force beside the frames, whatever the case of its ending.
    const QString setPath = siblingOfKind(recording.path, QStringLiteral("SET"));
    const FileRead set = readRegularFile(setPath, CurrentFile::Capacity);
    if (!set.ok()) {
        ui.showMessage(localReadProblem(setPath, localReadStatusOf(set.status), set.systemReason), Msg::WarningCaption,
            MessageIcon::Error);
        return -1;
    }

    InstrumentModel model;
    selectModelForIdentifier(model, recording.identifier);
    QString reason;
    switch (m_frames.open(recording.path, model, &reason)) {
    case RecordingOpen::Opened:
        break;
    case RecordingOpen::CannotOpen:
        ui.showMessage(localReadProblem(recording.path, LocalReadStatus::CannotOpen, reason), Msg::WarningCaption,
            MessageIcon::Error);
        return -1;
    case RecordingOpen::NotRegularFile:
        ui.showMessage(localReadProblem(recording.path, LocalReadStatus::NotRegularFile, reason), Msg::WarningCaption,
            MessageIcon::Error);
        return -1;
    case RecordingOpen::NoWholeFrame:
        ui.showMessage(UserText::program("RecordingTooShort")
                           .arg(recording.fileName)
                           .arg(m_frames.fileSize())
                           .arg(recordingFrameOffset(1, m_frames.frameSize()) + 1),
            Msg::WarningCaption, MessageIcon::Warning);
        return -1;
    }

    // The recording is shown in place of the cache's record; the cache and
    // its unsaved files stay as they are, and the record comes back on
    // display when the window closes. The navigator rests meanwhile: the
    // frames are placed into the file on display.
    m_display.clearDisplay();
    m_position.setEnabled(false);
    m_displayTaken = true;
    selectModelForIdentifier(currentModel(), recording.identifier);

    m_recordingName = instrumentKindName(recording.fileName);
    ProgramState& state = m_display.state();
    state.file.assign(set.bytes);
    state.file.fileName = m_recordingName;
    state.file.description = recording.listText();
    // Decoded by its kind: the parameter set first, its frames after it.
    m_display.decodeAndShow(m_recordingName.chopped(3) + QStringLiteral("SET"));
    return m_frames.count();
}

void PlaybackCommands::finish()
{
    m_frames.close();
    m_recordingName.clear();
    m_position.setEnabled(true);
    m_commandBar.state().restoreButtons();
    m_commandBar.showState();
    if (!m_displayTaken)
        return;
    m_displayTaken = false;
    // The cache's current record takes the screen back from the recording.
    const DataCache* cache = m_cache.cache();
    if (cache && cache->current())
        m_cache.showCurrentRecord();
    else
        m_cache.showEmptyCache();
}

void PlaybackCommands::showFrame(qint64 index)
{
    const QByteArray frame = m_frames.frame(index);
    if (frame.isEmpty())
        return;
    ProgramState& state = m_display.state();
    placeRecordingFrame(state.file, frame, currentModel());
    const DecodedFile decoded = ::dispatchFile(m_recordingName, state.file, currentModel(),
        qOverload<int>(&MessageTable), &state.shown.records, m_parameterSetDisplay);
    // While frames run only the screen and the texts follow them; paused or
    // ended, the whole window shows the frame (chart, grids) for printing.
    if (m_window && m_window->player().state() == RecordingPlayer::State::Playing)
        m_display.showRecordingFrame(decoded);
    else
        m_display.showDecodedFile(decoded);
    if (m_window)
        m_window->showPosition(index);
}
