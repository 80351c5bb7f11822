#pragma once
#include <QString>

struct ReportSource;
struct ParsedArguments;
struct SpreadsheetOutcome;
enum class SpreadsheetKind;

// `tavrine-tool report ... --xlsx OUT.xlsx`: the spreadsheet reports without
// a window, from the templates beside the tool.

// The spreadsheet report of `source` from the template `templateName`
// ("REPORT", "TSV", "TSV1", "M1" .. "M4") written to `out` (see
// spreadsheetOutputPath); an exit status.
int writeSpreadsheetReportFile(const ReportSource& source, const QString& templateName, const QString& out);

// The report workbook of the crawler run FILE, analysed as `tavrine-tool
// analyse` does it (--db, --workpiece, --speed), written to `out`.
int writeCrawlerRunWorkbook(const ParsedArguments& parsed, const QString& out);

// Where `--xlsx OUT` puts the report of the instrument file `fileName`: into
// OUT when it is a folder, named after the file; OUT itself when nothing is
// there; else "OUT (2).xlsx", "OUT (3).xlsx", ... the first that is free, so
// that an earlier report is never replaced. A path other than OUT as given
// is printed on standard output, so the caller learns where the report went.
QString spreadsheetOutputPath(const QString& out, const QString& fileName, const QString& fallbackStem);

// The exit status and the words on standard error for a report not written.
int spreadsheetFailure(const SpreadsheetOutcome& outcome, SpreadsheetKind kind);
