/*
 * Builds the C-scan dialog around a CScanSession on the given device. Three buttons drive the
 * session's initialise, start and stop. The session's settings and frame blocks are turned into
 * CScanFrame values and re-emitted as frameArrived, and its streaming state lights the lamp.
 * openDevice is called after construction to open the device: it shows any failure through the
 * Interaction, and on success it fills the status panels and emits instrumentOpened. Closing
 * through done closes the session before the dialog ends.
 */
#include "cscan/ui/CScanWindow.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/UserText.h"
#include "config/ui/Indicators.h"
#include "config/ui/NamedWidgets.h"
#include "config/ui/TranslateWindow.h"
#include "cscan/CScanSession.h"
#include "cscan/LibusbDevice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

CScanWindow::CScanWindow(UsbDevice& device, Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
    , m_session(std::make_unique<CScanSession>(device))
{
    // Frames are decoded with the trace length of the model chosen for the fixed C-scan
    // identifier, so that model must match what the instrument sends.
    InstrumentModel model;
    selectModelForIdentifier(model, QString::fromLatin1(CScanSession::InstrumentIdentifier));
    m_tracePoints = model.tracePoints;

    // The window and button names are set here, before translateWindow runs at the end of the
    // constructor.
    setObjectName(QStringLiteral("TFormCScan"));
    setWindowTitle(QStringLiteral("C扫描"));
    auto* init = namedButton(QStringLiteral("btnInit"), QStringLiteral("初始化"), this);
    auto* start = namedButton(QStringLiteral("btnStart"), QStringLiteral("启动"), this);
    auto* stop = namedButton(QStringLiteral("btnStop"), QStringLiteral("停止"), this);
    // In a QDialog, push buttons are auto-default, so Enter would otherwise press one of them.
    for (QPushButton* b : { init, start, stop })
        b->setAutoDefault(false);
    m_lamp = new Lamp(QStringLiteral("iLedRTrans"), Lamp::Shape::Round, Qt::red, this);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // Panel 0 shows the connection state or the identifier, panel 1 is left empty here, and panel
    // 2 shows the device number.
    const int widths[3] = { 160, 400, 100 };
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setFixedWidth(widths[i]);
        status->addWidget(m_panels[i]);
    }
    m_panels[0]->setText(QStringLiteral("未连接"));
    m_panels[2]->setText(QStringLiteral("设备号"));

    // The lambdas use m_session, which the window owns, so the session lives as long as these
    // connections.
    connect(init, &QPushButton::clicked, this, [this] { m_session->initialise(); });
    connect(start, &QPushButton::clicked, this, [this] { m_session->start(); });
    connect(stop, &QPushButton::clicked, this, [this] { m_session->stop(); });
    connect(m_session.get(), &CScanSession::settingsArrived, this,
        [this](const QByteArray& block) { Q_EMIT frameArrived(CScanFrame::ofSettings(block)); });
    connect(m_session.get(), &CScanSession::frameArrived, this,
        [this](const QByteArray& block) { Q_EMIT frameArrived(CScanFrame::ofTrace(block, m_tracePoints)); });
    // The lamp follows the session's streaming state directly.
    connect(m_session.get(), &CScanSession::streamingChanged, m_lamp, &Lamp::setLit);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(init);
    buttons->addWidget(start);
    buttons->addWidget(stop);
    buttons->addWidget(m_lamp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(status);

    const QString caption = translateWindow(this, QStringLiteral("FormCScan"));
    // With no caption from translateWindow, the Chinese title set above stays.
    if (!caption.isEmpty())
        setWindowTitle(caption);
    const LanguageFile lf(LanguageName());
    // Only panels 0 and 2 are translated, each falling back to its current text; panel 1 is not.
    for (int i : { 0, 2 })
        m_panels[i]->setText(lf.translation(QStringLiteral("FormCScan"), QStringLiteral("StatusBar1"),
            QStringLiteral("Panels[%1].Text").arg(i), m_panels[i]->text()));
}

CScanWindow::~CScanWindow() = default;

void CScanWindow::openDevice()
{
    // Each failure shows its warning and returns with the panels unchanged; the no-permission
    // message carries the udev rule so the user can install it.
    switch (m_session->open()) {
    case CScanSession::OpenOutcome::CannotOpen:
        m_ui.showMessage(UserText::program("UsbCannotOpen"), Msg::CommunicationErrorCaption, MessageIcon::Warning);
        return;
    case CScanSession::OpenOutcome::NoPermission:
        m_ui.showMessage(UserText::program("UsbNoPermission").arg(LibusbDevice::udevRule()),
            Msg::CommunicationErrorCaption, MessageIcon::Warning);
        return;
    case CScanSession::OpenOutcome::Unrecognised:
        m_ui.showMessage(UserText::program("UsbUnrecognised"), Msg::CommunicationErrorCaption, MessageIcon::Warning);
        return;
    case CScanSession::OpenOutcome::Opened:
        break;
    }
    // Panel 0 shows the fixed C-scan identifier, not one read from the device, and the same
    // identifier is emitted so its model is used for the files.
    const QString id = QString::fromLatin1(CScanSession::InstrumentIdentifier);
    m_panels[0]->setText(id);
    m_panels[2]->setText(m_session->deviceNumberText());
    Q_EMIT instrumentOpened(id);
}

QString CScanWindow::statusText(int panel) const
{
    // The panel index is clamped: -1 reads panel 0, and 5 reads panel 2.
    return m_panels[qBound(0, panel, 2)]->text();
}

void CScanWindow::done(int result)
{
    // The session, and with it the device, is closed before QDialog::done ends the dialog.
    m_session->close();
    QDialog::done(result);
}
