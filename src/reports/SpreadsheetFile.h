#pragma once
#include "config/UserText.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

class XlsxWorkbook;

// What a report writes into its template, whichever report it is: the
// spreadsheet reports of a waveform and the thickness workbook of a crawler
// run are both such a content, written by writeSpreadsheet.
struct SheetCell {
    int row = 0; // from 1, as the spreadsheet numbers them
    int column = 0;
    QString text;
    // A measured value or setting: written as a numeric cell when the text
    // is a plain number, so the spreadsheet program can sum and chart it.
    // Names, dates and the user's own texts stay texts whatever they hold.
    bool numeric = false;
    // A reading outside its limits: written red, bold, size 11.
    bool defect = false;
};

struct SpreadsheetContent {
    QString title;          // the workbook's title; none when empty
    QList<SheetCell> cells; // in the order they are written
    QImage picture;         // none when null
    QPointF pictureAt;      // its top left corner, in points from the sheet's
};

// How writing a spreadsheet report ended.
enum class SpreadsheetStatus {
    Written,
    TemplateMissing,    // no template under its name
    LegacyTemplate,     // only an old binary .xls template: it needs converting
    TemplateUnreadable, // the template is no workbook
    OpenElsewhere,      // another program holds the report open
    NotWritten,         // the report file could not be written (reason given)
};

struct SpreadsheetOutcome {
    SpreadsheetStatus status = SpreadsheetStatus::Written;
    QString templatePath; // the template used or looked for
    QString reportPath;
    QString reason; // the system's or the archive's own words, when it has any

    bool ok() const { return status == SpreadsheetStatus::Written; }
};

// Templates lie beside the program as NAME_EN.xlsx ("REPORT_EN.xlsx"; the
// same file for every language, the captions come from the language file),
// the thickness workbook's as ZDHDV.xlsx; reports go to the folder "Report"
// beside the program, each named after the instrument file it reports on.
QString TemplatePath(const QString& templateName);
QString workbookTemplatePath(); // ZDHDV.xlsx
QString reportFolder();
QString ReportPath(const QString& reportName); // reportFolder()/NAME.xlsx

// What a report of the instrument file `fileName` ("FILE1.WAV", "89---WELD1
// .WAV") is named after: the name without its kind, without blanks at its
// ends and with the characters a file name cannot hold replaced by "_";
// `fallback` (the template's name) when nothing is left.
QString reportStemOf(const QString& fileName, const QString& fallback);
// A report never replaces another one (an inspector's earlier report of
// the same file, or of another file of the same name): `stem`.xlsx in
// `folder` when no such file (nor a spreadsheet program's lock of it) is
// there, else "stem (2).xlsx", "stem (3).xlsx", ... the first that is free.
QString unusedReportPath(const QString& folder, const QString& stem);

// Opens the template `templatePath` into `workbook`. Fills `outcome` with
// the template's path and, when it fails, the status: missing, or an old
// .xls file found in its place, or unreadable.
bool openTemplate(XlsxWorkbook& workbook, const QString& templatePath, SpreadsheetOutcome& outcome);

// openTemplate, then the first worksheet renamed "REPORT", as every report
// names it.
bool openReportTemplate(XlsxWorkbook& workbook, const QString& templatePath, SpreadsheetOutcome& outcome);

// Saves `workbook` as `reportPath`, making its folder when missing. The file
// is written whole under a temporary name and then renamed, so a failure
// leaves no cut file and the previous report as it was. A report another
// program holds open (LibreOffice's lock file ".~lock.NAME#" beside it) is
// not replaced: that program would write its own copy back over it.
bool saveReport(const XlsxWorkbook& workbook, const QString& reportPath, SpreadsheetOutcome& outcome);

// Fills a copy of `templatePath` with `content`, its first worksheet renamed
// "REPORT", and saves it as `reportPath` (see saveReport: whole or not at all).
SpreadsheetOutcome writeSpreadsheet(
    const SpreadsheetContent& content, const QString& templatePath, const QString& reportPath);

// The lock file a LibreOffice program keeps beside a document it has open.
QString officeLockFile(const QString& path);

// The words for a report that was not written, and the caption of their
// message box: for a spreadsheet report, or for the thickness workbook,
// which names a missing template in its own words.
enum class SpreadsheetKind { Report, ThicknessWorkbook };
UserText failureText(const SpreadsheetOutcome& outcome, SpreadsheetKind kind);
Msg failureCaption(SpreadsheetKind kind);
// A report was written but no program opens it: where it lies.
UserText notOpenedText(const SpreadsheetOutcome& outcome);
