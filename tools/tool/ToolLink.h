#pragma once
#include "config/CommandButtons.h"
#include "config/ModelRegistry.h"
#include "link/Comm.h"
#include "link/FixedPortPrompts.h"
#include "link/InstrumentLink.h"
#include "link/SystemClock.h"

#include <functional>

// The link of a tool command that talks to the instrument on one port:
// connects, lets the command run its exchanges, disconnects. Reasons for a
// failure go to standard error as "tavrine-tool: ...".
class ToolLink {
public:
    explicit ToolLink(const QString& port);
    ~ToolLink();

    InstrumentLink& link() { return m_link; }
    // Connects; false (with the reason printed) when it does not.
    bool connect();
    // Runs the event loop until `done`; false after `limitMs`, or when the
    // port went away (the reason printed).
    bool waitUntil(const std::function<bool()>& done, int limitMs);
    void disconnect();

private:
    SystemClock m_clock;
    Comm m_comm{ m_clock };
    SilentShell m_shell;
    FixedPortPrompts m_prompts;
    InstrumentModel m_model;
    InstrumentLink m_link;
    QString m_lost;
};
