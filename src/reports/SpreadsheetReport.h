#pragma once
#include "data/DisplayContent.h"
#include "reports/ReportSource.h"
#include "reports/SpreadsheetFile.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

// The spreadsheet report of a waveform or a recording frame: a copy of the
// template of its kind ("REPORT", "TSV", "TSV1", "M1" .. "M4") with the
// captions and values of the file written into fixed cells of its first
// sheet, renamed "REPORT", and one picture.

struct SheetCell {
    int row = 0; // from 1, as the spreadsheet numbers them
    int column = 0;
    QString text;
    // A measured value or setting: written as a numeric cell when the text
    // is a plain number, so the spreadsheet program can sum and chart it.
    // Names, dates and the user's own texts stay texts whatever they hold.
    bool numeric = false;
};

struct SpreadsheetContent {
    QString title;          // the workbook's title; none when empty
    QList<SheetCell> cells; // in the order they are written
    QImage picture;         // none when null
    QPointF pictureAt;      // its top left corner, in points from the sheet's
};

// The template names, as the template choice gives them.
bool IsSpreadsheetTemplate(const QString& templateName);

// What the report of `templateName` writes. Header fields (the settings
// page's fields) are written only when the header is to be printed; without
// it those cells keep what the template holds there. `now` is the report's
// date and time, written in the format of the language's message 48.
SpreadsheetContent SpreadsheetReportContent(
    const ReportSource& source, const QString& templateName, const MessageLookup& messages, const QDateTime& now);

// Fills a copy of `templatePath` with `content` and saves it as
// `reportPath` (see SaveReport: whole or not at all).
SpreadsheetOutcome WriteSpreadsheet(
    const SpreadsheetContent& content, const QString& templatePath, const QString& reportPath);

// The report of `templateName` from the template beside the program into
// the folder "Report" beside it, named after the file reported on and
// replacing no earlier report (UnusedReportPath).
SpreadsheetOutcome WriteSpreadsheetReport(
    const ReportSource& source, const QString& templateName, const MessageLookup& messages, const QDateTime& now);
