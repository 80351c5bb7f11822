/*
 * Shows a page report in Qt's print preview. The preview and printing draw through
 * paintReportPages. A toolbar action saves the same report to PDF through writeReportPdf. The
 * dialog owns the report, and both are destroyed when the dialog closes. A PDF that cannot be
 * written is reported to the user through the Interaction.
 */
#include "reports/ui/ReportPreviewDialog.h"

#include "config/FolderNames.h"
#include "config/Interaction.h"
#include "config/Language.h"
#include "reports/PageReport.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

ReportPreviewDialog::ReportPreviewDialog(
    std::unique_ptr<PageReport> report, const QString& title, Interaction& ui, QWidget* parent)
    : QPrintPreviewDialog(parent)
    , m_report(std::move(report))
    , m_title(title)
    , m_ui(ui)
{
    // The dialog deletes itself on close, and the owned report goes with it, so callers must not
    // keep the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    // The printer takes the report's page layout before any page is drawn, so the preview pages
    // match the report.
    printer()->setPageLayout(m_report->pageLayout());
    printer()->setDocName(title);
    // Qt emits this signal whenever the preview or a print job needs pages. If the painter cannot
    // start on the printer, nothing is drawn.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter;
        if (!painter.begin(printer))
            return;
        paintReportPages(*m_report, painter, *printer);
    });
    m_saveAsPdf = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), programText("SaveReportAsPdf"), this);
    m_saveAsPdf->setObjectName(QStringLiteral("actSavePdf"));
    connect(m_saveAsPdf, &QAction::triggered, this, &ReportPreviewDialog::chooseAndSavePdf);
    // The preview's own toolbar is looked up at run time. If none is found, the action is still
    // attached to the dialog and stays reachable through saveAsPdfAction().
    if (QToolBar* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(m_saveAsPdf);
    } else {
        addAction(m_saveAsPdf);
    }
    resize(900, 960);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

void ReportPreviewDialog::chooseAndSavePdf()
{
    // The title names the instrument's file, whose name is no path.
    const QString name = safeFileName(m_title);
    // The suggested file lies in the home folder. An empty result means the dialog was cancelled,
    // and nothing is written.
    const QString path = QFileDialog::getSaveFileName(this, programText("SaveReportAsPdf"),
        QDir::home().filePath(name + QStringLiteral(".pdf")), QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        saveAsPdf(path);
}

bool ReportPreviewDialog::saveAsPdf(const QString& path)
{
    QString reason;
    // On failure writeReportPdf fills the reason. The message then takes the path first and the
    // reason second.
    if (writeReportPdf(*m_report, m_title, path, &reason))
        return true;
    m_ui.showMessage(
        UserText::program("ReportPdfNotWritten").arg(path).arg(reason), Msg::WarningCaption, MessageIcon::Warning);
    return false;
}
