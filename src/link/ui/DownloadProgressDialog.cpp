/*
 * Builds the download progress dialog: a progress bar that shows its text, above a right-aligned
 * cancel button whose click emits cancelled.
 */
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
    pageProgress = new QProgressBar(this);
    // Object names are set before translation, because the language file keys the widgets by them.
    pageProgress->setObjectName(QStringLiteral("pbarComm"));
    pageProgress->setTextVisible(true);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 12);
    layout->addWidget(pageProgress);
    layout->addLayout(buttons);
    connect(cancelButton, &QPushButton::clicked, this, &DownloadProgressDialog::cancelled);
    // Fixed at 360 by 110, unlike the connect dialog, which sizes itself from its contents.
    setFixedSize(360, 110);
    // The built-in title is replaced by what translateWindow gives for the FormDownProg key.
    setWindowTitle(translateWindow(this, QStringLiteral("FormDownProg")));
}
