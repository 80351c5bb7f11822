// Putting a decoded file on the main window: the data library computed every
// text, series point and visibility; here they are only copied onto widgets.
#include "app/MainWindow.h"

#include "config/ModelRegistry.h"
#include "config/ui/Panel.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>

namespace {
void fillGrid(QTableWidget* grid, const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return; // the grid keeps its cells
    int columns = grid->columnCount();
    for (const QStringList& r : rows)
        columns = qMax(columns, static_cast<int>(r.size()));
    grid->setColumnCount(columns);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
}
} // namespace

void MainWindow::setNamedText(const QString& name, const QString& text)
{
    QWidget* w = m_named.value(name);
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(text);
}

void MainWindow::ShowDisplayContent(const DisplayContent& content)
{
    for (auto it = content.texts.cbegin(); it != content.texts.cend(); ++it)
        setNamedText(it.key(), it.value());
    for (int r = 0; r < srgAllPara->rowCount(); ++r) {
        const QString v = r < content.allParameters.size() ? content.allParameters[r] : QString();
        srgAllPara->setItem(r, 1, new QTableWidgetItem(v));
    }
    fillGrid(srgResult, content.resultGrid);
    fillGrid(srgDAC, content.dacGrid);
    for (int i = 0; i < 3; ++i)
        cxlParaName[10 + i]->setText(content.dacLabels[i].isEmpty() ? DacLineCaptions[i] : content.dacLabels[i]);
    // The DAC grid's headings are the three line captions as the page shows them.
    if (!content.dacGrid.isEmpty())
        for (int i = 0; i < 3 && i + 1 < srgDAC->columnCount(); ++i)
            srgDAC->setItem(0, i + 1, new QTableWidgetItem(cxlParaName[10 + i]->text()));
    showChart(content.chart);
}

void MainWindow::showChart(const ChartData& chart)
{
    axisBottom->setTitleText(chart.bottomTitle);
    axisLeft->setTitleText(chart.leftTitle);
    axisBottom->setRange(chart.bottomMin, chart.bottomMax);
    axisLeft->setRange(chart.leftMin, chart.leftMax);
    for (int n = 1; n <= 19; ++n) {
        const ChartSeriesData& d = chart.seriesNo(n);
        Series[n]->replace(d.points);
        Series[n]->setVisible(d.visible && !d.points.isEmpty());
    }
    const ChartSeriesData& bars = chart.seriesNo(20);
    Series20->clear();
    if (bars.visible && !bars.points.isEmpty()) {
        auto* set = new QBarSet(Series20->name());
        for (const QPointF& p : bars.points)
            set->append(p.y());
        Series20->append(set);
    }
    Series20->setVisible(bars.visible);
}

void MainWindow::ShowDecodedFile(const DecodedFile& decoded)
{
    cxTSet[12]->setText(decoded.modelField);
    if (!decoded.handled)
        return;
    if (!decoded.ok) {
        m_state.shown = decoded;
        ShowRefusedFile(RefusalText(decoded, m_state.file.CurrentFileName));
        return;
    }
    m_state.shown = decoded;
    QList<int> visible;
    for (int i = 1; i < DataPageCount; ++i)
        if (decoded.pageVisible[static_cast<size_t>(i)])
            visible << i;
    setDataTabsVisible(visible);
    ShowDisplayContent(decoded.display);
    if (decoded.activePage >= 0)
        cxPageControl1->setCurrentIndex(decoded.activePage);
    if (decoded.screenPanelVisible.value_or(false))
        screenStack->setCurrentWidget(plScreen);
    else if (decoded.chartPanelVisible.value_or(false))
        screenStack->setCurrentWidget(plChart);
    if (decoded.redrawScreen)
        m_state.screen.RedrawScreen(CurrentModel(), decoded.records);
    if (decoded.drawTrace)
        m_state.screen.DrawTrace(CurrentModel(), decoded.records);
    if (decoded.redrawScreen || decoded.drawTrace)
        showScreenPicture();
}

// A file that cannot be shown is still the cache's current record, and the
// one Save stores: nothing of the previous file may stay on the pages or the
// screen. The parameter page names the file, the screen says why it is not
// shown.
void MainWindow::ShowRefusedFile(const QString& reason)
{
    setDataTabsVisible({ PageParameters });
    ClearDisplay();
    setNamedText(QStringLiteral("pnlFileName"), m_state.file.CurrentFileName);
    setNamedText(QStringLiteral("pnlExplain"), m_state.file.CurrentFileExplain);
    setNamedText(QStringLiteral("pProbeID"), QString()); // emptying the pages leaves the probe name
    cxPageControl1->setCurrentIndex(PageParameters);
    screenStack->setCurrentWidget(plScreen);
    screenImage->setText(reason);
    SetProgressPanel(reason);
}

void MainWindow::showScreenPicture()
{
    screenImage->setPixmap(QPixmap::fromImage(m_state.screen.ImgOutPut()));
}

void MainWindow::ClearDisplay()
{
    const DisplayContent empty = ::ClearDisplay(m_state.shown.records.FileSet.Params.InchUnit != 0);
    ShowDisplayContent(empty);
    m_state.screen.ClearScreen();
    showScreenPicture();
}

bool MainWindow::DispatchFile(const QString& name)
{
    const DecodedFile decoded = ::DispatchFile(name, m_state.file, CurrentModel());
    ShowDecodedFile(decoded);
    return decoded.handled;
}
