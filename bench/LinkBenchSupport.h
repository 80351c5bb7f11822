#pragma once
// What the link benchmarks share: a main window that shows nothing, and a
// port dialog that picks the simulator's port.
#include "config/CommandButtons.h"
#include "config/Interaction.h"
#include "link/ConnectionPrompts.h"
#include "link/Transport.h"

#include <QtGlobal>

#include <ctime>

#include <algorithm>
#include <vector>

using QuietShell = SilentShell;

class PortOf : public ConnectionPrompts {
public:
    explicit PortOf(QString path)
        : m_path(std::move(path))
    {
    }
    bool choosePort(Transport& comm) override
    {
        comm.ClosePort();
        comm.setCommName(m_path);
        return comm.OpenPort();
    }
    void showConnectWindow() override { }
    void closeConnectWindow() override { }

private:
    QString m_path;
};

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
