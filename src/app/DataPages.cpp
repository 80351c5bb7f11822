/*
 * Builds and fills the main window's data pages. The constructor creates eight pages from a table
 * and stores each page in `pages`. It also stores each field control in indexed arrays
 * (fieldCaptions, reportHeaderFields, parameterValues, headerLines, autoThicknessValues,
 * crawlerSpeeds), which showContent() writes from a DisplayContent. A hidden two-column table of
 * all parameters, a direct child of the tab widget, is raised over the pages on request and hidden
 * again by a tab click or its own action. finishTranslation() records the DAC line captions as
 * they read when it is called, and showContent() falls back to them. It also refills the table's
 * name column. The settings page's report header goes in through showReportHeader() and out
 * through reportHeader().
 */
#include "app/DataPages.h"

#include "config/UserText.h"
#include "data/PageCaptions.h"

#include "config/Language.h"
#include "config/Settings.h"
#include "config/ui/Panel.h"
#include "data/DisplayContent.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The settings page's field labels are cxlParaName19..30, cxTSet1..12 beside them.
constexpr int FirstSettingCaption = 19;


// Every label built here has an object name; the translation calls elsewhere in these files look
// widgets up by object name.
QLabel* namedLabel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// The cell at (row, column) shows `text`; a cell that already shows it is
// left as it is, so a file shown again, or the next frame of a recording,
// writes only what changed.
void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    // Only a cell with no item gets a new one, and the table takes ownership of it.
    if (QTableWidgetItem* item = grid->item(row, column)) {
        if (item->text() != text)
            item->setText(text);
        return;
    }
    grid->setItem(row, column, new QTableWidgetItem(text));
}

// A control that already shows the text is left alone: the frames of a
// recording and a file shown again change few of them.
void showText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}
void showText(QPlainTextEdit* memo, const QString& text)
{
    // setPlainText() moves the cursor and clears the undo history, so equal text is skipped to
    // keep an edit position.
    if (memo->toPlainText() != text)
        memo->setPlainText(text);
}

} // namespace

DataPages::DataPages(QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("cxPageControl1"));
    // A thickness file shows six pages, more than the English captions fit
    // side by side: the bar scrolls so the active page's tab stays in sight.
    setUsesScrollButtons(true);
    // The table index is both the tab index and the index into `pages`: 0 settings, 1 parameters,
    // 2 header, 3 conclusion, 4 database format, 5 notes, 6 thickness, 7 auto thickness.
    struct Page {
        const char* name;
        const char* caption;
        QWidget* page;
    };
    const Page designed[PageCount] = {
        { "cxTabSheet4", "设置", buildSettingsPage() },
        { "cxTabSheet2", "参数", buildParameterPage() },
        { "cxTabSheet1", "文件头", buildHeaderPage() },
        { "cxTabSheet3", "检测结论", buildConclusionPage() },
        { "cxTabSheet5", "数据库格式", buildLinesPage(FirstNumberingLine, FirstNumberingLine + NumberingLines - 1) },
        { "cxTabSheet6", "注释", buildLinesPage(FirstNoteLine, FirstNoteLine + NoteLines - 1) },
        { "cxTabSheet7", "厚度数据", buildThicknessPage() },
        { "cxTabSheet8", "自动厚度", buildAutoThicknessPage() },
    };
    for (const Page& p : designed) {
        p.page->setObjectName(QString::fromUtf8(p.name));
        pages << p.page;
        addTab(p.page, QString::fromUtf8(p.caption));
    }
    // The grid is a child of the tab widget, not of a page, so it can lie over whichever page is
    // current.
    buildGrids();
    // Any click on the tab bar hides the full grid, so the grid never stays over a page the user
    // switches to.
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this] { showAllParameters(false); });
}

QWidget* DataPages::buildSettingsPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(4);
    // Twelve fields in two columns of six. Example: i = 7 gives row 1, label column 2, edit column
    // 3, caption 26 and cxTSet8.
    for (int i = 0; i < 12; ++i) {
        const int row = i % 6;
        const int col = (i / 6) * 2;
        QLabel* l = namedLabel(
            fieldCaptionName(FirstSettingCaption + i), designedFieldCaption(FirstSettingCaption + i), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fieldCaptions[19 + i] = l;
        auto* e = new QLineEdit(page);
        e->setObjectName(QStringLiteral("cxTSet%1").arg(i + 1));
        // reportHeaderFields is indexed 1..12, matching the cxTSet numbers.
        reportHeaderFields[i + 1] = e;
        g->addWidget(l, row, col);
        g->addWidget(e, row, col + 1);
    }
    // showReportHeader() and reportHeader() only touch fields 1..11, so field 12 is neither loaded
    // nor returned by them.
    reportHeaderFields[12]->setReadOnly(true); // the model of the current file, not stored
    printHeaderBox = new QCheckBox(QStringLiteral("打印"), page);
    printHeaderBox->setObjectName(QStringLiteral("cxChkSetPrint"));
    printHeaderBox->setToolTip(QStringLiteral("报告中打印表头信息"));
    applyButton = new QPushButton(QStringLiteral("应用"), page);
    applyButton->setObjectName(QStringLiteral("btnYes"));
    applyButton->setToolTip(QStringLiteral("保存报告表头设置"));
    auto* h = new QHBoxLayout;
    h->addWidget(printHeaderBox);
    h->addStretch(1);
    h->addWidget(applyButton);
    // The print box and the apply button share row 6, under the six field rows, across all four
    // columns.
    g->addLayout(h, 6, 0, 1, 4);
    databaseInUse = new QLabel(page);
    databaseInUse->setObjectName(QStringLiteral("labDatabaseInUse"));
    databaseInUse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A shared database's URL can be longer than the page is wide: it wraps
    // where it can and never widens the page (the captions beside the
    // fields would be cut); the whole text is in the tooltip.
    databaseInUse->setWordWrap(true);
    databaseInUse->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    g->addWidget(databaseInUse, 7, 0, 1, 4);
    // Row 8 takes the spare height, keeping the fields at the top; the edit columns 1 and 3 take
    // the spare width.
    g->setRowStretch(8, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    connect(applyButton, &QPushButton::clicked, this, &DataPages::applyReportHeader);
    return page;
}

void DataPages::showDatabaseInUse(const QString& location)
{
    // An empty location shows the "no database" text and leaves the tooltip empty.
    databaseInUse->setText(location.isEmpty() ? UserText::program("DatabaseNone").toString()
                                              : UserText::program("DatabaseInUse").arg(location).toString());
    databaseInUse->setToolTip(location);
}

QWidget* DataPages::buildParameterPage()
{
    auto* page = new QWidget;
    page->setToolTip(QStringLiteral("右键查看全部参数"));
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    // Eight fields per column pair. Example: field 11 gives i = 10, row 2, label column 2, value
    // column 3.
    for (const ParameterFieldName& field : ParameterFieldNames) {
        const int i = field.number - 1;
        const int row = i % 8;
        const int col = (i / 8) * 2;
        QLabel* l = namedLabel(fieldCaptionName(field.number), designedFieldCaption(field.number), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fieldCaptions[field.number] = l;
        auto* t = new Panel(page, QStringLiteral("cxText%1").arg(field.number));
        t->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        parameterValues[field.number] = t;
        g->addWidget(l, row, col);
        g->addWidget(t, row, col + 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // File information under the parameters.
    auto* info = new QGridLayout;
    struct FilePanel {
        Panel** target;
        const char* name;
        const char* hint;
    };
    // Two panels per row: file name and time on the first, explanation and probe on the second
    // (row i / 2, column i % 2).
    const FilePanel panels[4] = { { &fileNamePanel, "pnlFileName", "文件名称" }, { &timePanel, "pnlTime", "测试时间" },
        { &explainPanel, "pnlExplain", "文件说明" }, { &probePanel, "pProbeID", "探头型号" } };
    for (int i = 0; i < 4; ++i) {
        auto* p = new Panel(page, QString::fromUtf8(panels[i].name));
        p->setToolTip(QString::fromUtf8(panels[i].hint));
        *panels[i].target = p;
        info->addWidget(p, i / 2, i % 2);
    }
    g->addLayout(info, 8, 0, 1, 4);
    g->setRowStretch(9, 1);

    // A right-click shows the page's actions, here the one that raises the full grid.
    page->setContextMenuPolicy(Qt::ActionsContextMenu);
    showAllParametersAction = new QAction(QStringLiteral("全部参数"), page);
    showAllParametersAction->setObjectName(QStringLiteral("popMenuSave"));
    showAllParametersAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    page->addAction(showAllParametersAction);
    connect(showAllParametersAction, &QAction::triggered, this, [this] { showAllParameters(true); });
    return page;
}

QWidget* DataPages::buildHeaderPage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 6, 6, 6);
    v->setSpacing(2);
    // The header page holds headerLines 1..11; the numbering and note pages fill other slots of
    // the same array.
    for (int n = 1; n <= 11; ++n) {
        QLabel* l = namedLabel(QStringLiteral("cxLTitle%1").arg(n), QString(), page);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        headerLines[n] = l;
        v->addWidget(l);
    }
    v->addStretch(1);
    return page;
}

QWidget* DataPages::buildConclusionPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 6, 6, 6);
    // Captions 17 and 18 head the result and opinion memos.
    fieldCaptions[17] = namedLabel(fieldCaptionName(17), designedFieldCaption(17), page);
    fieldCaptions[18] = namedLabel(fieldCaptionName(18), designedFieldCaption(18), page);
    resultMemo = new QPlainTextEdit(page);
    resultMemo->setObjectName(QStringLiteral("cxMemo1"));
    opinionMemo = new QPlainTextEdit(page);
    opinionMemo->setObjectName(QStringLiteral("cxMemo2"));
    g->addWidget(fieldCaptions[17], 0, 0);
    g->addWidget(resultMemo, 1, 0);
    g->addWidget(fieldCaptions[18], 2, 0);
    g->addWidget(opinionMemo, 3, 0);
    return page;
}

// The database format and notes pages: a column of lines cxLTitle<first..last>.
QWidget* DataPages::buildLinesPage(int first, int last)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 6, 6, 6);
    // Fills headerLines[first..last], both ends included.
    for (int n = first; n <= last; ++n) {
        headerLines[n] = namedLabel(QStringLiteral("cxLTitle%1").arg(n), QString(), page);
        v->addWidget(headerLines[n]);
    }
    v->addStretch(1);
    return page;
}

QWidget* DataPages::buildThicknessPage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    // Count, mean, thinnest and thickest point over the list.
    thicknessSummary = namedLabel(QStringLiteral("labThicknessSummary"), QString(), page);
    thicknessSummary->setWordWrap(true);
    thicknessSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(thicknessSummary);
    thicknessMemo = new QPlainTextEdit(page);
    thicknessMemo->setObjectName(QStringLiteral("cxMemo3"));
    // Read-only and in a fixed-pitch family; the list is only ever written by showContent().
    thicknessMemo->setReadOnly(true);
    thicknessMemo->setFont(QFont(QStringLiteral("Monospace")));
    v->addWidget(thicknessMemo);
    return page;
}

QWidget* DataPages::buildAutoThicknessPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 6, 6, 6);
    const char* captions[4] = { "厚度值总数：", "段数：", "厚度值下限：", "厚度值上限：" };
    for (int i = 0; i < 4; ++i) {
        // autoThicknessValues 1..4 hold total, groups, low limit and high limit, in the order
        // showContent() writes them.
        QLabel* l = namedLabel(QStringLiteral("labATH%1").arg(i + 1), QString::fromUtf8(captions[i]), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* p = new Panel(page, QStringLiteral("cxtATHValue%1").arg(i + 1));
        autoThicknessValues[i + 1] = p;
        g->addWidget(l, i, 0);
        g->addWidget(p, i, 1);
    }
    // The analysis of a crawler run: run it, look at it, edit its groups or values.
    auto* buttons = new QVBoxLayout;
    struct Button {
        QPushButton** target;
        const char* name;
        const char* caption;
        // A pointer to one of this class's argument-free signals; the clicked(bool) argument is
        // dropped when connected.
        void (DataPages::*signal)();
    };
    const Button designed[5] = {
        { &analyseButton, "btnFX", "分析(&F)", &DataPages::analyseRequested },
        { &viewButton, "btnOpen", "查看(&O)", &DataPages::viewResultRequested },
        { &groupsButton, "btnChange", "修改(&C)", &DataPages::editGroupsRequested },
        { &valuesButton, "btnData", "数据(&D)", &DataPages::editValuesRequested },
        // The workpiece the run belongs to, whose filter zones judge its values.
        { &workpieceButton, "btnPartSel", "工件(&W)", &DataPages::workpieceChoiceRequested },
    };
    for (const Button& b : designed) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), page);
        button->setObjectName(QString::fromLatin1(b.name));
        *b.target = button;
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.signal);
    }
    buttons->addStretch(1);
    g->addLayout(buttons, 0, 2, 5, 1);

    // Crawler speed correction: the speeds to use per direction instead of
    // the speed the instrument recorded.
    speedCorrection = new QCheckBox(QStringLiteral("爬壁小车运动速度校正"), page);
    speedCorrection->setObjectName(QStringLiteral("cxChkSpeed"));
    g->addWidget(speedCorrection, 4, 0, 1, 2);
    auto* speeds = new QGridLayout;
    const char* speedNames[4] = { "SpinEditVUp", "SpinEditVDown", "SpinEditVLeft", "SpinEditVRight" };
    const char* speedCaptions[4] = { "上行：", "下行：", "左行：", "右行：" };
    // Defaults in mm/s for up, down, left and right; each spin box accepts 0..500.
    const int speedDefaults[4] = { 24, 34, 25, 25 };
    QList<QWidget*> speedControls;
    for (int i = 0; i < 4; ++i) {
        QLabel* l = namedLabel(QStringLiteral("labSpeed%1").arg(i + 1), QString::fromUtf8(speedCaptions[i]), page);
        auto* spin = new QSpinBox(page);
        spin->setObjectName(QString::fromLatin1(speedNames[i]));
        spin->setRange(0, 500);
        spin->setValue(speedDefaults[i]);
        spin->setSuffix(QStringLiteral(" mm/s"));
        crawlerSpeeds[i] = spin;
        speeds->addWidget(l, i / 2, (i % 2) * 2);
        speeds->addWidget(spin, i / 2, (i % 2) * 2 + 1);
        speedControls << l << spin;
    }
    g->addLayout(speeds, 5, 0, 1, 3);
    // The speed row starts hidden. The lambda captures the list by value, so it stays valid after
    // this function returns, and the row follows the check box.
    for (QWidget* w : speedControls)
        w->setVisible(false);
    connect(speedCorrection, &QCheckBox::toggled, this, [speedControls](bool on) {
        for (QWidget* w : speedControls)
            w->setVisible(on);
    });
    analysisProgress = new QProgressBar(page);
    analysisProgress->setObjectName(QStringLiteral("pbarFX"));
    // The analysis progress bar starts at 0.
    analysisProgress->setValue(0);
    g->addWidget(analysisProgress, 6, 0, 1, 3);
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    return page;
}

void DataPages::buildGrids()
{
    // The full parameter grid lies over the pages when asked for.
    allParameters = new QTableWidget(AllParameterRows, 2, this);
    allParameters->setObjectName(QStringLiteral("srgAllPara"));
    allParameters->setToolTip(QStringLiteral("右键返回"));
    allParameters->horizontalHeader()->setVisible(false);
    allParameters->verticalHeader()->setVisible(false);
    allParameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    allParameters->setColumnWidth(0, 190);
    allParameters->horizontalHeader()->setStretchLastSection(true);
    allParameters->verticalHeader()->setDefaultSectionSize(20);
    allParameters->setContextMenuPolicy(Qt::ActionsContextMenu);
    hideAllParametersAction = new QAction(QStringLiteral("返回"), allParameters);
    hideAllParametersAction->setObjectName(QStringLiteral("popMenuReturn"));
    hideAllParametersAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    allParameters->addAction(hideAllParametersAction);
    connect(hideAllParametersAction, &QAction::triggered, this, [this] { showAllParameters(false); });
    // Hidden until showAllParameters(true) raises it.
    allParameters->hide();
}

void DataPages::setPagesVisible(const QList<int>& visiblePages)
{
    // The loop starts at 1, so page 0 (settings) is never hidden. Example: {1, 2, 3} shows
    // parameters, header and conclusion and hides pages 4 to 7.
    for (int i = 1; i < PageCount; ++i)
        setTabVisible(i, visiblePages.contains(i));
}

void DataPages::showAllParameters(bool show)
{
    if (show) {
        // Centred horizontally, 28 px from the top. Example: a width of 500 and a 384-wide grid
        // give x = 58; qMax keeps x at 0 when the grid is wider than the widget.
        allParameters->move(qMax(0, (rect().width() - allParameters->width()) / 2), 28);
        allParameters->raise();
    }
    allParameters->setVisible(show);
}

void DataPages::showContent(const DisplayContent& content)
{
    // Each field number's pointer to member picks its value from content.parameters.
    for (const ParameterFieldName& field : ParameterFieldNames)
        showText(parameterValues[field.number], content.parameters.*field.field);
    showText(fileNamePanel, content.file.fileName);
    showText(timePanel, content.file.date);
    showText(explainPanel, content.file.description);
    // When showsProbe is false, the probe panel keeps what it already showed.
    if (content.showsProbe)
        showText(probePanel, content.file.probeName);
    // headerLines[n] takes content.headerLines[n - 1] for n from 1 to HeaderTextSlots.
    for (int n = 1; n <= HeaderTextSlots; ++n)
        showText(headerLines[n], content.headerLines[static_cast<size_t>(n - 1)]);
    for (int k = 0; k < NumberingLines; ++k)
        showText(headerLines[FirstNumberingLine + k], content.thickness.numbering[static_cast<size_t>(k)]);
    for (int k = 0; k < NoteLines; ++k)
        showText(headerLines[FirstNoteLine + k], content.thickness.notes[static_cast<size_t>(k)]);
    // The conclusion is the proposed inspection result, which the user may
    // edit before printing; a file shown empties the opinion.
    showText(resultMemo, content.conclusion);
    showText(opinionMemo, QString());
    showText(thicknessMemo, content.thickness.readingList);
    showText(thicknessSummary, content.thickness.summary);
    const QString* run[4]
        = { &content.crawlerRun.total, &content.crawlerRun.groups, &content.crawlerRun.lowLimit,
              &content.crawlerRun.highLimit };
    for (int i = 0; i < 4; ++i)
        showText(autoThicknessValues[i + 1], *run[i]);

    // Rows beyond the content's list are emptied, and entries beyond the table's rows are not
    // shown.
    for (int r = 0; r < allParameters->rowCount(); ++r) {
        const QString v = r < content.allParameters.size() ? content.allParameters[r] : QString();
        setCellText(allParameters, r, 1, v);
    }
    // An empty DAC line name in the content falls back to the caption recorded by
    // finishTranslation().
    for (int i = 0; i < DacLineCount; ++i)
        showText(fieldCaptions[FirstDacLineField + i],
            content.dacLineNames[static_cast<size_t>(i)].isEmpty() ? m_dacLineCaptions[i]
                                                                    : content.dacLineNames[static_cast<size_t>(i)]);
}

void DataPages::finishTranslation(
    const LanguageFile& lf, const QString& window, const QStringList& parameterNames, bool fixedPitchPages)
{
    // Hints the general translation leaves alone.
    const std::pair<QWidget*, const char*> hints[]
        = { { allParameters, "srgAllPara" }, { pages[1], "cxTabSheet2" }, { printHeaderBox, "cxChkSetPrint" } };
    // Each widget's current tooltip is the fallback when the language file has no "Hint" for its
    // key.
    for (const auto& [widget, key] : hints)
        widget->setToolTip(lf.translation(window, QLatin1String(key), QStringLiteral("Hint"), widget->toolTip()));
    for (int i = 0; i < 3; ++i)
        m_dacLineCaptions[i] = fieldCaptions[FirstDacLineField + i]->text();
    if (fixedPitchPages) {
        // The parameter, conclusion and settings pages use a fixed-pitch font in English.
        for (int page : { 0, 1, 3 }) {
            QFont f = pages[page]->font();
            f.setFamily(QStringLiteral("Courier New"));
            pages[page]->setFont(f);
        }
    }
    // The fixed width of 384 is the width showAllParameters() centres.
    allParameters->setFixedSize(384, 201);
    // All rows are rebuilt: names come from parameterNames, a missing name reads empty through
    // value(), and values stay empty until the next showContent().
    allParameters->setRowCount(AllParameterRows);
    for (int r = 0; r < AllParameterRows; ++r) {
        allParameters->setItem(r, 0, new QTableWidgetItem(parameterNames.value(r)));
        allParameters->setItem(r, 1, new QTableWidgetItem(QString()));
    }
}

void DataPages::showReportHeader(const ReportHeaderSettings& header)
{
    // fields[0..10] go to edits 1..11.
    for (int i = 0; i < 11; ++i)
        reportHeaderFields[i + 1]->setText(header.fields[i]);
    printHeaderBox->setChecked(header.printHeader);
}

ReportHeaderSettings DataPages::reportHeader() const
{
    ReportHeaderSettings h;
    for (int i = 0; i < 11; ++i)
        h.fields[i] = reportHeaderFields[i + 1]->text();
    h.printHeader = printHeaderBox->isChecked();
    // The returned header also carries the result and opinion memos' text.
    h.result = resultMemo->toPlainText();
    h.notion = opinionMemo->toPlainText();
    return h;
}
