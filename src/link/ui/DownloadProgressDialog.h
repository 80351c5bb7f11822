#pragma once
#include "config/ui/BusyDialog.h"

class QProgressBar;
class QPushButton;

// "数据下载中...": the pages of the file being read. "取消", Escape and the
// window's close button cancel the download; the files that arrived whole
// stay in the data cache. The download takes the window away (finish()) once
// it has stopped.
class DownloadProgressDialog : public BusyDialog {
    Q_OBJECT
public:
    explicit DownloadProgressDialog(QWidget* parent = nullptr);
    // Object names pbarComm, btnCancel: the language file keys them.
    QProgressBar* pageProgress = nullptr;
    QPushButton* cancelButton = nullptr;
};
