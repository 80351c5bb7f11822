// The main window's status bar and the command buttons as the link drives
// them: the four panels, the two lamps, the buttons saved and restored
// around an exchange.
#include "app/AboutDialog.h"
#include "app/CacheCommands.h"
#include "app/CachePositionBar.h"
#include "app/CommandBar.h"
#include "app/DataPages.h"
#include "app/MainWindow.h"
#include "app/ResultPanels.h"
#include "app/ScreenPanel.h"
#include "app/ThicknessCommands.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxes.h"
#include "config/ui/TranslateWindow.h"
#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

void MainWindow::buildStatusBar()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusBar"));
    sb->setSizeGripEnabled(false);
    // Widths in pixels, by panel: connection 160, progress 400, info 260, and 20 for the last one.
    const int widths[4] = { 160, 400, 260, 20 };
    const char* texts[4] = { "未连接", "", "公司名称", "" }; // panel 3 is owner-drawn and stays empty
    // Index i is both the object name StatusPanel<i> and the slot in m_statusPanels that the
    // setters below rely on. Panel 1 gets stretch 1 and takes the spare width. Panel 3 is
    // permanent, so it stays at the right edge.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(texts[i]), sb);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFixedWidth(widths[i]);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        m_statusPanels[i] = l;
        if (i == 3)
            sb->addPermanentWidget(l, 0);
        else
            sb->addWidget(l, i == 1 ? 1 : 0);
    }
}

// The command bar holds the button state. Each wrapper below changes that state and then calls
// showState, without which the buttons on screen would keep their old look.
CommandButtonState& MainWindow::buttonState()
{
    return m_commandBar->state();
}

QToolButton* MainWindow::commandButton(CommandButton b) const
{
    return m_commandBar->button(b);
}

// Called before an exchange; restoreButtons after it puts back what was saved here.
void MainWindow::saveAndDisableButtons()
{
    buttonState().saveAndDisableButtons();
    m_commandBar->showState();
}

void MainWindow::restoreButtons()
{
    buttonState().restoreButtons();
    m_commandBar->showState();
}

void MainWindow::showConnectedState(const QString& instrumentId)
{
    buttonState().showConnectedState();
    // The online DAC menu is visible only when the connected model's registry entry has
    // onlineThresholds.
    menuAction(QStringLiteral("menuOnlineDAC"))->setVisible(LookupModel(instrumentId).onlineThresholds);
    m_commandBar->showState();
}

void MainWindow::showDisconnectedState()
{
    buttonState().showDisconnectedState();
    m_commandBar->showState();
}

void MainWindow::showFilesArrived()
{
    buttonState().ShowFilesArrived();
    m_commandBar->showState();
}

// Panel indices: 0 is connection, 1 is progress, 2 is info.
void MainWindow::setInfoPanel(const QString& text)
{
    m_statusPanels[2]->setText(text);
}

void MainWindow::setConnectionPanel(const QString& text)
{
    m_statusPanels[0]->setText(text);
}

void MainWindow::setProgressPanel(const QString& text)
{
    m_statusPanels[1]->setText(text);
}

QString MainWindow::statusPanelText(int panel) const
{
    // Any index outside 0..3 gives an empty string instead of reading past the array.
    return panel >= 0 && panel < 4 ? m_statusPanels[panel]->text() : QString();
}

void MainWindow::pulseTransmitLamp()
{
    m_commandBar->pulseTransmitLamp();
}

void MainWindow::pulseReceiveLamp()
{
    m_commandBar->pulseReceiveLamp();
}
