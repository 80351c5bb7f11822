#pragma once
#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class Lamp;
class MainWindow;
class CScanSession;
class UsbDevice;

// The C-scan window: opens the instrument on USB, asks for its settings
// and then streams its A-scan onto the main window's screen every 50 ms,
// with a lamp while the stream runs. Modal; Esc closes it and the device.
class CScanWindow : public QDialog {
    Q_OBJECT
public:
    CScanWindow(MainWindow& main, UsbDevice& device, QWidget* parent = nullptr);
    ~CScanWindow() override;

    // Opens the device; the messages for a missing or unknown device, or for
    // one the system does not let us open, are shown from here.
    void openDevice();
    CScanSession& session() { return *m_session; }
    QString statusText(int panel) const;

protected:
    void done(int result) override;

private:
    void showSettings(const QByteArray& block);
    void showFrame(const QByteArray& block);
    MainWindow& m_main;
    std::unique_ptr<CScanSession> m_session;
    Lamp* m_lamp = nullptr;
    QLabel* m_panels[3] = {};
};
