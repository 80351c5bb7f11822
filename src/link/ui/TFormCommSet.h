#pragma once
#include <QDialog>
#include <QStringList>

class Interaction;
class QComboBox;
class QLabel;
class QPushButton;
class Transport;

// "通讯端口设置": the user picks the serial port to connect through. The list
// holds the ports that can be opened now, in ascending order; a port the
// user may not open is left out, and the dialog says how to get access.
// "确定" opens the chosen port on the link's transport and accepts; a
// failure shows message 51 and leaves the dialog open with the port closed.
class TFormCommSet : public QDialog {
    Q_OBJECT
public:
    // The ports of the system and of running simulated instruments.
    TFormCommSet(Transport& comm, Interaction& ui, QWidget* parent = nullptr);
    // The given candidate devices instead (tests).
    TFormCommSet(Transport& comm, Interaction& ui, const QStringList& candidates, const QStringList& simulators,
        QWidget* parent = nullptr);

    QComboBox* cmbComm = nullptr;
    QPushButton* btnYes = nullptr;
    QPushButton* btnNo = nullptr;
    QLabel* labHint = nullptr;

    void btnYesClick();

private:
    void build();
    void fill(const QStringList& candidates, const QStringList& simulators);

    Transport& m_comm;
    Interaction& m_ui;
};
