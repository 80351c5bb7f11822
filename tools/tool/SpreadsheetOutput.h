#pragma once
#include <QString>

struct ReportSource;
struct ParsedArguments;
struct SpreadsheetOutcome;
enum class SpreadsheetKind;

// `tavrine-tool report ... --xlsx OUT.xlsx`: the spreadsheet reports without
// a window, from the templates beside the tool.

// The spreadsheet report of `source` from the template `templateName`
// ("REPORT", "TSV", "TSV1", "M1" .. "M4") written to `out`; an exit status.
int WriteSpreadsheetReportFile(const ReportSource& source, const QString& templateName, const QString& out);

// The report workbook of the crawler run FILE, analysed as `tavrine-tool
// analyse` does it (--db, --workpiece, --speed), written to `out`.
int WriteCrawlerRunWorkbook(const ParsedArguments& parsed, const QString& out);

// The exit status and the words on standard error for a report not written.
int SpreadsheetFailure(const SpreadsheetOutcome& outcome, SpreadsheetKind kind);
