#pragma once
#include "data/DisplayContent.h"

#include <QString>

#include <array>

class LanguageFile;

// The one mapping from the page fields' roles to the names of the main
// window's controls. The language files key the captions by those names,
// and the tool's JSON keys the values by them; the window names its
// controls from this table, and nothing else in the logic knows the names.

// The designed captions of the data pages' field labels cxlParaName1..30,
// in the instrument's own language: 1..16 the parameter page (10..12 name
// the three DAC lines until a file renames them), 17 and 18 the conclusion
// page's memos, 19..30 the report header fields of the settings page. The
// language files translate them by the same names.
inline constexpr int FieldCaptionCount = 30;
QString designedFieldCaption(int number); // "" outside 1..30
inline QString fieldCaptionName(int number)
{
    return QStringLiteral("cxlParaName%1").arg(number);
}

// A field of the parameter page: its value's control cxText<number>, its
// caption's cxlParaName<number>.
struct ParameterFieldName {
    QString ParameterPage::*field;
    int number;
};
extern const std::array<ParameterFieldName, 16> ParameterFieldNames;
inline constexpr int FirstDacLineField = 10; // the rejection line; sizing and assessment follow

// A result panel: its value's control panResult<number>, its caption's
// Label<number> with the designed caption, on result page `page` (1..4).
struct ResultPanelName {
    QString ResultPanelTexts::*panel;
    int number;
    int page;
    const char* designedCaption;
};
extern const std::array<ResultPanelName, 27> ResultPanelNames;
// The one panel number the result pages have no place for; it is always empty.
inline constexpr int UnplacedResultPanel = 22;

// The captions of the settings and conclusion pages' fields.
struct ReportHeaderCaptions {
    QString inspectionResult;             // the result memo
    QString opinion;                      // the opinion memo
    std::array<QString, 11> headerFields; // the report header fields, in the settings' order
    QString instrumentModel;
};

// Every caption a report prints beside a value, in the shape of the values
// they name: `parameters.range` is the caption of the parameter page's range.
struct PageFieldCaptions {
    ParameterPage parameters;
    ResultPanelTexts results;
    ReportHeaderCaptions header;
};

// The captions as the main window shows them in the language of `lf`
// (designed captions where it has none), the three DAC lines under the
// names the file gave them (`dacLineNames`, "" for the caption of the language).
PageFieldCaptions pageFieldCaptionsOf(const LanguageFile& lf, const std::array<QString, DacLineCount>& dacLineNames);
// The same with the designed captions.
PageFieldCaptions designedPageFieldCaptions();
