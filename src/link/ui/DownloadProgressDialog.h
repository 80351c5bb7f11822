#pragma once
#include <QDialog>

class QProgressBar;
class QPushButton;

// "数据下载中...": the pages of the file being read. "取消", Escape and the
// window's close button cancel the download; the files that arrived whole
// stay in the data cache.
class DownloadProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit DownloadProgressDialog(QWidget* parent = nullptr);
    QProgressBar* pbarComm = nullptr;
    QPushButton* btnCancel = nullptr;

Q_SIGNALS:
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
