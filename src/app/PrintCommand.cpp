#include "app/PrintCommand.h"

#include "app/DataPages.h"
#include "app/MainWindow.h"
#include "app/ResultPanels.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ui/Panel.h"
#include "database/ThicknessWorkTables.h"
#include "reports/DecodedReportSource.h"
#include "reports/QuickReport.h"
#include "reports/ReportRouting.h"
#include "reports/ReportSource.h"
#include "reports/ThicknessReport.h"
#include "reports/ui/PrintModeDialog.h"
#include "reports/ui/ReportPreviewDialog.h"
#include "reports/ui/TemplateDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

PrintCommand::PrintCommand(MainWindow& main)
    : QObject(&main)
    , m_main(main)
    , m_modeDialog(new PrintModeDialog(&main))
    , m_templateDialog(new TemplateDialog(&main))
{
}

ReportPreviewDialog* PrintCommand::lastPreview() const
{
    return qobject_cast<ReportPreviewDialog*>(m_lastPreview);
}

void PrintCommand::print()
{
    const QString fileName = m_main.state().file.fileName;
    PrintPromptDialogs prompts(*m_modeDialog, *m_templateDialog);
    const PrintDecision decision
        = DecidePrint(fileName, CurrentModel().designation, CurrentModel().identifier, prompts);
    switch (decision.kind) {
    case PrintDecision::Nothing:
    case PrintDecision::Cancelled:
        return;
    case PrintDecision::NotPrintable:
        m_main.interaction().showMessage(Msg::NoReportForKind, Msg::ReportCaption, MessageIcon::Information);
        return;
    case PrintDecision::Thickness:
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
    auto* preview = new ReportPreviewDialog(std::move(report), title, m_main.interaction(), &m_main);
    m_lastPreview = preview;
    connect(preview, &QObject::destroyed, this, [this, preview] {
        if (m_lastPreview == preview)
            m_lastPreview = nullptr;
    });
    preview->open();
    Q_EMIT previewOpened(preview);
}

namespace {

QList<QStringList> gridRows(const QTableWidget* grid)
{
    QList<QStringList> rows;
    if (!grid)
        return rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            row << (item ? item->text() : QString());
        }
        rows << row;
    }
    return rows;
}

} // namespace

ReportSource PrintCommand::reportSource() const
{
    const DataPages& pages = m_main.pages();
    const ProgramState& state = m_main.state();
    ReportSource s;
    s.fileName = state.file.fileName;
    s.modelName = CurrentModel().designation;
    s.modelId = CurrentModel().identifier;
    s.header = pages.reportHeader();
    s.instrumentModel = pages.reportHeaderFields[12] ? pages.reportHeaderFields[12]->text() : QString();

    auto addText = [&s](const QWidget* w) {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            s.texts.insert(label->objectName(), label->text());
    };
    for (const Panel* p : pages.parameterValues)
        addText(p);
    for (const Panel* p : m_main.results().values)
        addText(p);
    for (const Panel* p : { pages.fileNamePanel, pages.timePanel, pages.explainPanel, pages.probePanel })
        addText(p);
    for (const QLabel* l : pages.fieldCaptions)
        if (l)
            s.captions.insert(l->objectName(), l->text());
    for (const QLabel* l : m_main.results().captions)
        if (l)
            s.captions.insert(l->objectName(), l->text());

    if (pages.allParameters) {
        for (int r = 0; r < pages.allParameters->rowCount(); ++r) {
            const QTableWidgetItem* item = pages.allParameters->item(r, 1);
            s.allParameters << (item ? item->text() : QString());
        }
    }
    s.resultGrid = gridRows(pages.traceGrid);
    s.dacGrid = gridRows(pages.dacGrid);
    s.tracePoints = CurrentModel().tracePoints;
    const InstrumentSettings& settings = state.shown.records.header.settings;
    s.tcgDacMode = static_cast<int>(settings.tcgDacMode);
    s.dacPointCount = settings.dacPointCount;

    s.screen = state.screen.outputImage();
    // The chart as the window shows it, drawn at the size the report's form
    // has room for (the window's own view is as large as the window).
    if (state.shown.ok && state.shown.drawTrace)
        s.chart = state.shown.display.chart;

    if (PrintRouteFor(s.fileName) == PrintRoute::ThicknessReport) {
        // As the work tables hold them; without a database, from the file on screen.
        QList<ThicknessReadingRow> readings;
        QList<ThicknessNoteRow> notes;
        if (MeasurementDatabase* data = m_main.database()) {
            ThicknessWorkTables tables(*data);
            readings = tables.readings();
            for (const ThicknessReadingRow& r : readings)
                notes += tables.notes(r.readingNumber);
        } else {
            const ThicknessWorkTables::Rows rows = ThicknessWorkTables::rowsOf(state.shown.records.thickness);
            readings = rows.readings;
            notes = rows.notes;
        }
        s.thicknessReadings = ThicknessReadingsOf(readings, notes);
    }
    return s;
}
