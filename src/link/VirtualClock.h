#pragma once
#include "link/Clock.h"

#include <functional>
#include <vector>

class VirtualTimer;

// A clock that stands still until it is told to move. Tests script the
// instrument's bytes with callAfter() and move time with advance(); every
// timer and scripted call that falls due runs in time order, each at its
// own moment, so a 3000 ms time-out takes no real time at all.
class VirtualClock : public Clock {
public:
    VirtualClock() = default;
    ~VirtualClock() override;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    qint64 nowMs() const override { return m_now; }
    std::unique_ptr<ClockTimer> createTimer() override;

    // Runs everything due up to now + ms, then leaves the clock at now + ms.
    void advance(qint64 ms);
    // Calls `fn` when the clock reaches now + ms.
    void callAfter(qint64 ms, std::function<void()> fn);
    // Moves to the next timer or call and runs it; false when nothing is
    // due within `limitMs` from now (the clock then stays where it is).
    bool runNext(qint64 limitMs);

private:
    friend class VirtualTimer;
    struct Call {
        qint64 due;
        quint64 order;
        std::function<void()> fn;
    };
    quint64 nextOrder() { return ++m_order; }
    void attach(VirtualTimer* t) { m_timers.push_back(t); }
    void detach(VirtualTimer* t);
    // The earliest due timer or call no later than `limit`; false if none.
    bool fireEarliest(qint64 limit);

    qint64 m_now = 0;
    quint64 m_order = 0;
    std::vector<VirtualTimer*> m_timers;
    std::vector<Call> m_calls;
};
