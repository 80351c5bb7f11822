#pragma once
#include "cscan/CScanFrame.h"

#include <QDialog>

#include <memory>

class QLabel;
class Interaction;
class Lamp;
class CScanSession;
class UsbDevice;

// The C-scan window: opens the instrument on USB, asks for its settings and
// then passes its A-scan on every 50 ms (frameArrived), with a lamp while the
// stream runs. What a frame shows, and where, is the main window's choice.
// Modal; Esc closes it and the device.
class CScanWindow : public QDialog {
    Q_OBJECT
public:
    CScanWindow(UsbDevice& device, Interaction& ui, QWidget* parent = nullptr);
    ~CScanWindow() override;

    // Opens the device; the messages for a missing or unknown device, or for
    // one the system does not let us open, are shown from here.
    void openDevice();
    CScanSession& session() { return *m_session; }
    QString statusText(int panel) const;

Q_SIGNALS:
    // The instrument answered as a C-scan instrument: its files are shown
    // with the model of `identifier`.
    void instrumentOpened(const QString& identifier);
    void frameArrived(const CScanFrame& frame);

protected:
    void done(int result) override;

private:
    Interaction& m_ui;
    std::unique_ptr<CScanSession> m_session;
    int m_tracePoints = 0; // of the C-scan instruments' model
    Lamp* m_lamp = nullptr;
    QLabel* m_panels[3] = {};
};
