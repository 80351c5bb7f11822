#include "app/PlaybackCommands.h"

#include "app/MainWindow.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/UserText.h"
#include "data/Dispatch.h"
#include "database/DataCache.h"

#include <QFile>
#include <QFileInfo>
#include <QToolButton>

PlaybackCommands::PlaybackCommands(MainWindow& main)
    : QObject(&main)
    , m_main(main)
{
}

PlaybackWindow& PlaybackCommands::ensureWindow()
{
    if (!m_window) {
        m_window = new PlaybackWindow(m_main.interaction(), &m_main);
        connect(m_window, &PlaybackWindow::startRequested, this,
            [this](const LocalFile& recording) { m_window->startWith(start(recording)); });
        connect(m_window, &PlaybackWindow::frameRequested, this, &PlaybackCommands::showFrame);
        connect(m_window, &PlaybackWindow::printAllowed, this, [this](bool allowed) {
            if (!m_frames.isOpen())
                return;
            m_main.commandButton(CommandButton::Print)->setEnabled(allowed);
            // Paused or ended: the chart and the grids catch up with the frame on screen.
            if (allowed && m_main.state().shown.kind == FileKind::Rec)
                m_main.showDecodedFile(m_main.state().shown);
        });
        connect(m_window, &PlaybackWindow::closed, this, [this] {
            m_frames.close();
            m_main.restoreButtons();
        });
        m_main.addCompanionWindow(m_window);
    }
    return *m_window;
}

void PlaybackCommands::showWindow()
{
    PlaybackWindow& w = ensureWindow();
    if (!w.isVisible())
        m_main.saveAndDisableButtons();
    m_main.placeCompanionWindow(&w);
    w.show();
    w.raise();
}

qint64 PlaybackCommands::start(const LocalFile& recording)
{
    m_frames.close();
    m_parameterSetDisplay.clear();
    const QString setPath = recording.path.left(recording.path.size() - 3) + QStringLiteral("SET");
    QFile set(setPath);
    if (!set.open(QIODevice::ReadOnly)) {
        m_main.interaction().showError(setPath + QStringLiteral(": ") + set.errorString());
        return -1;
    }
    const QByteArray setBytes = set.read(CurrentFile::Capacity + 1);
    if (setBytes.size() > CurrentFile::Capacity) {
        m_main.interaction().showMessage(Msg::FileTooLarge, Msg::WarningCaption, MessageIcon::Warning);
        return -1;
    }

    // The cache and the display are emptied: the recording is shown alone.
    if (DataCache* cache = m_main.dataCache())
        cache->empty();
    m_main.showEmptyCache();
    SelectModelForIdentifier(CurrentModel(), recording.identifier);
    QString reason;
    if (!m_frames.open(recording.path, CurrentModel(), &reason)) {
        m_main.interaction().showError(reason);
        return -1;
    }
    if (!m_frames.sizeFits())
        m_main.interaction().showMessage(UserText::program("RecordingSizeMismatch")
                                             .arg(recording.fileName)
                                             .arg(m_frames.fileSize())
                                             .arg(qint64(m_frames.frameSize()))
                                             .arg(m_frames.count()),
            Msg::WarningCaption, MessageIcon::Warning);

    m_recordingName = recording.fileName.left(recording.fileName.size() - 3) + QStringLiteral("REC");
    ProgramState& state = m_main.state();
    state.file.assign(setBytes);
    state.file.fileName = m_recordingName;
    state.file.description = recording.listText();
    // Decoded by its kind: the parameter set first, its frames after it.
    m_main.decodeAndShow(m_recordingName.chopped(3) + QStringLiteral("SET"));
    return m_frames.count();
}

void PlaybackCommands::showFrame(qint64 index)
{
    const QByteArray frame = m_frames.frame(index);
    if (frame.isEmpty())
        return;
    ProgramState& state = m_main.state();
    PlaceRecordingFrame(state.file, frame, CurrentModel());
    const DecodedFile decoded = ::DispatchFile(m_recordingName, state.file, CurrentModel(),
        qOverload<int>(&MessageTable), &state.shown.records, m_parameterSetDisplay);
    // While frames run only the screen and the texts follow them; paused or
    // ended, the whole window shows the frame (chart, grids) for printing.
    if (m_window && m_window->player().state() == RecordingPlayer::State::Playing)
        m_main.showRecordingFrame(decoded);
    else
        m_main.showDecodedFile(decoded);
    if (m_window)
        m_window->showPosition(index);
}
