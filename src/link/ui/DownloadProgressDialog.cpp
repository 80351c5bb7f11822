#include "link/ui/DownloadProgressDialog.h"

#include "config/ui/TranslateWindow.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

DownloadProgressDialog::DownloadProgressDialog(QWidget* parent)
    : BusyDialog(parent)
{
    setObjectName(QStringLiteral("FormDownProg"));
    setWindowTitle(QStringLiteral("数据下载中..."));
    pbarComm = new QProgressBar(this);
    pbarComm->setObjectName(QStringLiteral("pbarComm"));
    pbarComm->setTextVisible(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 12);
    layout->addWidget(pbarComm);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, &DownloadProgressDialog::cancelled);
    setFixedSize(360, 110);
    setWindowTitle(TranslateWindow(this, QStringLiteral("FormDownProg")));
}
