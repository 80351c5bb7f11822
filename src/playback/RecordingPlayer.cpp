/*
 * Drives recording playback with a QTimer whose timeouts call tick. The player keeps a state, the
 * frame index due next, the frame count and a speed step. prepare, start, pause, resume, stop,
 * close and seek move it between states. Every change emits changed so a window can follow it, and
 * each frame to show is announced through frameDue. seek has no effect until start has set a frame
 * count.
 */
#include "playback/RecordingPlayer.h"

int RecordingPlayer::intervalMs(int speedStep)
{
    static constexpr int intervals[SpeedSteps] = { 200, 100, 50, 25 };
    // Out-of-range steps are clamped rather than rejected: step 5 gives index 3 (25 ms), and step
    // -1 gives index 0 (200 ms).
    return intervals[qBound(0, speedStep, SpeedSteps - 1)];
}

QString RecordingPlayer::speedLabel(int speedStep)
{
    static const char* labels[SpeedSteps] = { "", "X2", "X4", "X8" };
    return QString::fromLatin1(labels[qBound(0, speedStep, SpeedSteps - 1)]);
}

RecordingPlayer::RecordingPlayer(QObject* parent)
    : QObject(parent)
{
    // The timer begins at the normal-speed interval and stays stopped until start or resume.
    m_timer.setInterval(intervalMs(0));
    // Frames come on time at x8 (25 ms) only with a precise timer.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RecordingPlayer::tick);
}

void RecordingPlayer::setState(State s)
{
    m_state = s;
    // changed is emitted even when the state does not differ, as stop does from Prepared.
    Q_EMIT changed();
}

void RecordingPlayer::prepare()
{
    m_timer.stop();
    m_index = 0;
    // With a count of 0, seek returns at once until start sets a new count.
    m_count = 0;
    setState(State::Prepared);
}

void RecordingPlayer::start(qint64 frameCount)
{
    // A negative count becomes 0, so the first tick emits no frameDue and ends playback.
    m_count = qMax<qint64>(0, frameCount);
    m_index = 0;
    // Frame 0 is not shown here; it comes with the first timeout, one interval later.
    m_timer.start();
    setState(State::Playing);
}

void RecordingPlayer::pause()
{
    if (m_state != State::Playing)
        return;
    m_timer.stop();
    setState(State::Paused);
}

void RecordingPlayer::resume()
{
    if (m_state != State::Paused)
        return;
    m_timer.start();
    setState(State::Playing);
}

void RecordingPlayer::stop()
{
    m_timer.stop();
    m_index = 0;
    // stop keeps the frame count, so the window's slider range survives. It only returns to
    // Prepared when something was prepared before.
    setState(m_state == State::NothingSelected ? State::NothingSelected : State::Prepared);
}

void RecordingPlayer::nextSpeed()
{
    // The speed step wraps around, from 3 back to 0. It can be changed in any state, stopped ones
    // included.
    m_speed = (m_speed + 1) % SpeedSteps;
    m_timer.setInterval(intervalMs(m_speed));
    Q_EMIT changed();
}

void RecordingPlayer::close()
{
    m_speed = 0;
    m_timer.setInterval(intervalMs(0));
    // The speed is reset before stop, so the changed signal from stop already carries step 0.
    stop();
}

void RecordingPlayer::seek(qint64 index)
{
    if (m_state != State::Playing && m_state != State::Paused)
        return;
    if (m_count <= 0)
        return;
    // For example, with 100 frames, a seek to 150 shows frame 99; the next tick shows 99 again,
    // then reaches 100 and ends.
    m_index = qBound<qint64>(0, index, m_count - 1);
    Q_EMIT frameDue(m_index);
    Q_EMIT changed();
}

void RecordingPlayer::tick()
{
    if (m_state != State::Playing)
        return;
    // A frames file shorter than one frame has nothing to show: the
    // playback ends at once.
    if (m_count > 0)
        Q_EMIT frameDue(m_index);
    // The index moves on only after its frame is emitted. With 3 frames, ticks show 0, 1 and 2,
    // and the third tick ends playback.
    ++m_index;
    if (m_index >= m_count) {
        // Finished: the last frame stays on screen, ready to play again.
        m_timer.stop();
        // Rewinding to 0 makes the next Play begin at the first frame.
        m_index = 0;
        setState(State::Prepared);
        return;
    }
    // The finished path above has already emitted changed through setState, so it returns before
    // this line.
    Q_EMIT changed();
}
