#include "link/ui/DownloadProgressDialog.h"

#include "config/ui/TranslateWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

DownloadProgressDialog::DownloadProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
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

void DownloadProgressDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT cancelled();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DownloadProgressDialog::closeEvent(QCloseEvent* event)
{
    // The download decides, and hides the window when it has stopped.
    event->ignore();
    Q_EMIT cancelled();
}
