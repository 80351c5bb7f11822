/*
 * Builds a fixed 360 x 80 dialog holding one progress bar. Only the title hint is kept, so there
 * is no close button, and Escape is swallowed, so the dialog closes only from code.
 */
#include "link/ui/TFormDownProg.h"

#include "config/ui/TranslateWindow.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

TFormDownProg::TFormDownProg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormDownProg"));
    setWindowTitle(QStringLiteral("数据下载中..."));
    pbarComm = new QProgressBar(this);
    pbarComm->setObjectName(QStringLiteral("pbarComm"));
    pbarComm->setTextVisible(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(pbarComm);
    setFixedSize(360, 80);
    setWindowTitle(TranslateWindow(this, QStringLiteral("FormDownProg")));
}

void TFormDownProg::keyPressEvent(QKeyEvent* event)
{
    // QDialog rejects on Escape; returning here keeps the dialog up.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
