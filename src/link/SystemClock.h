#pragma once
#include "link/Clock.h"

#include <QElapsedTimer>

// The clock of the running program: Qt's precise timers on the event loop.
class SystemClock : public Clock {
public:
    SystemClock();
    qint64 nowMs() const override;
    std::unique_ptr<ClockTimer> createTimer() override;

private:
    QElapsedTimer m_elapsed;
};
