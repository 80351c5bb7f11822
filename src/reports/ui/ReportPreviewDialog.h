#pragma once
#include <QPrintPreviewDialog>

#include <memory>

class PageReport;
class Interaction;
class QAction;

// The print preview of a page report: the pages as they will print, the
// printer's own setup and print buttons, and "save as PDF" from the same
// drawing. The dialog owns its report and is freed when closed.
class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(
        std::unique_ptr<PageReport> report, const QString& title, Interaction& ui, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    const PageReport& report() const { return *m_report; }
    QAction* saveAsPdfAction() const { return m_saveAsPdf; }
    // Writes the report as a PDF file; false (and the user told) when it
    // could not be written.
    bool saveAsPdf(const QString& path);

private:
    void chooseAndSavePdf();

    std::unique_ptr<PageReport> m_report;
    QString m_title;
    Interaction& m_ui;
    QAction* m_saveAsPdf = nullptr;
};
