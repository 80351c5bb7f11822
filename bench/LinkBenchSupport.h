#pragma once
// What the link benchmarks share: a main window that shows nothing; the
// simulator's port is opened through FixedPortPrompts.
#include "config/CommandButtons.h"
#include "config/Interaction.h"
#include "link/FixedPortPrompts.h"

#include <QtGlobal>

#include <ctime>

#include <algorithm>
#include <vector>

using QuietShell = SilentShell;

inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// The monotonic clock in microseconds, as the simulator's log gives it.
inline qint64 SimLogNow()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}
