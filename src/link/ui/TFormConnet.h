#pragma once
#include <QDialog>

class QLabel;

// "端口连接": shown while the instrument is asked for its identifier. It has
// no close button: the connection closes it when the exchange ends.
class TFormConnet : public QDialog {
    Q_OBJECT
public:
    explicit TFormConnet(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override; // Escape does not close it
    void closeEvent(QCloseEvent* event) override; // nor does the window manager

private:
    friend class LinkWindows;
    bool m_closing = false;
};
