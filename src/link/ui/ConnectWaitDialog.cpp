/*
 * Builds the connect wait dialog: a waiting note above a right-aligned cancel button, whose click
 * emits cancelled.
 */
#include "link/ui/ConnectWaitDialog.h"

#include "config/ui/TranslateWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConnectWaitDialog::ConnectWaitDialog(QWidget* parent)
    : BusyDialog(parent)
{
    // Object names are set before translateWindow runs at the end, because the language file keys
    // the window and its widgets by them.
    setObjectName(QStringLiteral("FormConnet"));
    setWindowTitle(QStringLiteral("端口连接"));
    waitNote = new QLabel(QStringLiteral("正在尝试通过串行接口与设备连接..."), this);
    waitNote->setObjectName(QStringLiteral("Label1"));
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(waitNote);
    layout->addLayout(buttons);
    connect(cancelButton, &QPushButton::clicked, this, &ConnectWaitDialog::cancelled);
    setWindowTitle(translateWindow(this, QStringLiteral("FormConnet")));
    // At least 320 by 110, larger if the translated note needs it, and fixed so the user cannot
    // resize it.
    setFixedSize(sizeHint().expandedTo(QSize(320, 110)));
}
