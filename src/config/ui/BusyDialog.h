#pragma once
#include <QDialog>

// A window shown while the program waits for the instrument (connecting,
// downloading). The user cannot close it: the close button and Escape ask
// for the work to be cancelled (cancelled()), and the work, once it has
// stopped, takes the window away with finish(). So the window never
// disappears while the exchange it stands for still runs.
class BusyDialog : public QDialog {
    Q_OBJECT
public:
    explicit BusyDialog(QWidget* parent = nullptr);

    // The work has ended: the window goes.
    void finish();

Q_SIGNALS:
    void cancelled();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_finishing = false;
};
