#pragma once
#include <QDialog>
#include <QMap>
#include <QStringList>

class Interaction;
class OkCancelButtons;
class QComboBox;
class QLabel;
class Transport;

// "通讯端口设置": the user picks the serial port to connect through. The list
// holds the ports that can be opened now, in ascending order, each with its
// persistent by-id name where udev gives one and, for a simulated
// instrument, its identifier; a port the user may not open is left out, and
// the dialog says how to get access. A path that is not listed (a device
// with an unusual name, a link such as /dev/serial/by-id/...) can be typed.
// "确定" opens the chosen port on the link's transport and accepts; a
// failure shows message 51 and leaves the dialog open with the port closed.
class PortDialog : public QDialog {
    Q_OBJECT
public:
    // The ports of the system and of running simulated instruments.
    PortDialog(Transport& comm, Interaction& ui, QWidget* parent = nullptr);
    // The given candidate devices instead (tests).
    PortDialog(Transport& comm, Interaction& ui, const QStringList& candidates, const QStringList& simulators,
        QWidget* parent = nullptr, const QMap<QString, QString>& simulatorIds = {},
        const QMap<QString, QString>& deviceIds = {});

    // The widgets keep the object names the language file keys them by
    // (cmbComm, labHint, btnYes, btnNo).
    QComboBox* portChoice = nullptr;
    QLabel* permissionHint = nullptr; // who may not open which port, and how to get access
    OkCancelButtons* okCancel = nullptr;

    void confirmChoice();

private:
    void build();
    void fill(const QStringList& candidates, const QStringList& simulators, const QMap<QString, QString>& simulatorIds,
        const QMap<QString, QString>& deviceIds);
    QString chosenPath() const;

    Transport& m_comm;
    Interaction& m_ui;
};
