/*
 * Runs simulated time for tests. Each VirtualTimer registers with the clock and keeps a due time
 * and a sequence number. fireEarliest picks, among active timers and scripted calls, the one due
 * first; ties go to whichever was scheduled first. advance and runNext move time only forward, to
 * each firing moment in turn. A clock destroyed before its timers unhooks them, so their later
 * start, stop and destruction no longer touch it.
 */
#include "link/VirtualClock.h"

#include <algorithm>

class VirtualTimer : public ClockTimer {
public:
    explicit VirtualTimer(VirtualClock& clock)
        : m_clock(&clock)
    {
        m_clock->attach(this);
    }
    ~VirtualTimer() override
    {
        if (m_clock)
            m_clock->detach(this);
    }
    void start(int ms) override
    {
        // Restarting reschedules from now with a fresh order, and a negative delay counts as zero.
        m_due = (m_clock ? m_clock->nowMs() : 0) + std::max(ms, 0);
        m_order = m_clock ? m_clock->nextOrder() : 0;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void fire()
    {
        // Made inactive before timeout is emitted, so a handler may start the timer again.
        m_active = false;
        Q_EMIT timeout();
    }
    void forgetClock()
    {
        m_clock = nullptr;
        m_active = false;
    }

    VirtualClock* m_clock;
    qint64 m_due = 0;
    quint64 m_order = 0;
    bool m_active = false;
};

VirtualClock::~VirtualClock()
{
    for (VirtualTimer* t : m_timers)
        t->forgetClock();
}

std::unique_ptr<ClockTimer> VirtualClock::createTimer()
{
    return std::make_unique<VirtualTimer>(*this);
}

void VirtualClock::detach(VirtualTimer* t)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), t), m_timers.end());
}

void VirtualClock::callAfter(qint64 ms, std::function<void()> fn)
{
    m_calls.push_back({ m_now + std::max<qint64>(ms, 0), nextOrder(), std::move(fn) });
}

bool VirtualClock::fireEarliest(qint64 limit)
{
    VirtualTimer* timer = nullptr;
    for (VirtualTimer* t : m_timers)
        if (t->m_active && t->m_due <= limit
            && (!timer || t->m_due < timer->m_due || (t->m_due == timer->m_due && t->m_order < timer->m_order)))
            timer = t;
    auto call = m_calls.end();
    for (auto it = m_calls.begin(); it != m_calls.end(); ++it)
        if (it->due <= limit
            && (call == m_calls.end() || it->due < call->due || (it->due == call->due && it->order < call->order)))
            call = it;
    // Example: a call and a timer both due at 500 ms; the one with the smaller order, scheduled
    // earlier, runs first.
    const bool callFirst = call != m_calls.end()
        && (!timer || call->due < timer->m_due || (call->due == timer->m_due && call->order < timer->m_order));
    if (callFirst) {
        // Time never moves backwards here.
        m_now = std::max(m_now, call->due);
        std::function<void()> fn = std::move(call->fn);
        m_calls.erase(call); // before the call: it may schedule more
        fn();
        return true;
    }
    if (timer) {
        m_now = std::max(m_now, timer->m_due);
        timer->fire();
        return true;
    }
    return false;
}

void VirtualClock::advance(qint64 ms)
{
    const qint64 target = m_now + std::max<qint64>(ms, 0);
    while (fireEarliest(target)) { }
    // The clock ends at the target even when nothing fired or the last firing was earlier.
    m_now = target;
}

bool VirtualClock::runNext(qint64 limitMs)
{
    return fireEarliest(m_now + std::max<qint64>(limitMs, 0));
}
