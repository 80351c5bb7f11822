#pragma once

class Transport;

// The two windows of connecting, as the connection logic sees them. The main
// window answers with the port dialog and the connect wait window; tests
// answer with scripts.
class ConnectionPrompts {
public:
    virtual ~ConnectionPrompts() = default;
    // The port dialog: the user picks a port, which is opened on `comm`.
    // True only when a port was chosen and is open.
    virtual bool choosePort(Transport& comm) = 0;
    // The wait window while the instrument is asked who it is. It must not
    // block the caller; the connection closes it when the exchange ends.
    virtual void showConnectWindow() = 0;
    virtual void closeConnectWindow() = 0;
};
