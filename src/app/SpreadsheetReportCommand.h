#pragma once
#include "reports/ReportSource.h"

#include <QObject>
#include <QString>

#include <functional>

class Interaction;
struct SpreadsheetOutcome;
struct ThicknessWorkbookSource;
enum class SpreadsheetKind;

// Produces a spreadsheet report (the print command's template choice) or
// the report workbook of an analysed crawler run, and opens it with the
// desktop's program for .xlsx files; when there is none, says where the
// report was saved. A report that could not be written is told in words
// that name what to do.
class SpreadsheetReportCommand : public QObject {
    Q_OBJECT
public:
    explicit SpreadsheetReportCommand(Interaction& ui, QObject* parent = nullptr);
    // Asks `ui` for the way to the user each time (the main window's may be
    // replaced while it runs).
    explicit SpreadsheetReportCommand(std::function<Interaction&()> ui, QObject* parent = nullptr);

    // How a written report is opened; the desktop's default program unless
    // a test puts its own.
    void setOpener(std::function<bool(const QString& path)> opener) { m_open = std::move(opener); }

    // True when the report was written (and opened or told where it is).
    // Each report gets a name of its own in the folder "Report": none
    // replaces an earlier one.
    bool produceReport(const ReportSource& source, const QString& templateName);
    // The workbook is named after the run's file, `runFileName` ("RUN1.ATH").
    bool produceWorkbook(const ThicknessWorkbookSource& source, const QString& runFileName = QString());

private:
    bool finish(const SpreadsheetOutcome& outcome, SpreadsheetKind kind);

    std::function<Interaction&()> m_ui;
    std::function<bool(const QString& path)> m_open;
};
