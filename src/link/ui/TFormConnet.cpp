/*
 * Builds a fixed-size, title-only dialog with one message label. It refuses to close on Escape or
 * a close request until m_closing is set, which the header's friend LinkWindows is able to do.
 */
#include "link/ui/TFormConnet.h"

#include "config/ui/TranslateWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TFormConnet::TFormConnet(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormConnet"));
    setWindowTitle(QStringLiteral("端口连接"));
    Label1 = new QLabel(QStringLiteral("正在尝试通过串行接口与设备连接..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(Label1);
    setWindowTitle(TranslateWindow(this, QStringLiteral("FormConnet")));
    setFixedSize(sizeHint().expandedTo(QSize(320, 90)));
}

void TFormConnet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TFormConnet::closeEvent(QCloseEvent* event)
{
    // A close request is ignored until m_closing is set. Once it is set, the event stays accepted
    // and the dialog closes.
    if (!m_closing)
        event->ignore();
}
