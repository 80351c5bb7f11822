#include "app/ThicknessCommands.h"

#include "app/CacheCommands.h"
#include "app/MainWindow.h"
#include "config/Settings.h"
#include "database/AnalysisTables.h"
#include "database/MeasurementDatabase.h"
#include "thickness/map/ResultLoader.h"
#include "thickness/ui/AnalysisTableWindows.h"
#include "thickness/ui/ConclusionDialog.h"
#include "thickness/ui/ThicknessResultWindow.h"

ThicknessCommands::ThicknessCommands(MainWindow& main)
    : QObject(&main)
    , m_main(main)
{
}

bool ThicknessCommands::currentRun(int& fileId) const
{
    MeasurementDatabase* data = m_main.dataModule();
    const CachedFile* rec = data ? data->cacheList().current() : nullptr;
    if (!rec)
        return false;
    fileId = rec->fileId;
    return true;
}

bool ThicknessCommands::hasAnalysis(int fileId) const
{
    if (!AnalysisTables(*m_main.dataModule()).values(fileId).isEmpty())
        return true;
    m_main.interaction().showMessage(
        UserText::program("NotAnalysedYet"), Msg::InformationCaption, MessageIcon::Information);
    return false;
}

void ThicknessCommands::viewResult()
{
    int fileId = 0;
    if (!currentRun(fileId) || !hasAnalysis(fileId))
        return;
    MeasurementDatabase& data = *m_main.dataModule();
    // The filter direction is read when the window opens: a change made in
    // an open window applies to the next one.
    const ThicknessResult result
        = LoadThicknessResult(data, m_main.interaction(), fileId, FilterAxisOf(Setting::FilterDirector.read()));
    AnalysisTables tables(data); // outlives the window and its conclusion dialogs
    ThicknessResultWindow window(result, m_main.interaction(), &m_main);
    connect(&window, &ThicknessResultWindow::conclusionEditRequested, &window,
        [this, &tables, &window](int run, const QString& current) {
            auto* dialog = new ConclusionDialog(tables, m_main.interaction(), run, current, &window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            connect(dialog, &ConclusionDialog::conclusionStored, &window,
                [&window](int, const QString& text) { window.showConclusion(text); });
            dialog->show();
        });
    window.exec();
}

void ThicknessCommands::editGroups()
{
    int fileId = 0;
    if (!currentRun(fileId))
        return;
    AnalysisTables tables(*m_main.dataModule());
    AnalysisTableWindow window(AnalysisTableWindow::Kind::Groups, tables, fileId, &m_main);
    window.exec();
}

void ThicknessCommands::editValues()
{
    int fileId = 0;
    if (!currentRun(fileId) || !hasAnalysis(fileId))
        return;
    AnalysisTables tables(*m_main.dataModule());
    AnalysisTableWindow window(AnalysisTableWindow::Kind::Values, tables, fileId, &m_main);
    window.exec();
}
