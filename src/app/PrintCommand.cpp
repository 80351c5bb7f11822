/*
 * Asks decidePrint which report the file on display needs, then either opens a thickness or quick
 * page report in a print preview or hands the report source to whoever listens for a spreadsheet
 * report. The report source is built only after a report has been chosen, from the PrintSources
 * callbacks. For thickness files its readings come from the database's work tables, or from the
 * decoded file when there is no database. The preview opened last is remembered until it is
 * destroyed.
 */
#include "app/PrintCommand.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "data/Dispatch.h"
#include "database/ThicknessWorkTables.h"
#include "reports/DecodedReportSource.h"
#include "reports/QuickReport.h"
#include "reports/ReportRouting.h"
#include "reports/ReportSource.h"
#include "reports/ThicknessReport.h"
#include "reports/ui/PrintModeDialog.h"
#include "reports/ui/ReportPreviewDialog.h"
#include "reports/ui/TemplateDialog.h"

// The command is a child of `window`, like both dialogs, so all three go when the window does.
PrintCommand::PrintCommand(PrintSources sources, QWidget* window)
    : QObject(window)
    , m_sources(std::move(sources))
    , m_window(window)
    , m_modeDialog(new PrintModeDialog(window))
    , m_templateDialog(new TemplateDialog(window))
{
}

ReportPreviewDialog* PrintCommand::lastPreview() const
{
    // m_lastPreview is cleared by the preview's destroyed handler, so this gives null once that
    // preview is gone.
    return qobject_cast<ReportPreviewDialog*>(m_lastPreview);
}

void PrintCommand::print()
{
    const QString fileName = m_sources.fileName();
    PrintPromptDialogs prompts(*m_modeDialog, *m_templateDialog);
    // The prompts may show the print-mode or template dialog; Nothing and Cancelled both end
    // quietly, with no message.
    const PrintDecision decision
        = decidePrint(fileName, currentModel().designation, currentModel().identifier, prompts);
    switch (decision.kind) {
    case PrintDecision::Nothing:
    case PrintDecision::Cancelled:
        return;
    case PrintDecision::NotPrintable:
        m_sources.interaction().showMessage(Msg::NoReportForKind, Msg::ReportCaption, MessageIcon::Information);
        return;
    case PrintDecision::Thickness:
        // The report source is built only here, so a cancelled or unprintable print reads none of
        // the sources.
        return openPreview(reportSource(), true);
    case PrintDecision::Quick:
        return openPreview(reportSource(), false);
    case PrintDecision::Spreadsheet:
        Q_EMIT spreadsheetReportRequested(reportSource(), decision.templateName);
        return;
    }
}

void PrintCommand::openPreview(const ReportSource& source, bool thickness)
{
    const ReportTexts texts(LanguageName());
    const QFont font = ReportFont(LanguageName());
    std::unique_ptr<PageReport> report;
    QString title;
    if (thickness) {
        auto r = std::make_unique<ThicknessReport>(source, texts, font);
        title = r->title();
        report = std::move(r);
    } else {
        auto r = std::make_unique<QuickReport>(source, texts, font);
        title = r->title();
        report = std::move(r);
    }
    auto* preview = new ReportPreviewDialog(std::move(report), title, m_sources.interaction(), m_window);
    m_lastPreview = preview;
    // Only the preview still remembered clears the pointer, so an older preview closing after a
    // newer one opened leaves the newer one in place.
    connect(preview, &QObject::destroyed, this, [this, preview] {
        if (m_lastPreview == preview)
            m_lastPreview = nullptr;
    });
    // open() returns at once with the preview window-modal, so previewOpened is emitted while the
    // preview is on screen.
    preview->open();
    Q_EMIT previewOpened(preview);
}

namespace {

// The readings as the work tables hold them; without a database, from the
// file on display.
QList<ReportSource::ThicknessReading> thicknessReadings(MeasurementDatabase* data, const DecodedFile& shown)
{
    QList<ThicknessReadingRow> readings;
    QList<ThicknessNoteRow> notes;
    // With a database, the notes are gathered reading by reading, in the order the work tables
    // return the readings.
    if (data) {
        ThicknessWorkTables tables(*data);
        readings = tables.readings();
        for (const ThicknessReadingRow& r : readings)
            notes += tables.notes(r.readingNumber);
    } else {
        const ThicknessWorkTables::Rows rows = ThicknessWorkTables::rowsOf(shown.records.thickness);
        readings = rows.readings;
        notes = rows.notes;
    }
    return thicknessReadingsOf(readings, notes);
}

} // namespace

ReportSource PrintCommand::reportSource() const
{
    const DecodedFile& shown = m_sources.shownFile();
    const QString fileName = m_sources.fileName();
    QList<ReportSource::ThicknessReading> readings;
    // Other report routes get an empty reading list.
    if (printRouteFor(fileName) == PrintRoute::ThicknessReport)
        readings = thicknessReadings(m_sources.database(), shown);
    return buildReportSource(fileName, currentModel(), shown, m_sources.reportHeader(), m_sources.screenPicture(),
        LanguageName(), readings);
}
