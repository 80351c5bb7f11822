/*
 * Builds the command row from a table of button designs, plus the about button and three lamps.
 * Each command button's click emits clicked() with its CommandButton value. The enabled rules live
 * in the state that state() returns; a change there takes effect only at the next showState().
 * showState() copies the rules into the buttons' enabled flags, shows one of Connect and Stop, and
 * sets the connection lamp. The desktop's standard keys click their buttons, and a pulse lights a
 * traffic lamp for 100 ms.
 */
#include "app/CommandBar.h"

#include "config/Language.h"
#include "config/ui/Indicators.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// name becomes the object name, caption the text and hint the tooltip; makeButton() reads all
// three as UTF-8.
struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* hint;
    QStyle::StandardPixmap icon;
};
// The command buttons in the order their states are remembered.
constexpr ButtonDesign CommandButtonDesign[CommandButtonCount] = {
    { "btnSave", "存入", "把当前数据存入测量数据库", QStyle::SP_DialogSaveButton },
    { "btnRecall", "调出", "从测量数据库调出数据", QStyle::SP_DirOpenIcon },
    { "btnPrint", "打印", "打印检测报告", QStyle::SP_FileDialogDetailedView },
    { "btnClear", "清除", "清除缓存中的数据", QStyle::SP_TrashIcon },
    { "btnConnect", "连接", "连接仪器", QStyle::SP_DriveNetIcon },
    { "btnStop", "断开", "断开与仪器的连接", QStyle::SP_BrowserStop },
    { "btnDownload", "下载", "下载仪器中存储的数据", QStyle::SP_ArrowDown },
    { "btnCopyImage", "拷屏", "拷贝仪器屏幕", QStyle::SP_DesktopIcon },
    { "btnUpdate", "升级", "仪器程序升级", QStyle::SP_ArrowUp },
    { "btnOption", "选项", "功能选项", QStyle::SP_FileDialogListView },
    { "btnCom", "通讯", "通讯功能", QStyle::SP_ComputerIcon },
};

constexpr ButtonDesign AboutButtonDesign = { "btnAbout", "关于", "关于软件", QStyle::SP_MessageBoxInformation };

// Every command button and the about button share this look: text under a 20-pixel icon, 44 pixels
// high.
QToolButton* makeButton(const ButtonDesign& d, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QString::fromUtf8(d.caption));
    b->setObjectName(QString::fromUtf8(d.name));
    b->setToolTip(QString::fromUtf8(d.hint));
    b->setIcon(parent->style()->standardIcon(d.icon));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(20, 20));
    b->setFixedHeight(44);
    // Tab reaches every command; a click leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// The lamp is the timer's context object, so a pending switch-off is dropped if the lamp is
// destroyed. Pulses 50 ms apart put the lamp out 100 ms after the first one.
void pulse(Lamp* lamp)
{
    lamp->setLit(true);
    QTimer::singleShot(100, lamp, [lamp] { lamp->setLit(false); });
}

} // namespace

CommandBar::CommandBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("plCommand"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(3);
    // The table index is cast to CommandButton, so the table order must match the enum order.
    for (int i = 0; i < CommandButtonCount; ++i) {
        QToolButton* b = makeButton(CommandButtonDesign[i], this);
        m_buttons[i] = b;
        const auto which = static_cast<CommandButton>(i);
        connect(b, &QToolButton::clicked, this, [this, which] { Q_EMIT clicked(which); });
        // btnConnect and btnStop share one place: only one of them is shown.
        if (which != CommandButton::Stop)
            h->addWidget(b);
    }
    // Stop is inserted directly after Connect, so whichever of the two showState() shows sits in
    // the same place.
    h->insertWidget(h->indexOf(button(CommandButton::Connect)) + 1, button(CommandButton::Stop));

    m_about = makeButton(AboutButtonDesign, this);
    // About is outside m_buttons and the state, so showState() never disables or hides it.
    connect(m_about, &QToolButton::clicked, this, &CommandBar::aboutClicked);
    h->addWidget(m_about);
    h->addStretch(1);

    auto* lamps = new QGridLayout;
    lamps->setSpacing(2);
    // The connection lamp spans both columns of the top row; transmit and receive sit side by side
    // beneath it.
    m_connectionLamp = new Lamp(QStringLiteral("iLRConnect"), Lamp::Shape::Rectangle, QColor(0, 220, 0), this);
    m_connectionLamp->setToolTip(QStringLiteral("连接状态"));
    m_transmitLamp = new Lamp(QStringLiteral("iLedRTrans"), Lamp::Shape::Round, QColor(255, 30, 30), this);
    m_transmitLamp->setToolTip(QStringLiteral("发送"));
    m_receiveLamp = new Lamp(QStringLiteral("iLedRReceive"), Lamp::Shape::Round, QColor(255, 30, 30), this);
    m_receiveLamp->setToolTip(QStringLiteral("接收"));
    lamps->addWidget(m_connectionLamp, 0, 0, 1, 2, Qt::AlignCenter);
    lamps->addWidget(m_transmitLamp, 1, 0, Qt::AlignCenter);
    lamps->addWidget(m_receiveLamp, 1, 1, Qt::AlignCenter);
    h->addLayout(lamps);

    // Beside the captions' Alt keys, the desktop's standard keys of the
    // commands that have one. A disabled or hidden button ignores its key.
    const std::pair<QKeySequence::StandardKey, QToolButton*> standardKeys[] = {
        { QKeySequence::Save, button(CommandButton::Save) },
        { QKeySequence::Print, button(CommandButton::Print) },
        { QKeySequence::HelpContents, m_about },
    };
    for (const auto& [key, target] : standardKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // WindowShortcut: a key works while any widget of this window has focus.
        shortcut->setContext(Qt::WindowShortcut);
        // The target is copied into the lambda, because a structured binding cannot be captured
        // directly before C++20.
        connect(shortcut, &QShortcut::activated, target, [target = target] {
            // Visibility is checked here; click() itself does nothing on a disabled button.
            if (target->isVisible())
                target->click();
        });
    }
}

void CommandBar::showState()
{
    for (int i = 0; i < CommandButtonCount; ++i)
        m_buttons[i]->setEnabled(m_state.enabled(static_cast<CommandButton>(i)));
    // true shows Connect and hides Stop; false does the reverse, so exactly one of the two is ever
    // visible.
    const bool connectFront = m_state.connectInFront();
    button(CommandButton::Connect)->setVisible(connectFront);
    button(CommandButton::Stop)->setVisible(!connectFront);
    m_connectionLamp->setLit(m_state.connectedLamp());
}

void CommandBar::fitButtonsToCaptions()
{
    QList<QToolButton*> buttons(m_buttons.begin(), m_buttons.end());
    buttons << m_about;
    for (QToolButton* b : buttons) {
        // '&' only marks the Alt key and is not drawn, so it is left out of the measured width.
        const int text = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&')));
        const int arrow = b->menu() ? 14 : 0;          // a button with a menu has its arrow beside the caption
        // Example: a caption 30 px wide gives 54, one 60 px wide gives 74, and a menu arrow adds
        // 14 to either.
        b->setFixedWidth(qMax(54, text + 14) + arrow); // never narrower than the icon row
    }
}

void CommandBar::translateLampHints(const LanguageFile& lf, const QString& window)
{
    // Each lamp is keyed by its object name with "Hint"; its current tooltip is the fallback.
    for (Lamp* lamp : { m_connectionLamp, m_transmitLamp, m_receiveLamp })
        lamp->setToolTip(lf.translation(window, lamp->objectName(), QStringLiteral("Hint"), lamp->toolTip()));
}

void CommandBar::pulseTransmitLamp()
{
    pulse(m_transmitLamp);
}

void CommandBar::pulseReceiveLamp()
{
    pulse(m_receiveLamp);
}

bool CommandBar::connectionLampLit() const
{
    return m_connectionLamp->isLit();
}
