#pragma once
#include "link/ConnectionPrompts.h"

#include <QObject>
#include <QPointer>

class Interaction;
class QWidget;
class ConnectWaitDialog;

// The link's windows for the main window to hand to InstrumentLink: the port
// dialog, created for each connect, and the connect wait window, created
// once and shown application-modal without blocking, so that the receive
// and timer events of the identify exchange run as usual while it shows.
// The windows belong to the main window; this object may be owned by anyone.
class LinkWindows : public QObject, public ConnectionPrompts {
    Q_OBJECT
public:
    LinkWindows(Interaction& ui, QWidget* mainWindow);
    ~LinkWindows() override;

    bool choosePort(Transport& comm) override;
    void showConnectWindow() override;
    void closeConnectWindow() override;

    ConnectWaitDialog* connectWindow() const { return m_connect.data(); }

Q_SIGNALS:
    // The user cancelled the connect wait window.
    void connectCancelled();

private:
    Interaction& m_ui;
    QWidget* m_mainWindow;
    QPointer<ConnectWaitDialog> m_connect;
};
