#pragma once
#include "reports/ReportRouting.h"

#include <QDialog>

#include <optional>

class QRadioButton;
class PrintModeDialog;

// "Template type": the general spreadsheet form or one of the four insulator
// inspection forms, for the instruments that offer them. Made once at
// start-up and kept for the run, so the form chosen last stays selected;
// the general form at first.
class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TemplateDialog(QWidget* parent = nullptr);

    // Shows the dialog; the option chosen (0..4, screen order), or nullopt
    // for Cancel or Escape.
    std::optional<int> ask();
    int selectedOption() const;

    QRadioButton* options[TemplateOptionCount] = {}; // RadioButton1..5
private:
    bool m_confirmed = false;
};

// The print command's questions, asked with the two dialogs.
class PrintPromptDialogs : public PrintPrompts {
public:
    PrintPromptDialogs(PrintModeDialog& mode, TemplateDialog& templates)
        : m_mode(mode)
        , m_templates(templates)
    {
    }
    std::optional<ReportMode> chooseMode() override;
    std::optional<int> chooseTemplate() override;

private:
    PrintModeDialog& m_mode;
    TemplateDialog& m_templates;
};
