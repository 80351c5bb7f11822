#include "app/SpreadsheetReportCommand.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "reports/SpreadsheetReport.h"
#include "thickness/report/ThicknessWorkbook.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {

// The busy cursor while a report is written.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

SpreadsheetReportCommand::SpreadsheetReportCommand(Interaction& ui, QObject* parent)
    : QObject(parent)
    , m_ui(ui)
    , m_open([](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
}

bool SpreadsheetReportCommand::produceReport(const ReportSource& source, const QString& templateName)
{
    SpreadsheetOutcome outcome;
    {
        BusyCursor busy;
        outcome = WriteSpreadsheetReport(
            source, templateName, MessageLookup([](int n) { return MessageTable(n); }), QDateTime::currentDateTime());
    }
    return finish(outcome, SpreadsheetKind::Report);
}

bool SpreadsheetReportCommand::produceWorkbook(const ThicknessWorkbookSource& source)
{
    SpreadsheetOutcome outcome;
    {
        BusyCursor busy;
        const WorkbookContent content
            = ThicknessWorkbookContent(source, ProgramText("WorkbookTitle"), ProgramText("WorkbookCaption"));
        outcome = WriteThicknessWorkbook(content, WorkbookTemplatePath(), ReportPath(QStringLiteral("ZDHDV")));
    }
    return finish(outcome, SpreadsheetKind::ThicknessWorkbook);
}

bool SpreadsheetReportCommand::finish(const SpreadsheetOutcome& outcome, SpreadsheetKind kind)
{
    if (!outcome.ok()) {
        const MessageIcon icon
            = outcome.status == SpreadsheetStatus::TemplateMissing ? MessageIcon::Information : MessageIcon::Warning;
        m_ui.showMessage(FailureText(outcome, kind), FailureCaption(kind), icon);
        return false;
    }
    if (!m_open(outcome.reportPath))
        m_ui.showMessage(NotOpenedText(outcome), FailureCaption(kind), MessageIcon::Information);
    return true;
}
