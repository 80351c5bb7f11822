#include "link/ui/ConnectWaitDialog.h"

#include "config/ui/TranslateWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConnectWaitDialog::ConnectWaitDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormConnet"));
    setWindowTitle(QStringLiteral("端口连接"));
    Label1 = new QLabel(QStringLiteral("正在尝试通过串行接口与设备连接..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, &ConnectWaitDialog::cancelled);
    setWindowTitle(TranslateWindow(this, QStringLiteral("FormConnet")));
    setFixedSize(sizeHint().expandedTo(QSize(320, 110)));
}

void ConnectWaitDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT cancelled();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ConnectWaitDialog::closeEvent(QCloseEvent* event)
{
    if (m_closing)
        return;
    // Closed by the user: the connection decides, and closes the window.
    event->ignore();
    Q_EMIT cancelled();
}
