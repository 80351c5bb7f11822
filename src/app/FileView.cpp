// Putting a decoded file on the main window: the data library computed every
// text, series point and visibility; here they are only copied onto widgets.
// What the reports print is the decoded file kept in the program state,
// never read back from the widgets.
#include "app/CacheCommands.h"
#include "app/DataPages.h"
#include "app/MainWindow.h"
#include "app/ResultPanels.h"
#include "app/ScreenPanel.h"

#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ui/Panel.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "database/ThicknessWorkTables.h"

#include <QLineEdit>
#include <QPlainTextEdit>

void MainWindow::showDisplayContent(const DisplayContent& content)
{
    m_pages->showContent(content);
    m_results->showResults(content.results);
    m_screen->showChart(content.chart);
}

void MainWindow::showRecordingFrame(const DecodedFile& decoded)
{
    if (!decoded.ok || decoded.kind != FileKind::Rec) {
        showDecodedFile(decoded);
        return;
    }
    m_state.shown = decoded;
    m_pages->showContent(decoded.display);
    m_results->showResults(decoded.display.results);
    // The background layer was drawn with the recording's parameter set and
    // is the same for every frame: only the trace is drawn again.
    m_state.screen.drawTrace(currentModel(), decoded.records);
    m_screen->showPicture(m_state.screen.outputImage());
}

void MainWindow::showDecodedFile(const DecodedFile& decoded)
{
    m_pages->reportHeaderFields[12]->setText(decoded.modelField);
    if (!decoded.handled)
        return;
    m_state.shown = decoded;
    if (!decoded.ok) {
        // The pages name the file that is not shown, and so does its report.
        m_state.shown.display.file.fileName = m_state.file.fileName;
        m_state.shown.display.file.description = m_state.file.description;
        showRefusedFile(refusalText(decoded, m_state.file.fileName));
        return;
    }
    QList<int> visible;
    for (int i = 1; i < DataPageCount; ++i)
        if (decoded.pageVisible[static_cast<size_t>(i)])
            visible << i;
    m_pages->setPagesVisible(visible);
    showDisplayContent(decoded.display);
    if (decoded.activePage >= 0)
        m_pages->setCurrentIndex(decoded.activePage);
    if (decoded.screenPanelVisible.value_or(false))
        m_screen->showScreen();
    else if (decoded.chartPanelVisible.value_or(false))
        m_screen->showChartPanel();
    if (decoded.redrawScreen)
        m_state.screen.redrawScreen(currentModel(), decoded.records);
    if (decoded.drawTrace)
        m_state.screen.drawTrace(currentModel(), decoded.records);
    if (decoded.clearScreen)
        m_state.screen.clearScreen();
    if (decoded.redrawScreen || decoded.drawTrace || decoded.clearScreen)
        m_screen->showPicture(m_state.screen.outputImage());
    if (decoded.kind == FileKind::Ath) {
        // A run names no date of its own: the time is when it was stored.
        const CachedFile* rec = dataCache() ? dataCache()->current() : nullptr;
        m_state.shown.display.file.date = rec ? savedDateText(rec->savedDate) : QString();
        m_pages->timePanel->setText(m_state.shown.display.file.date);
    }
    if (decoded.kind == FileKind::Thk)
        showThicknessList(decoded.records.thickness);
}

// The thickness report prints from the work tables: they hold the file on
// screen. The list is read from its top.
void MainWindow::showThicknessList(const ThicknessRecord& thickness)
{
    m_pages->thicknessMemo->setFocus();
    m_pages->thicknessMemo->moveCursor(QTextCursor::Start);
    if (!database())
        return;
    QString error;
    if (!ThicknessWorkTables(*database()).show(thickness, &error))
        setProgressPanel(programText("ThicknessTablesNotWritten").arg(error));
}

// A file that cannot be shown is still the cache's current record, and the
// one Save stores: nothing of the previous file may stay on the pages or the
// screen. The parameter page names the file, the screen says why it is not
// shown.
void MainWindow::showRefusedFile(const QString& reason)
{
    m_pages->setPagesVisible({ PageParameters });
    clearDisplay();
    m_pages->fileNamePanel->setText(m_state.file.fileName);
    m_pages->explainPanel->setText(m_state.file.description);
    m_pages->probePanel->setText(QString()); // emptying the pages leaves the probe name
    m_pages->setCurrentIndex(PageParameters);
    m_screen->showReason(reason);
    setProgressPanel(reason);
}

void MainWindow::clearDisplay()
{
    const DisplayContent empty = ::ClearDisplay(m_state.shown.records.header.settings.inchUnit != 0);
    showDisplayContent(empty);
    m_state.screen.clearScreen();
    m_screen->showPicture(m_state.screen.outputImage());
}

bool MainWindow::decodeAndShow(const QString& name)
{
    const DecodedFile decoded
        = ::dispatchFile(name, m_state.file, currentModel(), qOverload<int>(&MessageTable), &m_state.shown.records);
    showDecodedFile(decoded);
    return decoded.handled;
}
