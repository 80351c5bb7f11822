#pragma once
#include "data/ParameterSetDisplay.h"
#include "data/RecordingFile.h"
#include "playback/ui/PlaybackWindow.h"

#include <QObject>
#include <QPointer>

class CacheCommands;
class CachePositionBar;
class CommandBar;
class CommandHost;
class FileDisplay;

// Plays a recording on the main window: the recording's parameter set is
// shown once, then each frame's trace and results are placed into the
// current file and the file is decoded and drawn as a waveform. The frames
// file stays open while the recording plays.
class PlaybackCommands : public QObject {
    Q_OBJECT
public:
    // The frames go onto `display`; the cache's current record comes back
    // there when the window closes. The command buttons and the cache's
    // navigator rest while a recording plays.
    PlaybackCommands(CommandHost& host, FileDisplay& display, CacheCommands& cache, CommandBar& commands,
        CachePositionBar& position, QObject* parent = nullptr);

    // The option menu's "录像回放": the buttons of the main window are kept
    // aside while the window is open.
    void showWindow();
    PlaybackWindow* window() const { return m_window; }
    // Shows the window on the folder of the recording `path` (a frames file
    // named on the command line or dropped), with that recording chosen.
    void showRecording(const QString& path);

    // Loads the recording and shows its parameter set; the frame count, or
    // -1 when it cannot be played (the user was told why).
    qint64 start(const LocalFile& recording);
    void showFrame(qint64 index);

private:
    PlaybackWindow& ensureWindow();
    // The window closed: the frames file is let go and the main window gets
    // its buttons and the cache's current record back.
    void finish();
    CommandHost& m_host;
    FileDisplay& m_display;
    CacheCommands& m_cache;
    CommandBar& m_commandBar;
    CachePositionBar& m_position;
    QPointer<PlaybackWindow> m_window;
    RecordingFrames m_frames;
    QString m_recordingName;     // the frames file's name, e.g. "REC0SM01.REC"
    bool m_displayTaken = false; // a recording was put on display in place of the cache's record
    // What the recording's parameter set shows, made at its first frame.
    ParameterSetDisplay m_parameterSetDisplay;
};
