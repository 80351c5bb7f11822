#pragma once
#include "link/ConnectionPrompts.h"

#include <QString>

// Connecting without windows: the port is known beforehand (the simulator's
// pseudo terminal, a device named on the command line), so the port dialog
// opens that path and the wait window shows nothing.
class FixedPortPrompts : public ConnectionPrompts {
public:
    explicit FixedPortPrompts(QString path);
    bool choosePort(Transport& comm) override;
    void showConnectWindow() override { }
    void closeConnectWindow() override { }
    const QString& path() const { return m_path; }

private:
    QString m_path;
};
