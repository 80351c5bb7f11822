#pragma once
#include <QDialog>

class Interaction;
class QListWidget;
class MeasurementDatabase;

// "工件选择": picks the workpiece an automatic-thickness file belongs to.
// No title-bar buttons: the user answers with OK or Cancel.
class WorkpieceChoiceDialog : public QDialog {
    Q_OBJECT
public:
    WorkpieceChoiceDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent = nullptr);

    // Shows the dialog modally; the chosen workpiece number, empty when cancelled.
    static QString choose(QWidget* parent, MeasurementDatabase& data, Interaction& ui);

    QString chosenPart() const { return m_chosen; }
    QListWidget* workpieceList = nullptr;

private:
    void acceptChoice();

    Interaction& m_ui;
    QString m_chosen;
};
