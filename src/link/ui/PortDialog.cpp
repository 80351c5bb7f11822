/*
 * Builds the port choice dialog, fills it from a probe of the candidate ports, and opens the
 * chosen port on the shared Transport when the user confirms. build must run before fill, because
 * fill writes into the combo box, hint label and OK button that build creates. The title is
 * translated last, after the object names are set. chosenPath turns whatever the combo box shows,
 * a listed item or a typed path, into a device path. Both the OK button's enabling and
 * confirmChoice go by that path.
 */
#include "link/ui/PortDialog.h"

#include <utility>

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"
#include "link/SerialPortList.h"
#include "link/SimulatorPorts.h"
#include "link/Transport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shown as the only item when no port can be opened. Its item data is an empty path, so chosenPath
// yields nothing for it and OK stays disabled.
const char* const NoPort = "NULL";
} // namespace

// Delegates with the live system state: every candidate device, the running simulators with their
// identifiers, and the serial devices' ids.
PortDialog::PortDialog(Transport& comm, Interaction& ui, QWidget* parent)
    : PortDialog(comm, ui, allPortCandidates(), SimulatorPorts::running(), parent, SimulatorPorts::runningIdentifiers(),
        serialDeviceIds())
{
}

PortDialog::PortDialog(Transport& comm, Interaction& ui, const QStringList& candidates, const QStringList& simulators,
    QWidget* parent, const QMap<QString, QString>& simulatorIds, const QMap<QString, QString>& deviceIds)
    : QDialog(parent)
    , m_comm(comm)
    , m_ui(ui)
{
    build();
    fill(candidates, simulators, simulatorIds, deviceIds);
    setWindowTitle(translateWindow(this, QStringLiteral("FormCommSet")));
}

void PortDialog::build()
{
    setObjectName(QStringLiteral("FormCommSet"));
    setWindowTitle(QStringLiteral("通讯端口设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* label = new QLabel(QStringLiteral("请选择通讯端口："), this);
    label->setObjectName(QStringLiteral("Label1"));
    portChoice = new QComboBox(this);
    portChoice->setObjectName(QStringLiteral("cmbComm"));
    // Editable: a device path that the list does not offer can be typed.
    portChoice->setEditable(true);
    // NoInsert keeps typed text out of the list. The items therefore stay the probed ports only,
    // and findText in chosenPath can tell a listed item from a typed path.
    portChoice->setInsertPolicy(QComboBox::NoInsert);
    portChoice->setMinimumWidth(360);
    permissionHint = new QLabel(this);
    permissionHint->setObjectName(QStringLiteral("labHint"));
    permissionHint->setWordWrap(true);
    permissionHint->setMinimumWidth(320);
    permissionHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    permissionHint->hide();
    okCancel = new OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(portChoice);
    layout->addWidget(permissionHint);
    layout->addWidget(okCancel);

    connect(okCancel, &QDialogButtonBox::accepted, this, &PortDialog::confirmChoice);
}

void PortDialog::fill(const QStringList& candidates, const QStringList& simulators,
    const QMap<QString, QString>& simulatorIds, const QMap<QString, QString>& deviceIds)
{
    portChoice->clear();
    QStringList refused;
    // Ports that can be opened are listed. A port refused for lack of permission only adds a line
    // to the hint, and any other failure leaves the port out without a word.
    for (const PortProbe& p : probePorts(m_comm, candidates)) {
        if (p.openable) {
            QString text = p.path;
            // The label is the path, two spaces, then in parentheses the simulator marker and its
            // identifier when known, or else the device id. The item data stays the bare path.
            if (simulators.contains(p.path) || simulatorIds.contains(p.path)) {
                text += QStringLiteral("  (") + programText("SimulatorMarker");
                const QString id = simulatorIds.value(p.path);
                if (!id.isEmpty())
                    text += QLatin1Char(' ') + id;
                text += QLatin1Char(')');
            } else if (deviceIds.contains(p.path)) {
                text += QStringLiteral("  (") + deviceIds.value(p.path) + QLatin1Char(')');
            }
            portChoice->addItem(text, p.path);
        } else if (p.failure == OpenFailure::NoPermission) {
            refused << PermissionHint(p.path, p.group).toString();
        }
    }
    if (portChoice->count() == 0)
        portChoice->addItem(QLatin1String(NoPort), QString());
    portChoice->setCurrentIndex(0);
    // "确定" acts on a port, listed or typed, never on the "NULL" placeholder.
    const auto allowYes
        = [this](const QString& text) { okCancel->ok()->setEnabled(!text.trimmed().isEmpty() && !chosenPath().isEmpty()); };
    // Picking a list item also changes the edit text of an editable combo box, so this one
    // connection covers both picking and typing. The direct call below sets the starting state.
    connect(portChoice, &QComboBox::editTextChanged, this, allowYes);
    allowYes(portChoice->currentText());
    if (!refused.isEmpty()) {
        permissionHint->setText(refused.join(QLatin1Char('\n')));
        permissionHint->show();
    }
}

QString PortDialog::chosenPath() const
{
    // A listed item stands for its device path; anything else is a typed path.
    const QString text = portChoice->currentText().trimmed();
    // findText is given the untrimmed text, because item labels are matched exactly as shown. A
    // typed "/dev/ttyS5 " finds no item and comes back trimmed as "/dev/ttyS5".
    const int index = portChoice->findText(portChoice->currentText());
    if (index >= 0)
        return portChoice->itemData(index).toString();
    return text;
}

void PortDialog::confirmChoice()
{
    // The old port is closed before the name changes, so a failed open leaves no port open at all.
    m_comm.closePort();
    m_comm.setPortName(chosenPath());
    if (!m_comm.openPort()) {
        // The group to join is told once a run, at the first refusal: the
        // user who has read it once needs only the failure after that. The
        // port list keeps naming refused ports and their groups.
        static bool permissionTold = false;
        // std::exchange returns the old flag and sets it, so only the first permission refusal in
        // the process carries the hint. The flag is static and shared by every dialog instance.
        if (m_comm.failure() == OpenFailure::NoPermission && !std::exchange(permissionTold, true))
            m_ui.showMessage(UserText(Msg::PortOpenFailed) + UserText::value(QStringLiteral("\n"))
                    + PermissionHint(m_comm.portName(), m_comm.deviceGroup()),
                Msg::CommunicationErrorCaption, MessageIcon::Error);
        else
            m_ui.showMessage(Msg::PortOpenFailed, Msg::CommunicationErrorCaption, MessageIcon::Error);
        return;
    }
    // The dialog is accepted only after the port has opened.
    accept();
}
