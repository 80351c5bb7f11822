#pragma once
#include "reports/ReportSource.h"

#include <QImage>
#include <QObject>

#include <functional>

class Interaction;
class MeasurementDatabase;
class PrintModeDialog;
class TemplateDialog;
class ReportPreviewDialog;
struct DecodedFile;

// What the print command reads of the program at the moment of printing.
struct PrintSources {
    std::function<const DecodedFile&()> shownFile; // the file on display, as decoded
    std::function<QString()> fileName;             // its name as the instrument stores it
    std::function<QImage()> screenPicture;         // the instrument screen as shown
    // The report header as the settings and conclusion pages hold it, edits included.
    std::function<ReportHeaderSettings()> reportHeader;
    // The database whose work tables hold the thickness file on display; none without one.
    std::function<MeasurementDatabase*()> database;
    std::function<Interaction&()> interaction;
};

// The main window's print command: builds the report source of the file on
// display, decides by the file kind (and for a spreadsheet report by the
// instrument) which report to make, and opens the page report's print
// preview. The print-mode and template dialogs are made with it and live for
// the whole run, so they keep the last choice.
class PrintCommand : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the dialogs and previews.
    PrintCommand(PrintSources sources, QWidget* window);

    void print();
    // Everything a report shows of the file on display: its decoded pages,
    // the report header as edited, the screen picture.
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

    PrintSources m_sources;
    QWidget* m_window = nullptr;
    PrintModeDialog* m_modeDialog = nullptr;
    TemplateDialog* m_templateDialog = nullptr;
    QObject* m_lastPreview = nullptr;
};
