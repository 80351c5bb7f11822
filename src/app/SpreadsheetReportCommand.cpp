/*
 * Writes a spreadsheet report from a template, or the report workbook of a crawler run, while a
 * busy cursor is shown, then passes the outcome to one shared finish step. That step either shows
 * a failure message or opens the written file. Both produce methods close the cursor's scope
 * before finish runs, so no message box appears under the wait cursor. The way to the user and the
 * opener are held as function objects: the interaction is fetched anew for each message, and a
 * test can replace the opener.
 */
#include "app/SpreadsheetReportCommand.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "reports/SpreadsheetReport.h"
#include "thickness/report/ThicknessWorkbook.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

// The busy cursor while a report is written.
class BusyCursor {
public:
    // Qt stacks override cursors, so each construction is matched by exactly one restore in the
    // destructor; copying is deleted so that no copy can restore a second time.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Opens the report with the desktop's program for .xlsx files. xdg-open
// starts even when no program takes the type and never reports back, so
// where the desktop can say which program it would use, a type that none
// takes counts as not opened.
bool openWithDesktop(const QString& path)
{
    // The check only refuses when xdg-mime finishes within 3000 ms, exits normally with code 0 and
    // prints nothing. If xdg-mime is missing, slow or failing, openUrl decides alone.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
        { QStringLiteral("query"), QStringLiteral("default"),
            QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet") });
    if (query.waitForFinished(3000) && query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && query.readAllStandardOutput().trimmed().isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

// The lambda captures `ui` by reference, so that interaction must outlive this command.
SpreadsheetReportCommand::SpreadsheetReportCommand(Interaction& ui, QObject* parent)
    : SpreadsheetReportCommand([&ui]() -> Interaction& { return ui; }, parent)
{
}

SpreadsheetReportCommand::SpreadsheetReportCommand(std::function<Interaction&()> ui, QObject* parent)
    : QObject(parent)
    , m_ui(std::move(ui))
    , m_open(openWithDesktop)
{
}

bool SpreadsheetReportCommand::produceReport(const ReportSource& source, const QString& templateName)
{
    SpreadsheetOutcome outcome;
    {
        // The inner block ends the cursor before finish, whose message boxes must show the normal
        // cursor.
        BusyCursor busy;
        outcome = writeSpreadsheetReport(
            source, templateName, MessageLookup([](int n) { return MessageTable(n); }), QDateTime::currentDateTime());
    }
    return finish(outcome, SpreadsheetKind::Report);
}

bool SpreadsheetReportCommand::produceWorkbook(const ThicknessWorkbookSource& source, const QString& runFileName)
{
    SpreadsheetOutcome outcome;
    {
        BusyCursor busy;
        // The workbook's title and caption are program texts; its path is an unused name in the
        // report folder whose stem reportStemOf derives from `runFileName` and "ZDHDV".
        const SpreadsheetContent content
            = thicknessWorkbookContent(source, programText("WorkbookTitle"), programText("WorkbookCaption"));
        outcome = writeSpreadsheet(content, workbookTemplatePath(),
            unusedReportPath(reportFolder(), reportStemOf(runFileName, QStringLiteral("ZDHDV"))));
    }
    return finish(outcome, SpreadsheetKind::ThicknessWorkbook);
}

bool SpreadsheetReportCommand::finish(const SpreadsheetOutcome& outcome, SpreadsheetKind kind)
{
    if (!outcome.ok()) {
        // A missing template is shown as information; every other failure is shown as a warning.
        const MessageIcon icon
            = outcome.status == SpreadsheetStatus::TemplateMissing ? MessageIcon::Information : MessageIcon::Warning;
        m_ui().showMessage(failureText(outcome, kind), failureCaption(kind), icon);
        return false;
    }
    // A report that was written but could not be opened still returns true; the user is told where
    // it is instead.
    if (!m_open(outcome.reportPath))
        m_ui().showMessage(notOpenedText(outcome), failureCaption(kind), MessageIcon::Information);
    return true;
}
