/*
 * Builds and runs the result dialog of one thickness run: a top panel of workpiece fields, three
 * tabs (the trajectory chart with its tools, overview and display options; a grid of thickness
 * values; the tank data with history and conclusion) and a three-panel status bar. The chart, the
 * overview and the scroll bars all work on the one MapViewport the window owns. Every change of
 * view, whether from the chart, the overview, the scroll bars or the edge buttons, ends in
 * viewChanged(), which first sets the scroll bars and then repaints both charts. The constructor
 * must build all pages before translate() and viewChanged(), since both use the chart, the grid
 * model and the scroll bars that the page builders create.
 */
#include "thickness/ui/ThicknessResultWindow.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/Settings.h"
#include "config/ui/TranslateWindow.h"
#include "thickness/ui/PassWindow.h"
#include "thickness/ui/PictureFileDialog.h"
#include "thickness/ui/ResultGridModel.h"
#include "thickness/ui/ThicknessChartView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Serves both as the dialog's object name and as the section key for every translation lookup in
// translate(), so the two uses stay tied together.
const QString WindowName = QStringLiteral("FormAutoThickTable");

// Workpiece labels: object name, designed caption, column of the record.
struct FieldLabel {
    const char* name;
    const char* caption;
    int field; // WorkpieceField
};
// Placed two to a column in the top panel, after the part id and date columns: the six entries
// fill grid columns 2 to 7.
constexpr FieldLabel TopFields[] = {
    { "LPartName", "名称:", WorkpieceField::Name },
    { "LMaterial", "材质:", WorkpieceField::Material },
    { "LFUnit", "负责单位:", WorkpieceField::ResponsibleUnit },
    { "LWUnit", "委托单位:", WorkpieceField::Client },
    { "LHeat", "热处理状态:", WorkpieceField::HeatTreatment },
    { "LFace", "表面粗糙度:", WorkpieceField::SurfaceRoughness },
};
// Placed two to a row on the tank page: the ten entries take five grid rows.
constexpr FieldLabel TankFields[] = {
    { "LSUnit", "使用单位:", WorkpieceField::OperatingCompany },
    { "LDiameter", "储罐直径:", WorkpieceField::Diameter },
    { "LHeight", "储罐高度:", WorkpieceField::Height },
    { "LThickness", "储罐壁厚:", WorkpieceField::WallThickness },
    { "LRongji", "储罐容积:", WorkpieceField::Volume },
    { "LTCTime", "投产时间:", WorkpieceField::InServiceSince },
    { "LDXTime", "大修时间:", WorkpieceField::LastOverhaul },
    { "LFFCuoshi", "防腐措施:", WorkpieceField::CorrosionProtection },
    { "LJCBuwei", "检修部位:", WorkpieceField::InspectedArea },
    { "LJCFangfa", "检修方法:", WorkpieceField::InspectionMethod },
};

// The "Caption" suffix keeps this label's object name apart from its value label's, e.g.
// "LPartNameCaption" beside "LPartName".
QLabel* captionLabel(const char* name, const char* caption, QWidget* parent)
{
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    return l;
}

QLabel* valueLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // Value labels can be selected with the mouse so their text can be copied; they are never
    // editable.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The icon comes from the parent's style, so `parent` is dereferenced and must not be null.
QToolButton* toolButton(const char* name, const char* hint, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hint));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    return b;
}

} // namespace

ThicknessResultWindow::ThicknessResultWindow(const ThicknessResult& result, Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_result(result)
    , m_ui(ui)
{
    setObjectName(WindowName);
    setWindowTitle(QStringLiteral("自动测量数据显示"));
    setMinimumSize(730, 689);
    setSizeGripEnabled(true);
    // The full view goes into the viewport and into m_loadedView before the pages are built,
    // because buildTrajectoryPage() hands m_loadedView to the overview.
    m_viewport.setFullView(m_result.map.fullView);
    m_loadedView = m_result.map.fullView;

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 0);
    v->addWidget(buildTopPanel());
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(buildTrajectoryPage(), QStringLiteral("运行轨迹"));
    pages->widget(0)->setObjectName(QStringLiteral("TabSheet1"));
    pages->addTab(buildGridPage(), QStringLiteral("厚度数据"));
    pages->widget(1)->setObjectName(QStringLiteral("TabSheet2"));
    pages->addTab(buildTankPage(), QStringLiteral("储油罐信息"));
    pages->widget(2)->setObjectName(QStringLiteral("TabSheet3"));
    v->addWidget(pages, 1);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // Panel 0 shows hints and gets stretch 1, so it takes any spare width; panel 1 shows the
    // pointer position and panel 2 the measured distance.
    const int widths[3] = { 350, 180, 200 };
    for (int i = 0; i < 3; ++i) {
        m_statusPanels[i] = new QLabel(status);
        m_statusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_statusPanels[i]->setMinimumWidth(widths[i]);
        status->addWidget(m_statusPanels[i], i == 0 ? 1 : 0);
    }
    m_statusPanels[1]->setText(QStringLiteral("(X:0,Y:0)"));
    v->addWidget(status);

    // Runs only after all pages exist, since it sets texts on m_chart and headings on m_gridModel,
    // and sizes the scroll bars.
    translate();
    viewChanged();
    // The messages come after the window is built; a run without values reports only that, even
    // when it also lacks groups.
    if (!m_result.hasValues)
        m_ui.showMessage(UserText::program("NoAnalysisData"), Msg::InformationCaption, MessageIcon::Information);
    else if (!m_result.hasGroups)
        m_ui.showMessage(UserText::program("NoAnalysisGroups"), Msg::InformationCaption, MessageIcon::Information);
}

ThicknessResultWindow::~ThicknessResultWindow() = default;

// Part id and date take rows 0 and 1 of columns 0 and 1. Entry i of TopFields goes to row i % 2
// and caption column 2 + (i / 2) * 2, e.g. i = 3 gives row 1, column 4 and value column 5. The
// stretch on column 9 takes all spare width, so the fields stay packed at the left.
QWidget* ThicknessResultWindow::buildTopPanel()
{
    auto* panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(6);
    g->addWidget(captionLabel("LPartID", "编号:", panel), 0, 0);
    g->addWidget(valueLabel("LPartID", m_result.partId, panel), 0, 1);
    g->addWidget(captionLabel("LDate", "日期:", panel), 1, 0);
    g->addWidget(valueLabel("LDate", m_result.date, panel), 1, 1);
    int i = 0;
    for (const FieldLabel& f : TopFields) {
        const int row = i % 2;
        const int col = 2 + (i / 2) * 2;
        g->addWidget(captionLabel(f.name, f.caption, panel), row, col);
        g->addWidget(valueLabel(f.name, workpieceText(m_result, f.field), panel), row, col + 1);
        ++i;
    }
    g->setColumnStretch(9, 1);
    return panel;
}

QWidget* ThicknessResultWindow::buildTrajectoryPage()
{
    auto* page = new QWidget;
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(2, 2, 2, 2);

    // The chart with its tool buttons and scroll bars.
    auto* left = new QGridLayout;
    left->setSpacing(0);
    auto* tools = new QHBoxLayout;
    QToolButton* close = toolButton("sbtClose", "关闭", QStyle::SP_DialogCloseButton, page);
    QToolButton* report = toolButton("stbEdit", "编辑探伤报告", QStyle::SP_FileDialogDetailedView, page);
    QToolButton* save = toolButton("sbtSave", "存储图形为位图格式", QStyle::SP_DialogSaveButton, page);
    QToolButton* zoomAll = toolButton("sbtZoomAll", "图形原始尺寸", QStyle::SP_TitleBarMaxButton, page);
    QToolButton* zoomWindow = toolButton("sbtZoomWindows", "窗口放大", QStyle::SP_FileDialogContentsView, page);
    QToolButton* measure = toolButton("sbtMeasure", "位置测量", QStyle::SP_ArrowRight, page);
    // A QButtonGroup is exclusive by default, so exactly one mode button is checked; zoomAll
    // starts checked to match the chart's initial Mode::ZoomAll.
    auto* modes = new QButtonGroup(page);
    for (QToolButton* b : { zoomAll, zoomWindow, measure }) {
        b->setCheckable(true);
        modes->addButton(b);
    }
    zoomAll->setChecked(true);
    for (QToolButton* b : { close, report, save, zoomAll, zoomWindow, measure })
        tools->addWidget(b);
    tools->addStretch(1);
    left->addLayout(tools, 0, 0, 1, 2);

    // The chart and the overview hold references to m_viewport and m_result.map, so both must
    // outlive these widgets; they do, as members of this window.
    m_chart = new ThicknessChartView(m_result.map, m_viewport, page);
    m_horizontal = new QScrollBar(Qt::Horizontal, page);
    m_horizontal->setObjectName(QStringLiteral("ScrollBar1"));
    m_vertical = new QScrollBar(Qt::Vertical, page);
    m_vertical->setObjectName(QStringLiteral("ScrollBar2"));
    left->addWidget(m_chart, 1, 0);
    left->addWidget(m_vertical, 1, 1);
    left->addWidget(m_horizontal, 2, 0);
    left->setRowStretch(1, 1);
    left->setColumnStretch(0, 1);
    h->addLayout(left, 1);

    // The overview and the display options at the right.
    auto* right = new QVBoxLayout;
    m_overview = new OverviewChartView(m_result.map, m_viewport, page);
    // The overview always shows the loaded full view, whatever the main chart is zoomed to.
    m_overview->setShown(m_loadedView);
    m_overview->setFixedSize(200, 150);
    right->addWidget(m_overview);

    auto* show = new QGroupBox(QStringLiteral("显示"), page);
    show->setObjectName(QStringLiteral("GroupBox1"));
    auto* sv = new QVBoxLayout(show);
    m_allValues = new QRadioButton(QStringLiteral("全部"), show);
    m_allValues->setObjectName(QStringLiteral("RadioButton1"));
    m_defectsOnly = new QRadioButton(QStringLiteral("缺陷"), show);
    m_defectsOnly->setObjectName(QStringLiteral("RadioButton2"));
    // Two pairs of radio buttons in one box: each pair is its own group,
    // so checking a filter direction never unchecks "all".
    auto* valuesGroup = new QButtonGroup(show);
    valuesGroup->addButton(m_allValues);
    valuesGroup->addButton(m_defectsOnly);
    m_allValues->setChecked(true);
    auto* filterX = new QRadioButton(QStringLiteral("X向滤波"), show);
    filterX->setObjectName(QStringLiteral("rbtnFilter1"));
    auto* filterY = new QRadioButton(QStringLiteral("Y向滤波"), show);
    filterY->setObjectName(QStringLiteral("rbtnFilter2"));
    auto* filterGroup = new QButtonGroup(show);
    filterGroup->addButton(filterX);
    filterGroup->addButton(filterY);
    (m_result.map.zonesAlongX ? filterX : filterY)->setChecked(true);
    auto* valuesBox = new QCheckBox(QStringLiteral("显示厚度值"), show);
    valuesBox->setObjectName(QStringLiteral("CheckBox1"));
    auto* gridBox = new QCheckBox(QStringLiteral("显示网格"), show);
    gridBox->setObjectName(QStringLiteral("CheckBox2"));
    gridBox->setChecked(true);
    auto* legendBox = new QCheckBox(QStringLiteral("显示图例"), show);
    legendBox->setObjectName(QStringLiteral("CheckBox3"));
    legendBox->setChecked(true);
    m_showTank = new QCheckBox(QStringLiteral("显示罐体"), show);
    m_showTank->setObjectName(QStringLiteral("CheckBox4"));
    m_showTank->setChecked(true);
    m_colourMap = new QCheckBox(QStringLiteral("厚度色图"), show);
    m_colourMap->setObjectName(QStringLiteral("CheckColourMap"));
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_allValues, m_defectsOnly, filterX, filterY, valuesBox, gridBox, legendBox, m_showTank, m_colourMap })
        sv->addWidget(w);
    right->addWidget(show);

    auto* edges = new QGroupBox(QStringLiteral("边界"), page);
    edges->setObjectName(QStringLiteral("GroupBox2"));
    auto* eg = new QGridLayout(edges);
    // Index i is cast straight to MapViewport::Edge by the edge lambda below, so this order has to
    // match that enum's order.
    const char* sideNames[4] = { "rbSideLeft", "rbSideRight", "rbSideTop", "rbSideBottom" };
    const char* sideCaptions[4] = { "左", "右", "上", "下" };
    for (int i = 0; i < 4; ++i) {
        m_sides[i] = new QRadioButton(QString::fromUtf8(sideCaptions[i]), edges);
        m_sides[i]->setObjectName(QString::fromLatin1(sideNames[i]));
        eg->addWidget(m_sides[i], i / 2, i % 2);
    }
    m_sides[0]->setChecked(true);
    // The step in millimetres (0 to 9999, 5 at the start) that each + or - click moves the chosen
    // edge.
    m_sideStep = new QSpinBox(edges);
    m_sideStep->setObjectName(QStringLiteral("SpinEditSide"));
    m_sideStep->setRange(0, 9999);
    m_sideStep->setValue(5);
    m_sideStep->setSuffix(QStringLiteral(" mm"));
    auto* plus = new QToolButton(edges);
    plus->setObjectName(QStringLiteral("btnAdd1mm"));
    plus->setText(QStringLiteral("+"));
    auto* minus = new QToolButton(edges);
    minus->setObjectName(QStringLiteral("btnSub1mm"));
    minus->setText(QStringLiteral("-"));
    eg->addWidget(m_sideStep, 2, 0);
    eg->addWidget(plus, 2, 1);
    eg->addWidget(minus, 2, 2);
    right->addWidget(edges);
    right->addStretch(1);
    h->addLayout(right);

    // A popup top-level list, filled once with the run's distinct X texts, shown at the pointer by
    // showPassList() and hidden again by openPass() or by the chart's passListDismissed signal.
    m_passList = new QListWidget(this);
    m_passList->setObjectName(QStringLiteral("lstXValue"));
    m_passList->addItems(m_result.distinctX);
    m_passList->setWindowFlags(Qt::Popup);
    m_passList->resize(120, 200);

    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    connect(report, &QToolButton::clicked, this, &ThicknessResultWindow::reportRequested);
    connect(save, &QToolButton::clicked, this, &ThicknessResultWindow::askPictureFile);
    connect(zoomAll, &QToolButton::clicked, this, [this] { m_chart->setMode(ThicknessChartView::Mode::ZoomAll); });
    connect(
        zoomWindow, &QToolButton::clicked, this, [this] { m_chart->setMode(ThicknessChartView::Mode::ZoomWindow); });
    connect(measure, &QToolButton::clicked, this, [this] { m_chart->setMode(ThicknessChartView::Mode::Measure); });
    // toggled fires on uncheck too, so choosing "all" calls setDefectsOnly(false) through this
    // same connection.
    connect(m_defectsOnly, &QRadioButton::toggled, this, &ThicknessResultWindow::setDefectsOnly);
    connect(filterX, &QRadioButton::clicked, this, [] { Setting::FilterDirector.write(QStringLiteral("X")); });
    connect(filterY, &QRadioButton::clicked, this, [] { Setting::FilterDirector.write(QStringLiteral("Y")); });
    connect(valuesBox, &QCheckBox::toggled, this, [this](bool on) {
        m_chart->style().showValues = on;
        m_chart->update();
    });
    connect(gridBox, &QCheckBox::toggled, this, [this](bool on) {
        m_chart->style().showGrid = on;
        m_chart->update();
    });
    connect(legendBox, &QCheckBox::toggled, this, [this](bool on) {
        m_chart->style().showLegend = on;
        m_chart->update();
    });
    connect(m_showTank, &QCheckBox::toggled, this, &ThicknessResultWindow::setTankShown);
    connect(m_colourMap, &QCheckBox::toggled, this, &ThicknessResultWindow::setColourMap);
    // Returns the first checked side; with none checked it falls back to Left.
    auto edge = [this] {
        for (int i = 0; i < 4; ++i)
            if (m_sides[i]->isChecked())
                return static_cast<MapViewport::Edge>(i);
        return MapViewport::Edge::Left;
    };
    connect(plus, &QToolButton::clicked, this, [this, edge] { moveEdge(edge(), true); });
    connect(minus, &QToolButton::clicked, this, [this, edge] { moveEdge(edge(), false); });
    connect(m_chart, &ThicknessChartView::viewChanged, this, &ThicknessResultWindow::viewChanged);
    connect(m_overview, &OverviewChartView::viewChanged, this, &ThicknessResultWindow::viewChanged);
    // Each move writes the hint to panel 0. Outside the plot only the tooltip is cleared and panel
    // 1 keeps the last position; inside, X = 1234.56 and Y = 67 show as "(X,Y)=(1234.6mm,
    // 67.0mm)".
    connect(m_chart, &ThicknessChartView::pointerMoved, this, [this](std::optional<QPointF> at) {
        m_statusPanels[0]->setText(programText("ChartPanHint"));
        if (!at) {
            m_chart->setToolTip(QString());
            return;
        }
        const QString t = QStringLiteral("(X,Y)=(%1mm, %2mm)").arg(at->x(), 0, 'f', 1).arg(at->y(), 0, 'f', 1);
        m_statusPanels[1]->setText(t);
        m_chart->setToolTip(t);
    });
    connect(m_chart, &ThicknessChartView::measuringStarted, this, [this] { m_statusPanels[2]->clear(); });
    // 'g' with 15 significant digits shows the distances without fixed rounding, e.g. 12.5 stays
    // "12.5".
    connect(m_chart, &ThicknessChartView::distanceMeasured, this, [this](double dx, double dy) {
        m_statusPanels[2]->setText(
            QStringLiteral("dX:%1, dY:%2").arg(QString::number(dx, 'g', 15), QString::number(dy, 'g', 15)));
    });
    connect(m_chart, &ThicknessChartView::passListRequested, this, &ThicknessResultWindow::showPassList);
    connect(m_chart, &ThicknessChartView::passListDismissed, m_passList, &QWidget::hide);
    connect(m_passList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { openPass(item->text()); });
    // While updateScrollBars() sets the range and value, this is skipped, so the viewport's own
    // scroll state is not fed back into it. A user scroll drops any measured points before the
    // repaint.
    connect(m_horizontal, &QScrollBar::valueChanged, this, [this](int p) {
        if (m_updatingScrollBars)
            return;
        m_viewport.scrollHorizontal(p);
        m_chart->resetMeasuring();
        viewChanged();
    });
    connect(m_vertical, &QScrollBar::valueChanged, this, [this](int p) {
        if (m_updatingScrollBars)
            return;
        m_viewport.scrollVertical(p);
        m_chart->resetMeasuring();
        viewChanged();
    });
    // The overview reacts to the mouse only while the zoom-window mode is chosen; buttonClicked
    // comes from user clicks only, so the start state stays non-interactive.
    connect(modes, &QButtonGroup::buttonClicked, this,
        [this, zoomWindow](QAbstractButton* b) { m_overview->setInteractive(b == zoomWindow); });
    return page;
}

QWidget* ThicknessResultWindow::buildGridPage()
{
    // The model is parented to the window, which keeps it alive for setDefectsOnly() and
    // workbookSource().
    m_gridModel = new ResultGridModel(m_result.map, this);
    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("StringGrid1"));
    grid->setModel(m_gridModel);
    grid->verticalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are fixed at 20 pixels and columns at 58, so the user cannot resize them; edit triggers
    // are off, so the grid is read-only.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultSectionSize(58);
    return grid;
}

// Entry r of TankFields goes to grid row r / 2, with its caption in column (r % 2) * 2 and its
// value one column to the right; e.g. r = 5 lands in row 2, columns 2 and 3. Only diameter and
// height get the millimetre unit through withMillimetres().
QWidget* ThicknessResultWindow::buildTankPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    int row = 0;
    for (const FieldLabel& f : TankFields) {
        const QString stored = workpieceText(m_result, f.field);
        const bool size = f.field == WorkpieceField::Diameter || f.field == WorkpieceField::Height;
        g->addWidget(captionLabel(f.name, f.caption, page), row / 2, (row % 2) * 2);
        g->addWidget(valueLabel(f.name, size ? withMillimetres(stored) : stored, page), row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    auto* history = new QGroupBox(QStringLiteral("历史情况"), page);
    history->setObjectName(QStringLiteral("GroupBox3"));
    auto* hv = new QVBoxLayout(history);
    auto* historyMemo = new QPlainTextEdit(workpieceText(m_result, WorkpieceField::History), history);
    historyMemo->setObjectName(QStringLiteral("MLSQingkuang"));
    historyMemo->setReadOnly(true);
    hv->addWidget(historyMemo);
    auto* conclusion = new QGroupBox(QStringLiteral("结论"), page);
    conclusion->setObjectName(QStringLiteral("GroupBox4"));
    auto* cv = new QVBoxLayout(conclusion);
    auto* hint = new QLabel(QStringLiteral("（按右键修改）"), conclusion);
    hint->setObjectName(QStringLiteral("LExplainHint"));
    hint->setStyleSheet(QStringLiteral("color:red;"));
    m_conclusion = new QPlainTextEdit(m_result.conclusion, conclusion);
    m_conclusion->setObjectName(QStringLiteral("MExplain"));
    m_conclusion->setReadOnly(true);
    // The memo stays read-only. Its only route to a change is this context action, which emits
    // conclusionEditRequested with the file id and the current text; the new text comes back
    // through showConclusion().
    m_conclusion->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* edit = new QAction(QStringLiteral("编辑分析结论(&E)"), m_conclusion);
    edit->setObjectName(QStringLiteral("popChangeExplain"));
    m_conclusion->addAction(edit);
    connect(edit, &QAction::triggered, this,
        [this] { Q_EMIT conclusionEditRequested(m_result.fileId, m_conclusion->toPlainText()); });
    cv->addWidget(hint);
    cv->addWidget(m_conclusion);
    // Rounds up so an odd count of tank fields still puts the history below the half-filled last
    // row; with ten fields next = (10 + 1) / 2 = 5.
    const int next = (row + 1) / 2;
    g->addWidget(history, next, 0, 1, 4);
    g->addWidget(conclusion, next + 1, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return page;
}

// Reads the language file once per call; each lookup falls back to the designed text, and the
// results go to the window title, the chart's texts and the grid headings.
void ThicknessResultWindow::translate()
{
    const LanguageFile lf(LanguageName());
    setWindowTitle(translateWindow(this, WindowName, lf, LanguageName()));
    auto text = [&lf](const char* key, const char* designed) {
        return lf.translation(WindowName, QLatin1String(key), QStringLiteral("Caption"), QString::fromUtf8(designed));
    };
    m_chart->setTexts(translatedMapTexts(lf));
    m_gridModel->setHeadings({ text("GridThickness", "厚度值"), text("GridX", "X坐标"), text("GridY", "Y坐标") });
}

// If `on` disagrees with the buttons, it only checks the matching button and returns; the toggled
// signal then calls back with agreeing state, and only that call passes the choice to the chart,
// the overview and the grid.
void ThicknessResultWindow::setDefectsOnly(bool on)
{
    if (m_defectsOnly->isChecked() != on) {
        // The button's signal brings the choice back here.
        (on ? m_defectsOnly : m_allValues)->setChecked(true);
        return;
    }
    m_chart->style().defectsOnly = on;
    m_overview->setDefectsOnly(on);
    m_gridModel->setDefectsOnly(on);
    m_chart->update();
}

// Puts the check box in line with `on`, then builds the full view with or without the tank from
// the map extent, circumference and height, and resets the viewport, m_loadedView and the overview
// to it.
void ThicknessResultWindow::setTankShown(bool on)
{
    if (m_showTank->isChecked() != on)
        m_showTank->setChecked(on);
    const MapRect full = fullViewOf(m_result.map.extent, m_result.circumference, m_result.height, on);
    m_viewport.setFullView(full);
    m_loadedView = full;
    m_overview->setShown(full);
    viewChanged();
}

// Puts the check box in line with `on` and switches the chart's colour map style, then repaints
// the chart.
void ThicknessResultWindow::setColourMap(bool on)
{
    if (m_colourMap->isChecked() != on)
        m_colourMap->setChecked(on);
    m_chart->style().colourMap = on;
    m_chart->update();
}

void ThicknessResultWindow::moveEdge(MapViewport::Edge edge, bool plus)
{
    // Repaints only when the viewport reports that the edge actually moved by the spin box step.
    if (m_viewport.moveEdge(edge, plus, m_sideStep->value()))
        viewChanged();
}

// Keeps the result's conclusion and the memo equal, so a later workbookSource() reads the same
// text that is shown.
void ThicknessResultWindow::showConclusion(const QString& text)
{
    m_result.conclusion = text;
    m_conclusion->setPlainText(text);
}

// The single path for every change of view: scroll bars first, then both charts are repainted.
void ThicknessResultWindow::viewChanged()
{
    updateScrollBars();
    m_chart->update();
    m_overview->update();
}

void ThicknessResultWindow::updateScrollBars()
{
    // Raised while the bars are set, so their valueChanged handlers ignore these programmatic
    // changes.
    m_updatingScrollBars = true;
    const MapViewport::ScrollBar h = m_viewport.horizontalScroll();
    m_horizontal->setVisible(h.visible);
    m_horizontal->setRange(0, h.maximum);
    m_horizontal->setValue(h.position);
    const MapViewport::ScrollBar v = m_viewport.verticalScroll();
    m_vertical->setVisible(v.visible);
    m_vertical->setRange(0, v.maximum);
    m_vertical->setValue(v.position);
    m_updatingScrollBars = false;
}

// Scans every list entry for the one whose X lies closest to `x`; entries that don't parse or give
// a non-finite distance are skipped, and with equal distances the first is kept because of the
// strict "<". For entries 10, 20, 30 and x = 24, entry 20 (distance 4) is chosen. If no entry
// parses, the list still opens with no row chosen.
void ThicknessResultWindow::showPassList(const QPoint& globalPos, double x)
{
    // The list opens at the pass nearest to the pointer, so the pass the
    // user clicked is the one in sight among thousands.
    int nearest = -1;
    double distance = 0;
    for (int i = 0; i < m_passList->count(); ++i) {
        bool ok = false;
        const double d = std::abs(m_passList->item(i)->text().toDouble(&ok) - x);
        if (ok && std::isfinite(d) && (nearest < 0 || d < distance)) {
            nearest = i;
            distance = d;
        }
    }
    if (nearest >= 0) {
        m_passList->setCurrentRow(nearest);
        m_passList->scrollToItem(m_passList->item(nearest), QAbstractItemView::PositionAtTop);
    }
    m_passList->move(globalPos);
    m_passList->show();
}

// Hides the popup first; text that is not a number opens nothing. The pass window is parented to
// this dialog and deletes itself when closed.
void ThicknessResultWindow::openPass(const QString& xText)
{
    m_passList->hide();
    bool ok = false;
    const double x = xText.toDouble(&ok);
    if (!ok)
        return;
    auto* pass = new PassWindow(x, passAt(m_result.map, x), this);
    pass->setAttribute(Qt::WA_DeleteOnClose);
    pass->show();
}

bool ThicknessResultWindow::saveChartPicture(const QString& fileName) const
{
    // The suffix is compared in upper case, so "a.png" and "a.PNG" both save as PNG; any suffix
    // other than BMP, PNG or PDF returns false.
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    const QImage picture = m_chart->picture();
    if (ext == QLatin1String("BMP") || ext == QLatin1String("PNG"))
        return picture.save(fileName, ext == QLatin1String("BMP") ? "BMP" : "PNG");
    if (ext == QLatin1String("PDF")) {
        // A vector page in place of the picture formats of other systems:
        // the chart painted again at the printer's resolution.
        QPdfWriter pdf(fileName);
        // The page is as many points as the chart has pixels, and at 72 dpi one point is one
        // device unit, so the chart's rectangle maps 1:1 onto the page.
        pdf.setPageSize(QPageSize(QSizeF(m_chart->width(), m_chart->height()), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(72);
        QPainter p(&pdf);
        // An inactive painter means the PDF file could not be opened for writing, which is
        // reported as a failed save.
        if (!p.isActive())
            return false;
        p.setFont(m_chart->font());
        MapPainter(m_result.map, translatedMapTexts(LanguageFile(LanguageName())), m_chart->style())
            .paint(p, QRectF(m_chart->rect()), m_viewport.view());
        return true;
    }
    return false;
}

// Renders a fresh chart picture with the current style and view, and takes the conclusion from the
// memo and the defects-only choice from the grid model.
ThicknessWorkbookSource ThicknessResultWindow::workbookSource() const
{
    const QImage chart = workbookChartPicture(m_result.map, translatedMapTexts(LanguageFile(LanguageName())),
        m_chart->style(), m_viewport.view(), m_chart->font());
    return workbookSourceOf(m_result, m_conclusion->toPlainText(), m_gridModel->defectsOnly(), chart);
}

void ThicknessResultWindow::askPictureFile()
{
    // Offers "ZDHD.bmp" as the default name. An empty name means the dialog was cancelled, so
    // nothing is saved and no warning is shown.
    const QString name = askPictureFileName(this, QStringLiteral("ZDHD.bmp"),
        { QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("PNG (*.png)"), QStringLiteral("PDF (*.pdf)") });
    if (!name.isEmpty() && !saveChartPicture(name))
        m_ui.showMessage(UserText::program("PictureNotSaved").arg(name), Msg::InformationCaption, MessageIcon::Warning);
    // Measured points are dropped whether the save succeeded, failed or was cancelled.
    m_chart->resetMeasuring();
}

void ThicknessResultWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A new size changes the chart's plot area, so any measured points are dropped.
    m_chart->resetMeasuring();
}
