#pragma once
#include <QDialog>

class QProgressBar;

// "数据下载中...": the pages of the file being read.
class TFormDownProg : public QDialog {
    Q_OBJECT
public:
    explicit TFormDownProg(QWidget* parent = nullptr);
    QProgressBar* pbarComm = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override; // the transfer cannot be cancelled
};
