#pragma once
// The program's side of the end-to-end link tests: a real serial port on the
// simulator's pseudo-terminal, the link, and scripted stand-ins for the main
// window, the user and the data cache.
#include "SimulatorProcess.h"
#include "config/ModelRegistry.h"
#include "link/Comm.h"
#include "link/InstrumentLink.h"
#include "link/LinkFixtures.h"
#include "link/SystemClock.h"

#include <QtTest>

#include <memory>

inline constexpr int E2eWaitMs = 5000;

// The link's own timers run on `linkClock` (a virtual clock where a test
// moves the time-outs by hand), the port's silence rule on the system clock.
// The simulator mostly runs without pacing, its replies on the line at once:
// the link is told that the line takes no time, so that it does not take
// them for replies too early to answer their request (a test of the paced
// simulator sets the serial line's rate again).
struct LinkRig {
    SystemClock systemClock;
    Comm comm{ systemClock };
    RecordingShell shell;
    ScriptedUser user;
    ScriptedDownload files;
    InstrumentModel model;
    std::unique_ptr<InstrumentLink> link;
    std::unique_ptr<LinkEvents> events;

    explicit LinkRig(const QString& port, Clock* linkClock = nullptr)
    {
        user.port = port;
        comm.setLineRate(0);
        model.companyName = QStringLiteral("公司名称");
        link = std::make_unique<InstrumentLink>(comm, linkClock ? *linkClock : systemClock, model, shell, user);
        events = std::make_unique<LinkEvents>(*link);
        link->setDownloadPrompts(&files);
        link->setDownloadSink(&files);
    }
    ConnectionState state() const { return link->connection().state(); }
    bool waitFor(ConnectionState s, int ms = E2eWaitMs)
    {
        return QTest::qWaitFor([&] { return state() == s; }, ms);
    }
    bool connectNow()
    {
        link->connectInstrument();
        return waitFor(ConnectionState::Connected);
    }
    // Starts a download and waits until it has ended, one way or another.
    bool downloadNow(int ms = 30000)
    {
        link->startDownload();
        return QTest::qWaitFor([&] { return link->download().state() == DownloadState::Idle; }, ms);
    }
};

inline std::unique_ptr<SimulatorProcess> StartSimulator(QStringList args)
{
    auto sim = std::make_unique<SimulatorProcess>(std::move(args));
    QString error;
    if (!sim->start(&error))
        qWarning("%s", qPrintable(error));
    return sim;
}
