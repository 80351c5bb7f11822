#include "link/ui/PortDialog.h"

#include <utility>

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ui/TranslateWindow.h"
#include "link/SerialPortList.h"
#include "link/SimulatorPorts.h"
#include "link/Transport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const NoPort = "NULL";
} // namespace

PortDialog::PortDialog(Transport& comm, Interaction& ui, QWidget* parent)
    : PortDialog(comm, ui, AllPortCandidates(), SimulatorPorts::running(), parent, SimulatorPorts::runningIdentifiers(),
        SerialDeviceIds())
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
    setWindowTitle(TranslateWindow(this, QStringLiteral("FormCommSet")));
}

void PortDialog::build()
{
    setObjectName(QStringLiteral("FormCommSet"));
    setWindowTitle(QStringLiteral("通讯端口设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* label = new QLabel(QStringLiteral("请选择通讯端口："), this);
    label->setObjectName(QStringLiteral("Label1"));
    cmbComm = new QComboBox(this);
    cmbComm->setObjectName(QStringLiteral("cmbComm"));
    // Editable: a device path that the list does not offer can be typed.
    cmbComm->setEditable(true);
    cmbComm->setInsertPolicy(QComboBox::NoInsert);
    cmbComm->setMinimumWidth(360);
    labHint = new QLabel(this);
    labHint->setObjectName(QStringLiteral("labHint"));
    labHint->setWordWrap(true);
    labHint->setMinimumWidth(320);
    labHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labHint->hide();
    btnYes = new QPushButton(QStringLiteral("确定"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setDefault(true);
    btnNo = new QPushButton(QStringLiteral("取消"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cmbComm);
    layout->addWidget(labHint);
    layout->addLayout(buttons);

    connect(btnYes, &QPushButton::clicked, this, &PortDialog::confirmChoice);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
}

void PortDialog::fill(const QStringList& candidates, const QStringList& simulators,
    const QMap<QString, QString>& simulatorIds, const QMap<QString, QString>& deviceIds)
{
    cmbComm->clear();
    QStringList refused;
    for (const PortProbe& p : ProbePorts(m_comm, candidates)) {
        if (p.openable) {
            QString text = p.path;
            if (simulators.contains(p.path) || simulatorIds.contains(p.path)) {
                text += QStringLiteral("  (") + ProgramText("SimulatorMarker");
                const QString id = simulatorIds.value(p.path);
                if (!id.isEmpty())
                    text += QLatin1Char(' ') + id;
                text += QLatin1Char(')');
            } else if (deviceIds.contains(p.path)) {
                text += QStringLiteral("  (") + deviceIds.value(p.path) + QLatin1Char(')');
            }
            cmbComm->addItem(text, p.path);
        } else if (p.failure == OpenFailure::NoPermission) {
            refused << PermissionHint(p.path, p.group).toString();
        }
    }
    if (cmbComm->count() == 0)
        cmbComm->addItem(QLatin1String(NoPort), QString());
    cmbComm->setCurrentIndex(0);
    // "确定" acts on a port, listed or typed, never on the "NULL" placeholder.
    const auto allowYes
        = [this](const QString& text) { btnYes->setEnabled(!text.trimmed().isEmpty() && !chosenPath().isEmpty()); };
    connect(cmbComm, &QComboBox::editTextChanged, this, allowYes);
    allowYes(cmbComm->currentText());
    if (!refused.isEmpty()) {
        labHint->setText(refused.join(QLatin1Char('\n')));
        labHint->show();
    }
}

QString PortDialog::chosenPath() const
{
    // A listed item stands for its device path; anything else is a typed path.
    const QString text = cmbComm->currentText().trimmed();
    const int index = cmbComm->findText(cmbComm->currentText());
    if (index >= 0)
        return cmbComm->itemData(index).toString();
    return text;
}

void PortDialog::confirmChoice()
{
    m_comm.closePort();
    m_comm.setCommName(chosenPath());
    if (!m_comm.openPort()) {
        // The group to join is told once a run, at the first refusal: the
        // user who has read it once needs only the failure after that. The
        // port list keeps naming refused ports and their groups.
        static bool permissionTold = false;
        if (m_comm.failure() == OpenFailure::NoPermission && !std::exchange(permissionTold, true))
            m_ui.showMessage(UserText(Msg::PortOpenFailed) + UserText::value(QStringLiteral("\n"))
                    + PermissionHint(m_comm.CommName(), m_comm.deviceGroup()),
                Msg::CommunicationErrorCaption, MessageIcon::Error);
        else
            m_ui.showMessage(Msg::PortOpenFailed, Msg::CommunicationErrorCaption, MessageIcon::Error);
        return;
    }
    accept();
}
