/*
 * Runs the thickness commands on the crawler run shown from the data cache: analysing it, viewing
 * its result with conclusions and the report workbook, editing its groups and values, and choosing
 * its workpiece. Most commands first find the current cache record through CacheCommands; viewing
 * and editing values also need stored analysis values and tell the user when there are none. The
 * windows run modally with exec, and their AnalysisTables live on the stack of the same call, so
 * they last as long as the window. The workbook goes through the shared SpreadsheetReportCommand.
 */
#include "app/ThicknessCommands.h"

#include "app/CacheCommands.h"
#include "app/CommandHost.h"
#include "app/DataPages.h"
#include "app/FileDisplay.h"
#include "app/ProgramState.h"
#include "app/SpreadsheetReportCommand.h"
#include "config/Settings.h"
#include "database/AnalysisTables.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "database/ui/WorkpieceChoiceDialog.h"
#include "thickness/analysis/CrawlerRunAnalysis.h"
#include "thickness/map/ResultLoader.h"
#include "thickness/ui/AnalysisTableWindows.h"
#include "thickness/ui/ConclusionDialog.h"
#include "thickness/ui/ThicknessResultWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>

ThicknessCommands::ThicknessCommands(CommandHost& host, FileDisplay& display, CacheCommands& cache, DataPages& pages,
    SpreadsheetReportCommand& spreadsheets, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_display(display)
    , m_cacheCommands(cache)
    , m_pages(pages)
    , m_spreadsheets(spreadsheets)
{
}

// `fileId` is written only on success. With no cache or no current record it returns false and
// leaves the caller's value unchanged.
bool ThicknessCommands::currentRun(int& fileId) const
{
    const DataCache* cache = m_cacheCommands.cache();
    const CachedFile* rec = cache ? cache->current() : nullptr;
    if (!rec)
        return false;
    fileId = rec->fileId;
    return true;
}

// Analysis counts as present when the tables hold any values for `fileId`. Otherwise the message
// has already been shown, so callers only need to return.
bool ThicknessCommands::hasAnalysis(int fileId) const
{
    if (!AnalysisTables(*m_cacheCommands.database()).values(fileId).isEmpty())
        return true;
    m_host.interaction().showMessage(
        UserText::program("NotAnalysedYet"), Msg::InformationCaption, MessageIcon::Information);
    return false;
}

void ThicknessCommands::viewResult()
{
    int fileId = 0;
    if (!currentRun(fileId) || !hasAnalysis(fileId))
        return;
    MeasurementDatabase& data = *m_cacheCommands.database();
    // The filter direction is read when the window opens: a change made in
    // an open window applies to the next one.
    const ThicknessResult result
        = loadThicknessResult(data, fileId, filterAxisOf(Setting::FilterDirector.read()));
    AnalysisTables tables(data); // outlives the window and its conclusion dialogs
    ThicknessResultWindow window(result, m_host.interaction(), m_host.dialogParent());
    // Each conclusion dialog is modeless, is a child of the window and deletes itself on close.
    // Its stored text updates the window directly.
    connect(&window, &ThicknessResultWindow::conclusionEditRequested, &window,
        [this, &tables, &window](int run, const QString& current) {
            auto* dialog = new ConclusionDialog(tables, m_host.interaction(), run, current, &window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            connect(dialog, &ConclusionDialog::conclusionStored, &window,
                [&window](int, const QString& text) { window.showConclusion(text); });
            dialog->show();
        });
    // The report workbook of the run as the window shows it ("编辑探伤报告").
    connect(&window, &ThicknessResultWindow::reportRequested, &window, [this, &window] {
        // The current record is looked up again when the report is asked for. Its full name names
        // the workbook; with no record, the displayed file's name is used.
        const DataCache* cache = m_cacheCommands.cache();
        const CachedFile* rec = cache ? cache->current() : nullptr;
        m_spreadsheets.produceWorkbook(
            window.workbookSource(), rec ? rec->fullName() : m_display.state().file.fileName);
    });
    // The connections above use the window as their context, so they end with it before `tables`
    // and `window` go out of scope.
    window.exec();
}

void ThicknessCommands::editGroups()
{
    int fileId = 0;
    if (!currentRun(fileId))
        return;
    AnalysisTables tables(*m_cacheCommands.database());
    // Groups can be edited before any analysis, so there is no hasAnalysis check here, unlike in
    // editValues.
    AnalysisTableWindow window(AnalysisTableWindow::Kind::Groups, tables, fileId, m_host.dialogParent());
    window.exec();
}

void ThicknessCommands::editValues()
{
    int fileId = 0;
    if (!currentRun(fileId) || !hasAnalysis(fileId))
        return;
    AnalysisTables tables(*m_cacheCommands.database());
    AnalysisTableWindow window(AnalysisTableWindow::Kind::Values, tables, fileId, m_host.dialogParent());
    window.exec();
}

void ThicknessCommands::chooseWorkpiece()
{
    DataCache* cache = m_cacheCommands.cache();
    MeasurementDatabase* data = m_cacheCommands.database();
    const CachedFile* rec = cache ? cache->current() : nullptr;
    // This acts only on a current record with a database, whose extension is ATH in any letter
    // case.
    if (!rec || !data || rec->extension.compare(QLatin1String("ATH"), Qt::CaseInsensitive) != 0)
        return;
    // The id is kept so the record can be checked again after the dialog.
    const int recordId = rec->id;
    const QString workpiece = WorkpieceChoiceDialog::choose(m_host.dialogParent(), *data, m_host.interaction());
    // The dialog runs an event loop: the run must still be the one on display.
    rec = cache->current();
    // Nothing is written when the dialog returns empty, when the record is gone or replaced, or
    // when the workpiece equals the current note.
    if (workpiece.isEmpty() || !rec || rec->id != recordId || workpiece == rec->note)
        return;
    QString error;
    if (!cache->setCurrentRunWorkpiece(*data, workpiece, &error)) {
        m_host.interaction().showMessage(
            UserText::program("WorkpieceNotWritten").arg(error), Msg::InformationCaption, MessageIcon::Error);
        return;
    }
    m_cacheCommands.showCurrentRecord(); // the note panel names the workpiece
}

void ThicknessCommands::analyse()
{
    MeasurementDatabase* data = m_cacheCommands.database();
    if (!data)
        return;
    const CurrentFile& file = m_display.state().file;
    DataPages& pages = m_pages;

    // The run is stored under the cache record on display: its note is the
    // workpiece number, its date and number are those of the stored file.
    RunIdentity run;
    const DataCache* cache = m_cacheCommands.cache();
    if (const CachedFile* rec = cache ? cache->current() : nullptr) {
        run.workpiece = rec->note;
        run.date = rec->savedDate;
        run.fileId = rec->fileId;
    } else {
        // With no cache record, the workpiece comes from the file's description, and the date and
        // fileId keep their defaults (fileId 0).
        run.workpiece = file.description;
    }
    run.operatorName = pages.reportHeaderFields[7]->text(); // cxTSet7, the operator

    CrawlerSpeeds speeds;
    speeds.corrected = pages.speedCorrection->isChecked();
    // One speed per crawler direction, taken from the four spin boxes in order.
    for (int i = 0; i < 4; ++i)
        speeds.perDirection[size_t(i)] = pages.crawlerSpeeds[i]->value();
    QStringList directions;
    // The four direction names are consecutive message numbers starting at DirectionNames.
    for (int i = 0; i < 4; ++i)
        directions << MessageTable(messageNumber(Msg::DirectionNames) + i);

    QProgressBar* bar = pages.analysisProgress;
    bar->setValue(0);
    // The maximum is at least 1 and never below `done`. For example, done 0 and total 0 give a
    // maximum of 1 and a value of 0; done 5 and total 3 give a maximum of 5. User input is
    // excluded while events are processed, so the bar repaints but no other command can start
    // mid-analysis.
    const auto progress = [bar](int done, int total) {
        bar->setMaximum(std::max({ total, done, 1 }));
        bar->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const AnalysisOutcome outcome
        = analyseCrawlerRun(*data, file.fileName, file.validBytes(), run, speeds, directions, progress);

    Interaction& ui = m_host.interaction();
    // The cut warning is shown before the status message, whatever the status is.
    if (outcome.cut.cut)
        ui.showMessage(UserText::program("RunFileCut")
                           .arg(outcome.cut.cutGroup)
                           .arg(qint64(outcome.cut.cutOffset))
                           .arg(qint64(outcome.cut.cutNeeded))
                           .arg(qint64(outcome.cut.cutPresent)),
            Msg::InformationCaption, MessageIcon::Warning);
    switch (outcome.status) {
    case AnalysisStatus::Done:
        // A run not yet stored keeps its analysis under number 0 until it is
        // stored; storing this record carries the analysis along.
        if (DataCache* cache = m_cacheCommands.cache(); cache && run.fileId == 0)
            cache->setUnstoredAnalysisOwner(cache->current() ? cache->current()->id : 0);
        // A yes opens viewResult, which reads the stored analysis back from the database.
        if (ui.askToGoOn(Msg::AnalysisFinishedShowResults, Msg::ConfirmCaption))
            viewResult();
        break;
    case AnalysisStatus::NotACrawlerRun:
        ui.showMessage(
            UserText::program("NotACrawlerRun").arg(file.fileName), Msg::InformationCaption, MessageIcon::Information);
        break;
    case AnalysisStatus::FileTooShort:
        // The message shows the file's valid byte count against AthHeaderSize.
        ui.showMessage(UserText::program("FileRefusedTooShort")
                           .arg(file.fileName)
                           .arg(qint64(file.validBytes().size()))
                           .arg(qint64(AthHeaderSize))
                           .arg(QStringLiteral("ATH")),
            Msg::InformationCaption, MessageIcon::Error);
        break;
    case AnalysisStatus::FileIdTooLarge:
        ui.showMessage(UserText::program("FileIdTooLargeForAnalysis").arg(run.fileId).arg(LargestAnalysedFileId),
            Msg::InformationCaption, MessageIcon::Error);
        break;
    case AnalysisStatus::NoGroups:
        ui.showMessage(Msg::NoAnalysableGroups, Msg::InformationCaption, MessageIcon::Error);
        break;
    case AnalysisStatus::NotStored:
        ui.showMessage(UserText::program("AnalysisNotStored").arg(outcome.engineError), Msg::InformationCaption,
            MessageIcon::Error);
        break;
    }
    // The bar returns to 0 after every outcome, including failures.
    bar->setValue(0);
}
