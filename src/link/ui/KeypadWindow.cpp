/*
 * Builds the on-screen keypad window. Every button click, knob-half click and keyboard shortcut
 * goes through press. press looks up the key's code for the layout and sends it through the
 * RemoteKeypad. Buttons are created from keypadButtons(layout) and recorded by object name in
 * m_buttons; loadPictureFiles later uses that table to swap icons. The knob is a picture label
 * with two transparent click areas over it. m_knobTurns tracks the knob's turn, and the knob
 * pixmap is redrawn only after a knob press that the keypad accepted.
 */
#include "link/ui/KeypadWindow.h"

#include "config/Interaction.h"
#include "config/ProgramDir.h"
#include "config/ui/TranslateWindow.h"
#include "link/RemoteKeypad.h"
#include "link/ui/KeypadPictures.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A transparent half of the knob that takes clicks.
class KnobHalf : public QWidget {
public:
    KnobHalf(const char* name, std::function<void()> clicked, QWidget* parent)
        : QWidget(parent)
        , m_clicked(std::move(clicked))
    {
        setObjectName(QString::fromLatin1(name));
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts only on a left-button release inside the half, so a press that is dragged off the
        // half does not count.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

// The arrow panel's keys whose pictures other languages take from files.
constexpr const char* PictureFileKeys[] = { "Shutdown", "GainAdd", "GainSub", "GainStep", "AutoGain", "Home", "State",
    "Gate", "Store", "Zoom", "Freeze", "PekMem", "BigShow", "Enter" };

QWidget* decorativeLamp(const QString& caption, const char* name, const QColor& colour, QWidget* parent)
{
    QPixmap dot(12, 12);
    dot.fill(Qt::transparent);
    {
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(colour);
        p.setPen(colour.darker(180));
        p.drawEllipse(QRectF(1, 1, 10, 10));
    }
    // The lamp label is not stored anywhere, so its dot stays as it was drawn.
    auto* lamp = new QLabel(parent);
    lamp->setPixmap(dot);
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout;
    row->addWidget(lamp);
    row->addWidget(label);
    row->addStretch();
    row->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(parent);
    holder->setLayout(row);
    return holder;
}

} // namespace

KeypadWindow::KeypadWindow(
    KeypadLayout layout, RemoteKeypad& keypad, Interaction& ui, const QString& languageName, QWidget* parent)
    : QWidget(parent,
        Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_layout(layout)
    , m_keypad(keypad)
    , m_ui(ui)
{
    const QString name
        = layout == KeypadLayout::ChannelPanel ? QStringLiteral("FormPCKeyLQA900") : QStringLiteral("FormPCKeyQMX80");
    setObjectName(name);
    setWindowTitle(QStringLiteral("PC键盘"));

    // The function keys across the top, the others below them in rows of
    // five, the knob with the lamps at the side.
    auto* keys = new QGridLayout;
    keys->setSpacing(6);
    int other = 0;
    for (const KeypadButton& b : keypadButtons(layout)) {
        // Knob keys get no button; the knob halves created below send those keys.
        if (b.key == KeypadKey::KnobLeft || b.key == KeypadKey::KnobRight)
            continue;
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(b.objectName));
        button->setIcon(KeypadPictures::key(b.key));
        button->setIconSize(QSize(KeypadPictures::KeySide, KeypadPictures::KeySide));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        const KeypadKey key = b.key;
        connect(button, &QToolButton::clicked, this, [this, key] { press(key); });
        m_buttons.insert(button->objectName(), button);
        // F keys go in row 0, each at its own column. The other keys fill rows of five from row 1,
        // in list order; the seventh non-function key (other = 6) lands in row 2, column 1.
        const bool function = key >= KeypadKey::F1 && key <= KeypadKey::F5;
        if (function)
            keys->addWidget(button, 0, int(key) - int(KeypadKey::F1));
        else {
            keys->addWidget(button, 1 + other / 5, other % 5);
            ++other;
        }
    }

    knobPicture = new QLabel(this);
    knobPicture->setObjectName(QStringLiteral("ImgBMQ"));
    knobPicture->setFixedSize(KeypadPictures::KnobSide, KeypadPictures::KnobSide);
    knobPicture->setPixmap(KeypadPictures::knob(0));
    // The halves are children of the knob label, so they sit over the picture and move with it.
    m_left = new KnobHalf(
        "labLeft", [this] { press(KeypadKey::KnobLeft); }, knobPicture);
    m_right = new KnobHalf(
        "labRight", [this] { press(KeypadKey::KnobRight); }, knobPicture);
    // The right half's width is the remainder after the left half, so both halves cover the whole
    // picture even when the side is odd; for 98 each half is 49 pixels wide.
    m_left->setGeometry(0, 0, KeypadPictures::KnobSide / 2, KeypadPictures::KnobSide);
    m_right->setGeometry(KeypadPictures::KnobSide / 2, 0, KeypadPictures::KnobSide - KeypadPictures::KnobSide / 2,
        KeypadPictures::KnobSide);
    auto* side = new QVBoxLayout;
    side->addWidget(decorativeLamp(QStringLiteral("充电"), "labCharge", QColor(70, 200, 90), this));
    side->addWidget(decorativeLamp(QStringLiteral("报警"), "labAlarm", QColor(220, 60, 50), this));
    side->addStretch();
    side->addWidget(knobPicture, 0, Qt::AlignHCenter);

    refreshAfterKeys = new QCheckBox(QStringLiteral("执行键盘操作后更新回波曲线。"), this);
    refreshAfterKeys->setObjectName(QStringLiteral("cxChkRefresh"));
    refreshAfterKeys->setFocusPolicy(Qt::NoFocus);
    refreshButton = new QPushButton(QStringLiteral("刷新曲线(&R)"), this);
    refreshButton->setObjectName(QStringLiteral("btnRefresh"));
    closeButton = new QPushButton(QStringLiteral("退出键盘(&E)"), this);
    closeButton->setObjectName(QStringLiteral("btnExit"));
    connect(refreshAfterKeys, &QCheckBox::toggled, this, [this](bool on) { m_keypad.setRefreshAfterKeys(on); });
    connect(refreshButton, &QPushButton::clicked, &m_keypad, &RemoteKeypad::refresh);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);

    auto* top = new QHBoxLayout;
    top->addLayout(keys);
    top->addSpacing(12);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(refreshButton);
    bottom->addWidget(closeButton);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(refreshAfterKeys);
    all->addLayout(bottom);

    // The PC's own keys for the keys a user reaches for most.
    const bool arrows = layout == KeypadLayout::ArrowPanel;
    // The arrow panel maps Left and Right to its arrow keys. On the channel panel they turn the
    // knob instead, and Up and Down are not mapped.
    addShortcut(QKeySequence(Qt::Key_Left), arrows ? KeypadKey::Left : KeypadKey::KnobLeft);
    addShortcut(QKeySequence(Qt::Key_Right), arrows ? KeypadKey::Right : KeypadKey::KnobRight);
    if (arrows) {
        addShortcut(QKeySequence(Qt::Key_Up), KeypadKey::Up);
        addShortcut(QKeySequence(Qt::Key_Down), KeypadKey::Down);
    }
    addShortcut(QKeySequence(Qt::Key_Plus), KeypadKey::GainAdd);
    addShortcut(QKeySequence(Qt::Key_Equal), KeypadKey::GainAdd);
    addShortcut(QKeySequence(Qt::Key_Minus), KeypadKey::GainSub);
    // Return is the main Enter key and Enter is the keypad one; both press Enter.
    addShortcut(QKeySequence(Qt::Key_Return), KeypadKey::Enter);
    addShortcut(QKeySequence(Qt::Key_Enter), KeypadKey::Enter);

    if (arrows)
        loadPictureFiles(languageName);
    setWindowTitle(translateWindow(this, name));
    // The size is fixed last, after translation and any icon files have been loaded, so it fits
    // the final contents.
    setFixedSize(sizeHint());
}

void KeypadWindow::addShortcut(const QKeySequence& sequence, KeypadKey key)
{
    auto* shortcut = new QShortcut(sequence, this);
    // With this context, the shortcuts act only while this window is active.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, key] { press(key); });
}

void KeypadWindow::loadPictureFiles(const QString& languageName)
{
    // Chinese keeps the drawn pictures.
    if (languageName == QLatin1String("chs"))
        return;
    const QDir icons(QDir(programDir()).filePath(QStringLiteral("ICON")));
    for (const char* key : PictureFileKeys) {
        const QString file = QString::fromLatin1(key) + QStringLiteral(".bmp");
        const QPixmap picture(icons.filePath(file));
        QToolButton* b = m_buttons.value(QStringLiteral("suibtn") + QString::fromLatin1(key));
        // A name with no button on this layout is skipped and not reported as missing.
        if (!b)
            continue;
        if (picture.isNull()) {
            m_missingPictures << QStringLiteral("ICON/") + file;
            continue;
        }
        b->setIcon(picture);
        // The icon size follows the bitmap, so the bitmap is shown at its own size.
        b->setIconSize(picture.size());
    }
}

QWidget* KeypadWindow::knobHalf(KeypadKey half) const
{
    return half == KeypadKey::KnobLeft ? m_left : half == KeypadKey::KnobRight ? m_right : nullptr;
}

void KeypadWindow::press(KeypadKey key)
{
    const int code = keyCode(m_layout, key);
    // A negative code means this layout has no such key, so nothing is sent.
    if (code < 0)
        return;
    if (key == KeypadKey::Shutdown) {
        // Shutdown is sent only after a yes. The window then hides whatever pressKey returns.
        if (!m_ui.askYesNo(Msg::ShutdownQuestion, Msg::ConfirmCaption))
            return;
        m_keypad.pressKey(code);
        hide();
        return;
    }
    if (!m_keypad.pressKey(code))
        return;
    // The picture turns only when the key was sent. A left turn adds 3 modulo 4 so the count never
    // goes negative; from 0, a left turn gives 3.
    if (key == KeypadKey::KnobLeft)
        m_knobTurns = (m_knobTurns + 3) % 4;
    else if (key == KeypadKey::KnobRight)
        m_knobTurns = (m_knobTurns + 1) % 4;
    else
        return;
    knobPicture->setPixmap(KeypadPictures::knob(m_knobTurns));
}
