#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/Indicators.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxes.h"
#include "config/ui/Panel.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"
#include "database/MeasurementDatabase.h"
#include "database/ui/FilterZonesDialog.h"
#include "database/ui/SaveFileDialog.h"
#include "database/ui/StoredFilesDialog.h"
#include "database/ui/WorkpiecesDialog.h"

#include <QAction>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

constexpr int WindowWidth = 906;
constexpr int WindowHeight = 511;
constexpr int TaiwanWindowWidth = 1133;
constexpr int TaiwanWindowHeight = 630;
constexpr int ScreenPanelWidth = 448;
constexpr int ScreenPanelHeight = 408;
constexpr int AllParaRows = 81;

struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* hint;
};
// The command buttons in the order their states are remembered.
constexpr ButtonDesign CommandButtonDesign[CommandButtonCount] = {
    { "btnSave", "存入", "把当前数据存入测量数据库" },
    { "btnRecall", "调出", "从测量数据库调出数据" },
    { "btnPrint", "打印", "打印检测报告" },
    { "btnClear", "清除", "清除缓存中的数据" },
    { "btnConnect", "连接", "连接仪器" },
    { "btnStop", "断开", "断开与仪器的连接" },
    { "btnDownload", "下载", "下载仪器中存储的数据" },
    { "btnCopyImage", "拷屏", "拷贝仪器屏幕" },
    { "btnUpdate", "升级", "仪器程序升级" },
    { "btnOption", "选项", "功能选项" },
    { "btnCom", "通讯", "通讯功能" },
};

// Settings tab: label name, caption, field index (cxTSet1..cxTSet12).
struct SettingField {
    const char* labelName;
    const char* caption;
};
constexpr SettingField SettingFields[12] = {
    { "cxlParaName19", "工件名称：" },
    { "cxlParaName20", "工件编号：" },
    { "cxlParaName21", "检验规格：" },
    { "cxlParaName22", "验收标准：" },
    { "cxlParaName23", "试块规格：" },
    { "cxlParaName24", "探伤方法：" },
    { "cxlParaName25", "探伤员：" },
    { "cxlParaName26", "探伤级别：" },
    { "cxlParaName27", "技术负责人：" },
    { "cxlParaName28", "审校：" },
    { "cxlParaName29", "编号：" },
    { "cxlParaName30", "仪器型号：" },
};

constexpr const char* ParameterCaptions[16] = {
    "探测范围：",
    "材料声速：",
    "工件厚度：",
    "探头类型：",
    "探头频率：",
    "探头角度：",
    "探头规格：",
    "探头前沿：",
    "传输校正：",
    "判    废：",
    "定    量：",
    "评    定：",
    "收发模式：",
    "检波方式",
    "探头延时：",
    "显示延时：",
};

struct ResultDesign {
    int page;
    const char* caption;
    int panel;
};
constexpr ResultDesign ResultPanels[] = {
    { 1, "SA：", 1 },
    { 1, "DA：", 2 },
    { 1, "PA：", 3 },
    { 1, "A%A：", 4 },
    { 1, "SB：", 5 },
    { 1, "DB：", 6 },
    { 1, "PB：", 7 },
    { 1, "A%B：", 8 },
    { 2, "SBA：", 9 },
    { 2, "DBA：", 10 },
    { 2, "PBA：", 11 },
    { 2, "RA：", 12 },
    { 2, "LA：", 13 },
    { 2, "LB：", 14 },
    { 2, "LBA：", 15 },
    { 2, "RB：", 16 },
    { 3, "dBtA：", 17 },
    { 3, "dBrA：", 18 },
    { 3, "DACr：", 19 },
    { 3, "dBtB：", 20 },
    { 3, "dBrB：", 21 },
    { 4, "A%cA：", 23 },
    { 4, "dBcA：", 24 },
    { 4, "ERSA：", 25 },
    { 4, "A%cB：", 26 },
    { 4, "dBcB：", 27 },
    { 4, "ERSB：", 28 },
};

// Chart series as designed: title, colour, pen width.
struct SeriesDesign {
    const char* title;
    QRgb colour;
    int width;
};
constexpr SeriesDesign ChartSeries[19] = {
    { "A扫描曲线", 0xFF0000, 1 },
    { "参考曲线", 0x808080, 1 },
    { "A闸门", 0xFF0000, 3 },
    { "A闸门1", 0xFF0000, 3 },
    { "B闸门", 0x80FF80, 5 },
    { "B闸门1", 0x80FF80, 5 },
    { "IF门", 0xFFFF00, 3 },
    { "IF门1", 0xFFFF00, 3 },
    { "偏置曲线1", 0x0000FF, 1 },
    { "偏置曲线2", 0xFF00FF, 1 },
    { "偏置曲线3", 0x008000, 1 },
    { "偏置曲线4", 0xFF8000, 1 },
    { "偏置曲线5", 0x008080, 1 },
    { "偏置曲线6", 0x800080, 1 },
    { "偏置曲线7", 0x808000, 1 },
    { "偏置曲线8", 0x000080, 1 },
    { "偏置曲线9", 0x800000, 1 },
    { "偏置曲线10", 0x404040, 1 },
    { "DGS", 0x00A0A0, 2 },
};

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_messageBoxes(std::make_unique<MessageBoxes>(this))
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Tavrine for QMX")); // design caption; replaced at creation
    QWidget* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 2, 4, 0);
    outer->setSpacing(3);

    auto* bar = new QWidget(central);
    bar->setObjectName(QStringLiteral("plCommand"));
    buildCommandBar(bar);
    outer->addWidget(bar);

    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    body->addWidget(buildLeftColumn(), 1);
    body->addWidget(buildRightColumn(), 0, Qt::AlignTop);
    outer->addLayout(body, 1);

    buildStatusBar();
    buildMenus();
    FormCreate();
}

MainWindow::~MainWindow() = default;

QLabel* MainWindow::label(const QString& name, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    m_named.insert(name, l);
    return l;
}

void MainWindow::buildCommandBar(QWidget* bar)
{
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(3);
    const QStyle* st = style();
    const QStyle::StandardPixmap icons[CommandButtonCount] = {
        QStyle::SP_DialogSaveButton,
        QStyle::SP_DirOpenIcon,
        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_TrashIcon,
        QStyle::SP_DriveNetIcon,
        QStyle::SP_BrowserStop,
        QStyle::SP_ArrowDown,
        QStyle::SP_DesktopIcon,
        QStyle::SP_ArrowUp,
        QStyle::SP_FileDialogListView,
        QStyle::SP_ComputerIcon,
    };
    for (int i = 0; i < CommandButtonCount; ++i) {
        auto* b = new QToolButton(bar);
        b->setText(QString::fromUtf8(CommandButtonDesign[i].caption));
        b->setObjectName(QString::fromUtf8(CommandButtonDesign[i].name));
        b->setToolTip(QString::fromUtf8(CommandButtonDesign[i].hint));
        b->setIcon(st->standardIcon(icons[i]));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(20, 20));
        b->setFixedHeight(44);
        b->setFocusPolicy(Qt::NoFocus);
        m_commandButtons[i] = b;
        m_named.insert(b->objectName(), b);
        // btnConnect and btnStop share one place: only one of them is shown.
        if (i != static_cast<int>(CommandButton::Stop))
            h->addWidget(b);
    }
    // btnStop sits in btnConnect's place.
    const int connectIndex = h->indexOf(commandButton(CommandButton::Connect));
    h->insertWidget(connectIndex + 1, commandButton(CommandButton::Stop));

    btnAbout = new QToolButton(bar);
    btnAbout->setText(QStringLiteral("关于"));
    btnAbout->setObjectName(QStringLiteral("btnAbout"));
    btnAbout->setToolTip(QStringLiteral("关于软件"));
    btnAbout->setIcon(st->standardIcon(QStyle::SP_MessageBoxInformation));
    btnAbout->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnAbout->setIconSize(QSize(20, 20));
    btnAbout->setFixedHeight(44);
    btnAbout->setFocusPolicy(Qt::NoFocus);
    m_named.insert(btnAbout->objectName(), btnAbout);
    h->addWidget(btnAbout);
    h->addStretch(1);

    auto* lamps = new QGridLayout;
    lamps->setSpacing(2);
    iLRConnect = new Lamp(QStringLiteral("iLRConnect"), Lamp::Shape::Rectangle, QColor(0, 220, 0), bar);
    iLRConnect->setToolTip(QStringLiteral("连接状态"));
    iLedRTrans = new Lamp(QStringLiteral("iLedRTrans"), Lamp::Shape::Round, QColor(255, 30, 30), bar);
    iLedRTrans->setToolTip(QStringLiteral("发送"));
    iLedRReceive = new Lamp(QStringLiteral("iLedRReceive"), Lamp::Shape::Round, QColor(255, 30, 30), bar);
    iLedRReceive->setToolTip(QStringLiteral("接收"));
    lamps->addWidget(iLRConnect, 0, 0, 1, 2, Qt::AlignCenter);
    lamps->addWidget(iLedRTrans, 1, 0, Qt::AlignCenter);
    lamps->addWidget(iLedRReceive, 1, 1, Qt::AlignCenter);
    h->addLayout(lamps);

    auto connectClick
        = [this](CommandButton b, auto signal) { connect(commandButton(b), &QToolButton::clicked, this, signal); };
    connectClick(CommandButton::Save, &MainWindow::btnSaveClick);
    connectClick(CommandButton::Recall, &MainWindow::btnRecallClick);
    connectClick(CommandButton::Print, &MainWindow::printRequested);
    connectClick(CommandButton::Clear, &MainWindow::btnClearClick);
    connectClick(CommandButton::Connect, &MainWindow::connectRequested);
    connectClick(CommandButton::Stop, &MainWindow::stopRequested);
    connectClick(CommandButton::Download, &MainWindow::downloadRequested);
    connectClick(CommandButton::CopyImage, &MainWindow::copyImageRequested);
    connectClick(CommandButton::Update, &MainWindow::updateRequested);
    connect(commandButton(CommandButton::Option), &QToolButton::clicked, this, &MainWindow::btnOptionClick);
    connect(commandButton(CommandButton::Com), &QToolButton::clicked, this, &MainWindow::btnComClick);
    connect(btnAbout, &QToolButton::clicked, this, &MainWindow::btnAboutClick);
}

QWidget* MainWindow::buildLeftColumn()
{
    auto* col = new QWidget(centralWidget());
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    // Cache navigation: first, prior, next, last and the position / count counters.
    auto* nav = new QHBoxLayout;
    nav->setSpacing(2);
    DBNavigator = new QWidget(col);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    auto* navLayout = new QHBoxLayout(DBNavigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(1);
    const QStyle::StandardPixmap navIcons[4] = { QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
        QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward };
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(DBNavigator);
        b->setIcon(style()->standardIcon(navIcons[i]));
        b->setAutoRaise(false);
        b->setFixedSize(26, 22);
        navigatorButtons[i] = b;
        navLayout->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { DBNavigatorClick(i); });
    }
    nav->addWidget(DBNavigator);
    nav->addSpacing(8);
    iOdometer1 = new QLCDNumber(4, col);
    iOdometer1->setObjectName(QStringLiteral("iOdometer1"));
    iOdometer2 = new QLCDNumber(4, col);
    iOdometer2->setObjectName(QStringLiteral("iOdometer2"));
    for (QLCDNumber* o : { iOdometer1, iOdometer2 }) {
        o->setSegmentStyle(QLCDNumber::Flat);
        o->setFixedSize(54, 22);
        o->setStyleSheet(QStringLiteral("QLCDNumber{background:#10202a;color:#40ff60;border:1px solid #556;}"));
    }
    iOdometer1->setToolTip(QStringLiteral("当前位置"));
    iOdometer2->setToolTip(QStringLiteral("缓存数据总数"));
    nav->addWidget(iOdometer1);
    auto* slash = new QLabel(QStringLiteral("/"), col);
    nav->addWidget(slash);
    nav->addWidget(iOdometer2);
    nav->addStretch(1);
    Label36 = label(QStringLiteral("Label36"), QStringLiteral("技术支持"), col);
    Label36->setCursor(Qt::PointingHandCursor);
    Label36->setStyleSheet(QStringLiteral("color:#0645ad;text-decoration:underline;"));
    Label36->setVisible(false);
    Label36->installEventFilter(this);
    nav->addWidget(Label36);
    v->addLayout(nav);

    cxPageControl1 = new QTabWidget(col);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setDocumentMode(false);
    cxPageControl1->setUsesScrollButtons(false);
    struct Page {
        const char* name;
        const char* caption;
        QWidget* (MainWindow::*build)();
    };
    const Page pages[8] = {
        { "cxTabSheet4", "设置", &MainWindow::buildSettingsPage },
        { "cxTabSheet2", "参数", &MainWindow::buildParameterPage },
        { "cxTabSheet1", "文件头", &MainWindow::buildHeaderPage },
        { "cxTabSheet3", "检测结论", &MainWindow::buildConclusionPage },
        { "cxTabSheet5", "数据库格式", &MainWindow::buildDatabaseFormatPage },
        { "cxTabSheet6", "注释", &MainWindow::buildNotesPage },
        { "cxTabSheet7", "厚度数据", &MainWindow::buildThicknessPage },
        { "cxTabSheet8", "自动厚度", &MainWindow::buildAutoThicknessPage },
    };
    for (const Page& p : pages) {
        QWidget* w = (this->*p.build)();
        w->setObjectName(QString::fromUtf8(p.name));
        m_named.insert(w->objectName(), w);
        tabSheets << w;
        cxPageControl1->addTab(w, QString::fromUtf8(p.caption));
    }
    v->addWidget(cxPageControl1, 1);
    v->addWidget(buildResultArea());

    // The full parameter grid lies over the page control when asked for.
    srgAllPara = new QTableWidget(AllParaRows, 2, cxPageControl1);
    srgAllPara->setObjectName(QStringLiteral("srgAllPara"));
    srgAllPara->setToolTip(QStringLiteral("右键返回"));
    srgAllPara->horizontalHeader()->setVisible(false);
    srgAllPara->verticalHeader()->setVisible(false);
    srgAllPara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    srgAllPara->setColumnWidth(0, 190);
    srgAllPara->horizontalHeader()->setStretchLastSection(true);
    srgAllPara->verticalHeader()->setDefaultSectionSize(20);
    srgAllPara->setContextMenuPolicy(Qt::ActionsContextMenu);
    popMenuReturn = new QAction(QStringLiteral("返回"), srgAllPara);
    popMenuReturn->setObjectName(QStringLiteral("popMenuReturn"));
    popMenuReturn->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    srgAllPara->addAction(popMenuReturn);
    connect(popMenuReturn, &QAction::triggered, this, [this] { showAllParameters(false); });
    srgAllPara->hide();
    // Hidden data grids behind the chart: the trace and the DAC lines as numbers.
    srgResult = new QTableWidget(441, 2, col);
    srgResult->setObjectName(QStringLiteral("srgResult"));
    srgResult->hide();
    srgDAC = new QTableWidget(1, 4, col);
    srgDAC->setObjectName(QStringLiteral("srgDAC"));
    srgDAC->hide();
    connect(cxPageControl1->tabBar(), &QTabBar::tabBarClicked, this, [this] { showAllParameters(false); });
    return col;
}

QWidget* MainWindow::buildSettingsPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(4);
    for (int i = 0; i < 12; ++i) {
        const int row = i % 6;
        const int col = (i / 6) * 2;
        QLabel* l
            = label(QString::fromUtf8(SettingFields[i].labelName), QString::fromUtf8(SettingFields[i].caption), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cxlParaName[19 + i] = l;
        auto* e = new QLineEdit(page);
        e->setObjectName(QStringLiteral("cxTSet%1").arg(i + 1));
        m_named.insert(e->objectName(), e);
        cxTSet[i + 1] = e;
        g->addWidget(l, row, col);
        g->addWidget(e, row, col + 1);
    }
    cxTSet[12]->setReadOnly(true); // the model of the current file, not stored
    cxChkSetPrint = new QCheckBox(QStringLiteral("打印"), page);
    cxChkSetPrint->setObjectName(QStringLiteral("cxChkSetPrint"));
    cxChkSetPrint->setToolTip(QStringLiteral("报告中打印表头信息"));
    m_named.insert(cxChkSetPrint->objectName(), cxChkSetPrint);
    btnYes = new QPushButton(QStringLiteral("应用"), page);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setToolTip(QStringLiteral("保存报告表头设置"));
    m_named.insert(btnYes->objectName(), btnYes);
    auto* h = new QHBoxLayout;
    h->addWidget(cxChkSetPrint);
    h->addStretch(1);
    h->addWidget(btnYes);
    g->addLayout(h, 6, 0, 1, 4);
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    connect(btnYes, &QPushButton::clicked, this, &MainWindow::btnYesClick);
    return page;
}

QWidget* MainWindow::buildParameterPage()
{
    auto* page = new QWidget;
    page->setToolTip(QStringLiteral("右键查看全部参数"));
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    for (int i = 0; i < 16; ++i) {
        const int row = i % 8;
        const int col = (i / 8) * 2;
        QLabel* l = label(QStringLiteral("cxlParaName%1").arg(i + 1), QString::fromUtf8(ParameterCaptions[i]), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cxlParaName[i + 1] = l;
        auto* t = new Panel(page, QStringLiteral("cxText%1").arg(i + 1));
        t->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_named.insert(t->objectName(), t);
        cxText[i + 1] = t;
        g->addWidget(l, row, col);
        g->addWidget(t, row, col + 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // File information under the parameters.
    auto* info = new QGridLayout;
    struct P {
        Panel** target;
        const char* name;
        const char* hint;
    };
    const P panels[4] = { { &pnlFileName, "pnlFileName", "文件名称" }, { &pnlTime, "pnlTime", "测试时间" },
        { &pnlExplain, "pnlExplain", "文件说明" }, { &pProbeID, "pProbeID", "探头型号" } };
    for (int i = 0; i < 4; ++i) {
        auto* p = new Panel(page, QString::fromUtf8(panels[i].name));
        p->setToolTip(QString::fromUtf8(panels[i].hint));
        *panels[i].target = p;
        m_named.insert(p->objectName(), p);
        info->addWidget(p, i / 2, i % 2);
    }
    g->addLayout(info, 8, 0, 1, 4);
    g->setRowStretch(9, 1);

    page->setContextMenuPolicy(Qt::ActionsContextMenu);
    popMenuSave = new QAction(QStringLiteral("全部参数"), page);
    popMenuSave->setObjectName(QStringLiteral("popMenuSave"));
    popMenuSave->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    page->addAction(popMenuSave);
    connect(popMenuSave, &QAction::triggered, this, [this] { showAllParameters(true); });
    return page;
}

QWidget* MainWindow::buildHeaderPage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 6, 6, 6);
    v->setSpacing(2);
    for (int n = 1; n <= 11; ++n) {
        QLabel* l = label(QStringLiteral("cxLTitle%1").arg(n), QString(), page);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cxLTitle[n] = l;
        v->addWidget(l);
    }
    v->addStretch(1);
    return page;
}

QWidget* MainWindow::buildConclusionPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 6, 6, 6);
    cxlParaName[17] = label(QStringLiteral("cxlParaName17"), QStringLiteral("探伤结果："), page);
    cxlParaName[18] = label(QStringLiteral("cxlParaName18"), QStringLiteral("意见："), page);
    cxMemo1 = new QPlainTextEdit(page);
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    cxMemo2 = new QPlainTextEdit(page);
    cxMemo2->setObjectName(QStringLiteral("cxMemo2"));
    m_named.insert(cxMemo1->objectName(), cxMemo1);
    m_named.insert(cxMemo2->objectName(), cxMemo2);
    g->addWidget(cxlParaName[17], 0, 0);
    g->addWidget(cxMemo1, 1, 0);
    g->addWidget(cxlParaName[18], 2, 0);
    g->addWidget(cxMemo2, 3, 0);
    return page;
}

QWidget* MainWindow::buildDatabaseFormatPage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 6, 6, 6);
    for (int n = 12; n <= 19; ++n) {
        cxLTitle[n] = label(QStringLiteral("cxLTitle%1").arg(n), QString(), page);
        v->addWidget(cxLTitle[n]);
    }
    v->addStretch(1);
    return page;
}

QWidget* MainWindow::buildNotesPage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 6, 6, 6);
    for (int n = 20; n <= 26; ++n) {
        cxLTitle[n] = label(QStringLiteral("cxLTitle%1").arg(n), QString(), page);
        v->addWidget(cxLTitle[n]);
    }
    v->addStretch(1);
    return page;
}

QWidget* MainWindow::buildThicknessPage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    cxMemo3 = new QPlainTextEdit(page);
    cxMemo3->setObjectName(QStringLiteral("cxMemo3"));
    cxMemo3->setReadOnly(true);
    cxMemo3->setFont(QFont(QStringLiteral("Monospace")));
    m_named.insert(cxMemo3->objectName(), cxMemo3);
    v->addWidget(cxMemo3);
    return page;
}

QWidget* MainWindow::buildAutoThicknessPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 6, 6, 6);
    const char* captions[4] = { "厚度值总数：", "段数：", "厚度值下限：", "厚度值上限：" };
    for (int i = 0; i < 4; ++i) {
        QLabel* l = label(QStringLiteral("labATH%1").arg(i + 1), QString::fromUtf8(captions[i]), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* p = new Panel(page, QStringLiteral("cxtATHValue%1").arg(i + 1));
        m_named.insert(p->objectName(), p);
        cxtATHValue[i + 1] = p;
        g->addWidget(l, i, 0);
        g->addWidget(p, i, 1);
    }
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    return page;
}

QWidget* MainWindow::buildResultArea()
{
    resultPages = new QTabWidget(centralWidget());
    resultPages->setObjectName(QStringLiteral("cxPageControl2"));
    resultPages->setTabPosition(QTabWidget::South);
    resultPages->setFixedHeight(96);
    QGridLayout* grids[5] = {};
    for (int p = 1; p <= 4; ++p) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("cxTabResult%1").arg(p));
        grids[p] = new QGridLayout(w);
        grids[p]->setContentsMargins(4, 2, 4, 2);
        grids[p]->setHorizontalSpacing(3);
        grids[p]->setVerticalSpacing(2);
        grids[p]->setColumnStretch(8, 1);
        resultPages->addTab(w, QStringLiteral("测量结果%1").arg(p));
    }
    int countOnPage[5] = {};
    for (const ResultDesign& r : ResultPanels) {
        const int i = countOnPage[r.page]++;
        QWidget* page = resultPages->widget(r.page - 1);
        QLabel* l = label(QStringLiteral("Label%1").arg(r.panel), QString::fromUtf8(r.caption), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        resultLabel[r.panel] = l;
        auto* p = new Panel(page, QStringLiteral("panResult%1").arg(r.panel));
        p->setFixedSize(68, 22);
        m_named.insert(p->objectName(), p);
        panResult[r.panel] = p;
        grids[r.page]->addWidget(l, i % 2, (i / 2) * 2);
        grids[r.page]->addWidget(p, i % 2, (i / 2) * 2 + 1);
    }
    // panResult22 has no place on the pages but is emptied with the others.
    panResult[22] = new Panel(resultPages, QStringLiteral("panResult22"));
    panResult[22]->hide();
    return resultPages;
}

QWidget* MainWindow::buildRightColumn()
{
    screenStack = new QStackedWidget(centralWidget());
    screenStack->setFixedSize(ScreenPanelWidth, ScreenPanelHeight);

    plScreen = new QWidget;
    plScreen->setObjectName(QStringLiteral("plScreen"));
    plScreen->setFixedSize(ScreenPanelWidth, ScreenPanelHeight);
    plScreen->setStyleSheet(QStringLiteral("#plScreen{background:#202830;border:2px solid #5a6470;}"));
    screenImage = new QLabel(plScreen);
    screenImage->setObjectName(QStringLiteral("ImgOutPut"));
    screenImage->setGeometry(4, 4, 440, 400);
    screenImage->setAlignment(Qt::AlignCenter);
    // Shows the instrument's screen, or why the current file cannot be shown.
    screenImage->setWordWrap(true);
    screenImage->setMargin(16);
    screenImage->setStyleSheet(QStringLiteral("#ImgOutPut{color:#e8ecf0;}"));
    screenImage->setToolTip(QStringLiteral("双击显示波形图"));
    screenImage->installEventFilter(this);
    screenStack->addWidget(plScreen);

    plChart = new QWidget;
    plChart->setObjectName(QStringLiteral("plChart"));
    auto* v = new QVBoxLayout(plChart);
    v->setContentsMargins(0, 0, 0, 0);
    buildChart();
    v->addWidget(chartView);
    screenStack->addWidget(plChart);
    return screenStack;
}

void MainWindow::buildChart()
{
    chartResult = new QChart;
    chartResult->setObjectName(QStringLiteral("chartResult"));
    chartResult->legend()->hide();
    chartResult->setMargins(QMargins(2, 2, 2, 2));
    axisBottom = new QValueAxis(chartResult);
    axisLeft = new QValueAxis(chartResult);
    chartResult->addAxis(axisBottom, Qt::AlignBottom);
    chartResult->addAxis(axisLeft, Qt::AlignLeft);
    for (int i = 1; i <= 19; ++i) {
        auto* s = new QLineSeries(chartResult);
        s->setObjectName(QStringLiteral("Series%1").arg(i));
        s->setName(QString::fromUtf8(ChartSeries[i - 1].title));
        QPen pen(QColor::fromRgb(ChartSeries[i - 1].colour));
        pen.setWidth(ChartSeries[i - 1].width);
        s->setPen(pen);
        chartResult->addSeries(s);
        s->attachAxis(axisBottom);
        s->attachAxis(axisLeft);
        s->hide();
        Series[i] = s;
    }
    Series20 = new QBarSeries(chartResult);
    Series20->setObjectName(QStringLiteral("Series20"));
    Series20->setName(QStringLiteral("厚度值"));
    chartResult->addSeries(Series20);
    Series20->attachAxis(axisLeft);
    Series20->hide();
    chartView = new QChartView(chartResult);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setRenderHint(QPainter::Antialiasing);
    // A double click on either panel shows the other one, so the waveform
    // chart of a parameter set or waveform can be looked at beside the
    // instrument's own screen picture.
    chartView->setToolTip(QStringLiteral("双击显示仪器屏幕"));
    chartView->viewport()->installEventFilter(this);
}

// The series belong to the chart, not to the window, so the window's
// translation never reaches them: their titles are translated here.
void MainWindow::translateChart(const LanguageFile& lf)
{
    const QString window = QStringLiteral("FormMain");
    const QString title = QStringLiteral("Title");
    for (int i = 1; i <= 19; ++i)
        Series[i]->setName(lf.translation(window, Series[i]->objectName(), title, Series[i]->name()));
    Series20->setName(lf.translation(window, Series20->objectName(), title, Series20->name()));
}

void MainWindow::buildStatusBar()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusBar"));
    sb->setSizeGripEnabled(false);
    const int widths[4] = { 160, 400, 260, 20 };
    const char* texts[4] = { "未连接", "", "公司名称", "指示器" };
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(texts[i]), sb);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFixedWidth(widths[i]);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        statusPanels[i] = l;
        if (i == 3) {
            l->setText(QString()); // owner-drawn; the program draws nothing in it
            sb->addPermanentWidget(l, 0);
        } else {
            sb->addWidget(l, i == 1 ? 1 : 0);
        }
    }
}

void MainWindow::buildMenus()
{
    struct Item {
        const char* name;
        const char* caption; // nullptr: separator
    };
    const Item funcItems[] = {
        { "menuAbout", "关于选项(&A)" },
        { "menuOption1", nullptr },
        { "menuDataLoad", "本地数据读取(&L)" },
        { "menuSaveAs", "当前数据导出(&S)" },
        { "menuRepaly", "录像回放(&R)" },
        { "menuPartInfo", "工件信息(&I)" },
        { "menuFilter", "测厚滤波条件(&F)" },
        { "menuOption2", nullptr },
        { "menuCScan", "C扫描(&C)" },
        { "menuSkin", "更换皮肤(&S)" },
        { "menuExport", "导出(&E)" },
    };
    const Item keyItems[]
        = { { "menuPCKey", "键盘(&K)" }, { "menuUpload", "参数上传(&U)" }, { "menuOnlineDAC", "阈值设置" } };
    auto build = [this](QMenu* menu, const Item* items, int n) {
        for (int i = 0; i < n; ++i) {
            QAction* a = items[i].caption ? menu->addAction(QString::fromUtf8(items[i].caption)) : menu->addSeparator();
            a->setObjectName(QString::fromUtf8(items[i].name));
            menuItems.insert(a->objectName(), a);
            if (items[i].caption)
                connect(a, &QAction::triggered, this, [this, a] { Q_EMIT menuActionTriggered(a->objectName()); });
        }
    };
    PopMenuFunc = new QMenu(this);
    PopMenuFunc->setObjectName(QStringLiteral("PopMenuFunc"));
    build(PopMenuFunc, funcItems, static_cast<int>(std::size(funcItems)));
    PopMenuKeyBoard = new QMenu(this);
    PopMenuKeyBoard->setObjectName(QStringLiteral("PopMenuKeyBoard"));
    build(PopMenuKeyBoard, keyItems, static_cast<int>(std::size(keyItems)));
    // Hidden at creation: shown by AUTO_THICK, the administrator key, or the connected instrument.
    for (const char* n :
        { "menuPartInfo", "menuFilter", "menuOption2", "menuCScan", "menuSkin", "menuExport", "menuOnlineDAC" })
        menuItems.value(QString::fromLatin1(n))->setVisible(false);
    connect(menuItems.value(QStringLiteral("menuAbout")), &QAction::triggered, this, &MainWindow::btnAboutClick);
    connect(menuItems.value(QStringLiteral("menuSkin")), &QAction::triggered, this, &MainWindow::menuSkinClick);
    connect(menuItems.value(QStringLiteral("menuPartInfo")), &QAction::triggered, this, &MainWindow::menuPartInfoClick);
    connect(menuItems.value(QStringLiteral("menuFilter")), &QAction::triggered, this, &MainWindow::menuFilterClick);
}

// The creation sequence: settings, language, brand, messages, model, translation.
void MainWindow::FormCreate()
{
    if (ProgramDir().isEmpty())
        SetProgramDir(QCoreApplication::applicationDirPath());
    if (AdminKeyMatches())
        for (const char* n : { "menuOption2", "menuCScan", "menuSkin", "menuExport" })
            menuItems.value(QString::fromLatin1(n))->setVisible(true);
    if (AutoThickEnabled())
        for (const char* n : { "menuPartInfo", "menuFilter" })
            menuItems.value(QString::fromLatin1(n))->setVisible(true);

    const LanguageChoice language = ResolveLanguage(ChooseLanguageName(SystemLanguageId()));
    SetLanguage(language.name);
    m_missingLanguageFile = language.missingFile;
    // The window cannot be resized: minimum and maximum alike.
    if (LanguageName() == QLatin1String("chs_taiwan"))
        setFixedSize(TaiwanWindowWidth, TaiwanWindowHeight);
    else
        setFixedSize(WindowWidth, WindowHeight);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint);
    applyLanguageFonts();

    SkinNumber = QDate::currentDate().day() % 16;
    menuItems.value(QStringLiteral("menuSkin"))->setText(QStringLiteral("&Skin %1").arg(SkinNumber));

    selectBrand();
    LoadMessages(LanguageName());
    setWindowTitle(QStringLiteral("Tavrine for KX"));
    SelectModel(QStringLiteral("KX"));

    {
        const LanguageFile lf(LanguageName());
        TranslateWindow(this, QStringLiteral("FormMain"), lf, LanguageName());
        // Hints of the grid, the parameter page, the two screen panels, the
        // lamps, the counters and the print box, which the general
        // translation leaves alone.
        const std::pair<QWidget*, const char*> hints[] = { { srgAllPara, "srgAllPara" },
            { tabSheets[1], "cxTabSheet2" }, { screenImage, "ImgOutPut" }, { chartView, "chartResult" },
            { iLRConnect, "iLRConnect" }, { iLedRTrans, "iLedRTrans" }, { iLedRReceive, "iLedRReceive" },
            { iOdometer1, "iOdometer1" }, { iOdometer2, "iOdometer2" }, { cxChkSetPrint, "cxChkSetPrint" } };
        for (const auto& [widget, key] : hints)
            widget->setToolTip(lf.translation(
                QStringLiteral("FormMain"), QLatin1String(key), QStringLiteral("Hint"), widget->toolTip()));
        translateChart(lf);
    }
    fitCommandButtons();
    for (int i = 0; i < 4; ++i)
        navigatorButtons[i]->setToolTip(MessageTable(MessageNumber(Msg::FirstRecord) + i));

    fillSettingsTab();
    // The DAC line captions as translated, before anything replaces them.
    for (int i = 0; i < 3; ++i)
        DacLineCaptions[i] = cxlParaName[10 + i]->text();
    // Charts, panels, labels, fields and memos start empty.
    srgAllPara->setRowCount(AllParaRows);
    ClearDisplay();

    SetInfoPanel(CurrentModel().CompanyName);
    SetConnectionPanel(MessageTable(Msg::NotConnected));
    setDataTabsVisible({});
    if (LanguageName() == QLatin1String("eng")) {
        // The parameter, conclusion and settings pages use a fixed-pitch font in English.
        for (int page : { 0, 1, 3 }) {
            QFont f = tabSheets[page]->font();
            f.setFamily(QStringLiteral("Courier New"));
            tabSheets[page]->setFont(f);
        }
    }
    srgAllPara->setFixedSize(384, 201);
    srgAllPara->setRowCount(AllParaRows);
    for (int r = 0; r < AllParaRows; ++r) {
        srgAllPara->setItem(r, 0, new QTableWidgetItem(MessageTable(MessageNumber(Msg::ParameterListFirstRow) + r)));
        srgAllPara->setItem(r, 1, new QTableWidgetItem(QString()));
    }
    applyButtonState();
}

void MainWindow::ReportMissingLanguageFile()
{
    if (m_missingLanguageFile.isEmpty())
        return;
    const QString text = ProgramText("LanguageFileMissing").arg(m_missingLanguageFile);
    m_missingLanguageFile.clear();
    interaction().showText(text, Msg::WarningCaption, MessageIcon::Warning);
}

void MainWindow::applyLanguageFonts()
{
    const LanguageFonts fonts = FontsForLanguage(LanguageName());
    if (!fonts.statusBarFont.isEmpty()) {
        const QString family = ResolveFontFamily(fonts.statusBarFont, LanguageName());
        QFont f = statusBar()->font();
        if (!family.isEmpty())
            f.setFamily(family);
        if (fonts.statusBarPointSize > 0)
            f.setPointSize(fonts.statusBarPointSize);
        statusBar()->setFont(f);
    }
    if (fonts.chartAxesInMincho) {
        const QString family = ResolveFontFamily(QStringLiteral("MS Mincho"), LanguageName());
        if (!family.isEmpty())
            for (QValueAxis* a : { axisBottom, axisLeft }) {
                QFont f = a->titleFont();
                f.setFamily(family);
                a->setTitleFont(f);
            }
    }
}

void MainWindow::selectBrand()
{
    const int row = BrandRowForCode(Setting::Company.read());
    const BrandRow& brand = BrandTableRow(row);
    InstrumentModel& model = CurrentModel();
    model.CompanyName = brand.companyName[LanguageColumn()];
    model.CompanyPhone = brand.phone[LanguageColumn()];
    model.CompanyWeb = brand.web;
    if (row == SupportLabelBrandRow) {
        Label36->setToolTip(brand.web);
        Label36->setVisible(true);
    }
}

void MainWindow::fillSettingsTab()
{
    const ReportHeaderSettings h = ReadReportHeader();
    for (int i = 0; i < 11; ++i)
        cxTSet[i + 1]->setText(h.fields[i]);
    cxChkSetPrint->setChecked(h.printHeader);
}

void MainWindow::btnYesClick()
{
    ReportHeaderSettings h;
    for (int i = 0; i < 11; ++i)
        h.fields[i] = cxTSet[i + 1]->text();
    h.printHeader = cxChkSetPrint->isChecked();
    h.result = cxMemo1->toPlainText();
    h.notion = cxMemo2->toPlainText();
    try {
        ApplyReportHeader(h);
    } catch (const SettingsWriteError& e) {
        // The general error handler: show the text, keep running.
        interaction().showError(e.text());
    }
}

// ---- Command buttons --------------------------------------------------------------

void MainWindow::applyButtonState()
{
    for (int i = 0; i < CommandButtonCount; ++i)
        m_commandButtons[i]->setEnabled(m_buttons.enabled(static_cast<CommandButton>(i)));
    const bool connectFront = m_buttons.connectInFront();
    commandButton(CommandButton::Connect)->setVisible(connectFront);
    commandButton(CommandButton::Stop)->setVisible(!connectFront);
    iLRConnect->setLit(m_buttons.connectedLamp());
}

// Each button as wide as its translated caption, never narrower than the icon row.
void MainWindow::fitCommandButtons()
{
    QList<QToolButton*> buttons(m_commandButtons.begin(), m_commandButtons.end());
    buttons << btnAbout;
    for (QToolButton* b : buttons) {
        const int text = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&')));
        b->setFixedWidth(qMax(54, text + 14));
    }
}

void MainWindow::SaveAndDisableButtons()
{
    m_buttons.SaveAndDisableButtons();
    applyButtonState();
}

void MainWindow::RestoreButtons()
{
    m_buttons.RestoreButtons();
    applyButtonState();
}

void MainWindow::ShowConnectedState(const QString& instrumentId)
{
    m_buttons.ShowConnectedState();
    menuItems.value(QStringLiteral("menuOnlineDAC"))->setVisible(IsOnlineThresholdInstrument(instrumentId));
    applyButtonState();
}

void MainWindow::ShowDisconnectedState()
{
    m_buttons.ShowDisconnectedState();
    applyButtonState();
}

void MainWindow::ShowFilesArrived()
{
    m_buttons.ShowFilesArrived();
    applyButtonState();
}

void MainWindow::SetInfoPanel(const QString& text)
{
    statusPanels[2]->setText(text);
}

void MainWindow::SetConnectionPanel(const QString& text)
{
    statusPanels[0]->setText(text);
}

void MainWindow::SetProgressPanel(const QString& text)
{
    statusPanels[1]->setText(text);
}

void MainWindow::PulseTransmitLamp()
{
    iLedRTrans->setLit(true);
    QTimer::singleShot(100, iLedRTrans, [l = iLedRTrans] { l->setLit(false); });
}

void MainWindow::PulseReceiveLamp()
{
    iLedRReceive->setLit(true);
    QTimer::singleShot(100, iLedRReceive, [l = iLedRReceive] { l->setLit(false); });
}

void MainWindow::btnAboutClick()
{
    AboutDialog about(this);
    about.exec();
}

void MainWindow::btnOptionClick()
{
    PopMenuFunc->popup(QCursor::pos());
}

void MainWindow::btnComClick()
{
    PopMenuKeyBoard->popup(QCursor::pos());
}

void MainWindow::menuSkinClick()
{
    SkinNumber = (SkinNumber + 1) % 16;
    menuItems.value(QStringLiteral("menuSkin"))->setText(QStringLiteral("&Skin %1").arg(SkinNumber));
}

void MainWindow::Label36Click()
{
    const QString web = Label36->toolTip();
    if (web == QLatin1String(" "))
        return;
    QDesktopServices::openUrl(QUrl(web));
}

void MainWindow::toggleScreenAndChart()
{
    screenStack->setCurrentWidget(screenStack->currentWidget() == plScreen ? plChart : plScreen);
}

void MainWindow::showAllParameters(bool show)
{
    if (show) {
        const QRect r = cxPageControl1->rect();
        srgAllPara->move(qMax(0, (r.width() - srgAllPara->width()) / 2), 28);
        srgAllPara->raise();
    }
    srgAllPara->setVisible(show);
}

// ---- State shared with other windows ------------------------------------------------

Interaction& MainWindow::interaction()
{
    return m_interaction ? *m_interaction : *m_messageBoxes;
}

void MainWindow::setInteraction(Interaction* interaction)
{
    m_interaction = interaction;
}

int MainWindow::UnsavedFileCount() const
{
    return m_data ? m_data->UnsavedFileCount() : 0;
}

void MainWindow::attachDataModule(MeasurementDatabase* data)
{
    m_data = data;
    updateCacheCounters();
}

void MainWindow::updateCacheCounters()
{
    iOdometer1->display(m_data ? m_data->iOdometer1() : 0);
    iOdometer2->display(m_data ? m_data->iOdometer2() : 0);
    m_buttons.ShowCachedFileCount(m_data ? m_data->iOdometer2() : 0);
    applyButtonState();
}

void MainWindow::ShowCachedFile(const ShownFile& file)
{
    m_state.file.assign(file.bytes);
    m_state.file.CurrentFileName = file.fileName;
    m_state.file.CurrentFileExplain = file.explain;
    // Every file shown from the cache is its current record.
    const CachedFile* rec = m_data ? m_data->cacheList().current() : nullptr;
    m_shownRecordId = rec ? rec->ID : 0;
    DispatchFile(file.fileName);
    updateCacheCounters();
}

void MainWindow::btnSaveClick()
{
    if (!m_data)
        return;
    // The save dialog shows the panels, and the measurement database stores the
    // cache's current record: should the two ever differ, the record is put
    // on display first and nothing is stored unseen.
    const CachedFile* rec = m_data->cacheList().current();
    if (!rec)
        return;
    if (rec->ID != m_shownRecordId) {
        ShowCurrentRecord();
        return;
    }
    SaveFileDialog::saveCurrent(this, *m_data, pnlTime->text(), pnlFileName->text(), pnlExplain->text());
    updateCacheCounters();
}

void MainWindow::btnRecallClick()
{
    if (!m_data)
        return;
    const bool recalled = StoredFilesDialog::recall(this, *m_data, interaction());
    updateCacheCounters();
    if (!recalled)
        return;
    m_buttons.ShowFileRecalled();
    applyButtonState();
    ShowCurrentRecord();
}

void MainWindow::ShowCurrentRecord()
{
    if (!m_data)
        return;
    if (const std::optional<ShownFile> f = m_data->ShowCachedRecord())
        ShowCachedFile(*f);
    else
        showRecordTooLarge();
    updateCacheCounters();
}

// The measurement database did not hand the current record over: it is larger than the
// received-file buffer (and the user was told so).
void MainWindow::showRecordTooLarge()
{
    const CachedFile* rec = m_data ? m_data->cacheList().current() : nullptr;
    if (!rec)
        return;
    m_shownRecordId = rec->ID;
    m_state.file.assign({});
    m_state.file.CurrentFileName = rec->fullName();
    m_state.file.CurrentFileExplain = rec->Explain;
    m_state.shown = DecodedFile{};
    ShowRefusedFile(MessageTable(Msg::FileTooLarge));
}

void MainWindow::btnClearClick()
{
    if (!m_data || !m_data->AskAndEmptyCache())
        return;
    ShowEmptyCache();
    m_buttons.ShowCacheCleared();
    applyButtonState();
    updateCacheCounters();
}

void MainWindow::ShowEmptyCache()
{
    setDataTabsVisible({});
    ClearDisplay();
    pProbeID->setText(QString());
    m_state.file.CurrentFileName.clear();
    m_state.file.CurrentFileExplain.clear();
    m_shownRecordId = 0;
    updateCacheCounters();
}

void MainWindow::DBNavigatorClick(int button)
{
    if (!m_data || button < 0 || button > 3)
        return;
    if (!m_data->cacheList().current())
        return;
    const std::optional<ShownFile> f = m_data->DBNavigatorClick(static_cast<NavigatorButton>(button));
    if (f)
        ShowCachedFile(*f);
    else
        showRecordTooLarge();
    updateCacheCounters();
}

void MainWindow::menuPartInfoClick()
{
    if (m_data)
        WorkpiecesDialog::run(this, *m_data, interaction());
}

void MainWindow::menuFilterClick()
{
    if (m_data)
        FilterZonesDialog::run(this, *m_data, interaction());
}

void MainWindow::setDataTabsVisible(const QList<int>& visibleTabs)
{
    for (int i = 1; i < 8; ++i)
        cxPageControl1->setTabVisible(i, visibleTabs.contains(i));
}

QString MainWindow::controlText(const QString& objectName) const
{
    QWidget* w = m_named.value(objectName);
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return {};
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    const int unsaved = UnsavedFileCount();
    if (unsaved == 0) {
        event->accept();
        return;
    }
    const QString text
        = MessageTable(Msg::UnsavedFilesHead) + QString::number(unsaved) + MessageTable(Msg::UnsavedFilesTail);
    if (interaction().askYesNo(text, Msg::ConfirmCaption))
        event->accept();
    else
        event->ignore();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label36 && event->type() == QEvent::MouseButtonRelease) {
        Label36Click();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && (watched == screenImage || watched == chartView->viewport())) {
        toggleScreenAndChart();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::addCompanionWindow(QWidget* w)
{
    m_companions << w;
    placeCompanionWindow(w);
}

void MainWindow::placeCompanionWindow(QWidget* w) const
{
    const QRect frame = frameGeometry();
    w->move(frame.left() + frame.width(), frame.top());
}

void MainWindow::placeCompanions()
{
    for (const QPointer<QWidget>& w : m_companions)
        if (w)
            placeCompanionWindow(w);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    placeCompanions();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeCompanions();
}
