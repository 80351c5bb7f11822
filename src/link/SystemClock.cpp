#include "link/SystemClock.h"

#include <QTimer>

namespace {

class SystemTimer : public ClockTimer {
public:
    SystemTimer()
    {
        // The silence rule and the lamps work in steps of 100 ms; a coarse
        // timer may be 5 % late, which would blur the chunk boundaries.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

SystemClock::SystemClock()
{
    m_elapsed.start();
}

qint64 SystemClock::nowMs() const
{
    return m_elapsed.elapsed();
}

std::unique_ptr<ClockTimer> SystemClock::createTimer()
{
    return std::make_unique<SystemTimer>();
}
