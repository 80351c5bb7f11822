#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// "端口连接": shown while the instrument is asked for its identifier. The
// connection closes it when the exchange ends. "取消", Escape and the
// window's close button cancel the connect: a silent port need not be
// waited out.
class ConnectWaitDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectWaitDialog(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QPushButton* btnCancel = nullptr;

Q_SIGNALS:
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class LinkWindows;
    bool m_closing = false;
};
