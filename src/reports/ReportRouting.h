#pragma once
#include <QString>

#include <optional>

// What the print command makes of the file on screen. The file kind (the
// last three letters of its name) decides: a waveform or a recording frame
// can be printed as a quick page report or into a spreadsheet form, a
// thickness file as the thickness report; a parameter set and a crawler run
// have no report of their own and the user is told so.
enum class PrintRoute {
    Nothing,         // no file on screen, or a kind that has no report
    NotPrintable,    // a parameter set or a crawler run: the user is told
    ThicknessReport, // the page report of a thickness file
    ChooseMode,      // a waveform or recording: quick report or spreadsheet
};
PrintRoute printRouteFor(const QString& fileName);

// The two ways a waveform is printed, as the print-mode dialog offers them.
enum class ReportMode { Quick, Spreadsheet };

// The spreadsheet forms. "REPORT" is the general form; some instruments have
// forms of their own, and the insulator inspection instruments offer the
// general form beside four inspection records and reports to choose from.
struct TemplateChoice {
    bool ask = false; // the user chooses among the template options
    QString name;     // the form when nothing is asked
};
TemplateChoice spreadsheetTemplateFor(const QString& designation, const QString& identifier);

// The template options in the order the template dialog shows them.
inline constexpr int TemplateOptionCount = 5;
// The form of option 0..4: "REPORT", "M1", "M2", "M3", "M4"; empty outside.
QString templateForOption(int option);

// The questions the print command may ask: the print mode, then for a
// spreadsheet report on an instrument with a choice of forms the template
// option. nullopt when the user cancelled.
class PrintPrompts {
public:
    virtual ~PrintPrompts() = default;
    virtual std::optional<ReportMode> chooseMode() = 0;
    virtual std::optional<int> chooseTemplate() = 0;
};

// The report the print command ends in.
struct PrintDecision {
    enum Kind {
        Nothing,      // nothing at all happens
        NotPrintable, // tell the user this kind has no report
        Cancelled,    // the user closed a dialog without confirming
        Thickness,    // the thickness page report
        Quick,        // the quick page report
        Spreadsheet,  // the spreadsheet report in form `templateName`
    };
    Kind kind = Nothing;
    QString templateName;
};
PrintDecision decidePrint(
    const QString& fileName, const QString& designation, const QString& identifier, PrintPrompts& prompts);
