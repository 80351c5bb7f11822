#pragma once
#include "link/LinkOutcome.h"

#include <QString>

// The tool's words for how the link's exchanges ended, printed after
// "tavrine-tool: " on standard error. The link reports values
// (link/LinkOutcome.h); these are the terminal's counterpart of the main
// window's status-bar texts.

// A connect that did not connect.
QString connectReason(const ConnectResult& result);

// The port went away while connected or downloading: `reason` is the
// port's own words.
QString portLostReason(const QString& port, const QString& reason);

// A download that ended short; "" when there is nothing to say (complete,
// or the port loss said already).
QString downloadReason(const DownloadResult& result);
