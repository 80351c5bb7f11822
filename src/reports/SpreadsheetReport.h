#pragma once
#include "data/DisplayContent.h"
#include "reports/ReportSource.h"
#include "reports/SpreadsheetFile.h"

#include <QDateTime>
#include <QString>

// The spreadsheet report of a waveform or a recording frame: a copy of the
// template of its kind ("REPORT", "TSV", "TSV1", "M1" .. "M4") with the
// captions and values of the file written into fixed cells of its first
// sheet, renamed "REPORT", and one picture.

// The template names, as the template choice gives them.
bool isSpreadsheetTemplate(const QString& templateName);

// What the report of `templateName` writes. Header fields (the settings
// page's fields) are written only when the header is to be printed; without
// it those cells keep what the template holds there. `now` is the report's
// date and time, written in the format of the language's message 48.
SpreadsheetContent spreadsheetReportContent(
    const ReportSource& source, const QString& templateName, const MessageLookup& messages, const QDateTime& now);

// The report of `templateName` from the template beside the program into
// the folder "Report" beside it, named after the file reported on and
// replacing no earlier report (unusedReportPath).
SpreadsheetOutcome writeSpreadsheetReport(
    const ReportSource& source, const QString& templateName, const MessageLookup& messages, const QDateTime& now);
