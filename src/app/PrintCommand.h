#pragma once
#include <QObject>

class MainWindow;
class PrintModeDialog;
class TemplateDialog;
class ReportPreviewDialog;
struct ReportSource;

// The main window's print command: gathers what the window shows of the
// current file, decides by the file kind (and for a spreadsheet report by the
// instrument) which report to make, and opens the page report's print
// preview. The print-mode and template dialogs are made with it and live for
// the whole run, so they keep the last choice.
class PrintCommand : public QObject {
    Q_OBJECT
public:
    explicit PrintCommand(MainWindow& main);

    void print();
    // Everything a report shows, as the window shows it now: a field the
    // user edited prints as edited.
    ReportSource reportSource() const;

    PrintModeDialog& modeDialog() const { return *m_modeDialog; }
    TemplateDialog& templateDialog() const { return *m_templateDialog; }
    // The preview opened last, while it is open.
    ReportPreviewDialog* lastPreview() const;

Q_SIGNALS:
    // A spreadsheet report of `source` in the form `templateName` ("REPORT",
    // "TSV", "TSV1", "M1".."M4") was asked for.
    void spreadsheetReportRequested(const ReportSource& source, const QString& templateName);
    // A preview was opened (for tests and the benchmarks).
    void previewOpened(ReportPreviewDialog* preview);

private:
    void openPreview(const ReportSource& source, bool thickness);

    MainWindow& m_main;
    PrintModeDialog* m_modeDialog = nullptr;
    TemplateDialog* m_templateDialog = nullptr;
    QObject* m_lastPreview = nullptr;
};
