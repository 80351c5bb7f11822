/*
 * Builds the fixed-size port dialog, lists the ports the Transport can open, and on OK opens the
 * selected one. build creates the widgets and wires the buttons. fill then probes the candidates
 * and fills the list and the permission hint, and the title is translated once the object names
 * exist. Only listed items can be chosen, so the path sent to the Transport is always an item's
 * data.
 */
#include "link/ui/TFormCommSet.h"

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
// These are entries of the message table: the open-failure text and the caption of its box.
constexpr int MsgOpenFailed = 51;
constexpr int MsgPortCaption = 33;
const char* const NoPort = "NULL";
} // namespace

TFormCommSet::TFormCommSet(Transport& comm, Interaction& ui, QWidget* parent)
    : TFormCommSet(comm, ui, AllPortCandidates(), SimulatorPorts::running(), parent)
{
}

TFormCommSet::TFormCommSet(
    Transport& comm, Interaction& ui, const QStringList& candidates, const QStringList& simulators, QWidget* parent)
    : QDialog(parent)
    , m_comm(comm)
    , m_ui(ui)
{
    build();
    fill(candidates, simulators);
    setWindowTitle(TranslateWindow(this, QStringLiteral("FormCommSet")));
}

void TFormCommSet::build()
{
    setObjectName(QStringLiteral("FormCommSet"));
    setWindowTitle(QStringLiteral("通讯端口设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* label = new QLabel(QStringLiteral("请选择通讯端口："), this);
    label->setObjectName(QStringLiteral("Label1"));
    cmbComm = new QComboBox(this);
    cmbComm->setObjectName(QStringLiteral("cmbComm"));
    cmbComm->setEditable(false); // only its own items
    cmbComm->setMinimumWidth(220);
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

    connect(btnYes, &QPushButton::clicked, this, &TFormCommSet::btnYesClick);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCommSet::fill(const QStringList& candidates, const QStringList& simulators)
{
    cmbComm->clear();
    QStringList refused;
    for (const PortProbe& p : ProbePorts(m_comm, candidates)) {
        if (p.openable) {
            // A simulator's port gets the marker text appended to its label. The item data keeps
            // the bare path that btnYesClick passes to the Transport.
            const QString text = simulators.contains(p.path) ? p.path + ProgramText("SimulatorPortMarker") : p.path;
            cmbComm->addItem(text, p.path);
        } else if (p.failure == OpenFailure::NoPermission) {
            // Refused ports are not listed. Each one adds a line to the hint below the list,
            // naming its path and group.
            refused << PermissionHint(p.path, p.group);
        }
    }
    // With nothing openable, the NULL placeholder fills the list and OK is disabled, so its empty
    // path is never sent.
    if (cmbComm->count() == 0) {
        cmbComm->addItem(QLatin1String(NoPort), QString());
        btnYes->setEnabled(false);
    }
    cmbComm->setCurrentIndex(0);
    if (!refused.isEmpty()) {
        labHint->setText(refused.join(QLatin1Char('\n')));
        labHint->show();
    }
}

void TFormCommSet::btnYesClick()
{
    // Closing first means a failed open leaves the Transport with no port open.
    m_comm.ClosePort();
    m_comm.setCommName(cmbComm->currentData().toString());
    if (!m_comm.OpenPort()) {
        // For a permission refusal, the table message is followed by the hint for the port and its
        // device group. Every other failure gets the message alone, and the dialog stays open in
        // both cases.
        if (m_comm.failure() == OpenFailure::NoPermission)
            m_ui.showText(MessageTable(MsgOpenFailed) + QLatin1Char('\n')
                    + PermissionHint(m_comm.CommName(), m_comm.deviceGroup()),
                MsgPortCaption, MessageIcon::Error);
        else
            m_ui.showMessage(MsgOpenFailed, MsgPortCaption, MessageIcon::Error);
        return;
    }
    accept();
}
