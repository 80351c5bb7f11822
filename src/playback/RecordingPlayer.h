#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

// The clock of a recording's playback: which frame is due when, at which
// speed, and the states the playback window shows (prepared, playing,
// paused). It knows nothing of files or windows; whoever shows the frames
// listens to frameDue.
class RecordingPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { NothingSelected, Prepared, Playing, Paused };

    // Fast forward steps through normal, x2, x4, x8 and back to normal; the
    // times shown stay at five frames a second whatever the speed.
    static constexpr int SpeedSteps = 4;
    static int intervalMs(int speedStep);     // 200, 100, 50, 25
    static QString speedLabel(int speedStep); // "", "X2", "X4", "X8"

    explicit RecordingPlayer(QObject* parent = nullptr);

    // A recording was chosen: stopped, at its first frame.
    void prepare();
    // Playback of `frameCount` frames begins at the first frame.
    void start(qint64 frameCount);
    void pause();
    void resume();
    // Back to the prepared state; the frame on screen stays.
    void stop();
    void nextSpeed();
    // Closing the window: stopped and back to normal speed.
    void close();
    // The user moved the slider: that frame is shown at once, and a running
    // playback goes on from there.
    void seek(qint64 index);
    // One step of the clock: the frame due is shown and the next one becomes due.
    void tick();

    State state() const { return m_state; }
    qint64 index() const { return m_index; }
    qint64 frameCount() const { return m_count; }
    int speedStep() const { return m_speed; }
    bool isTimerRunning() const { return m_timer.isActive(); }

Q_SIGNALS:
    void frameDue(qint64 index);
    // After every change of state, speed or position, for the window to follow.
    void changed();

private:
    void setState(State s);
    QTimer m_timer;
    State m_state = State::NothingSelected;
    qint64 m_index = 0;
    qint64 m_count = 0;
    int m_speed = 0;
};
