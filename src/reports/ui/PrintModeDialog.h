#pragma once
#include "reports/ReportRouting.h"

#include <QDialog>

#include <optional>

class QRadioButton;

// "Print mode": a quick page report or a spreadsheet report. One dialog is
// made at start-up and kept for the run, so the mode chosen last is offered
// again at the next print; quick report at first.
class PrintModeDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintModeDialog(QWidget* parent = nullptr);

    // Shows the dialog; the mode chosen, or nullopt for Cancel or Escape.
    std::optional<ReportMode> ask();
    // The mode selected now (what OK would confirm).
    ReportMode selectedMode() const;

    QRadioButton* quickOption = nullptr;       // RadioButton1
    QRadioButton* spreadsheetOption = nullptr; // RadioButton2

private:
    bool m_confirmed = false;
};
