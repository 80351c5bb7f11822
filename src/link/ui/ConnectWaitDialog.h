#pragma once
#include "config/ui/BusyDialog.h"

class QLabel;
class QPushButton;

// "端口连接": shown while the instrument is asked for its identifier. The
// connection closes it (finish()) when the exchange ends. "取消", Escape and
// the window's close button cancel the connect: a silent port need not be
// waited out.
class ConnectWaitDialog : public BusyDialog {
    Q_OBJECT
public:
    explicit ConnectWaitDialog(QWidget* parent = nullptr);
    // Object names Label1, btnCancel: the language file keys them.
    QLabel* waitNote = nullptr;
    QPushButton* cancelButton = nullptr;
};
