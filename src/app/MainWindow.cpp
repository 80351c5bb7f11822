/*
 * Assembles the main window from its parts and drives its start-up. The constructor lays out the
 * command bar, position bar, pages, result panels and screen panel, then builds the status bar and
 * menus. It creates the command objects that act on the cache and connects their signals, then
 * runs create(), which reads settings and language, sizes and translates the window and clears the
 * display; the print sources are bound only after that. Menu actions are kept in a hash by object
 * name, so an action must be built before menuAction() is asked for it. The remaining methods
 * forward button, status bar, cache and companion-window calls to the parts, and C-scan frames are
 * drawn into the shared program state.
 */
#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/CacheCommands.h"
#include "app/CachePositionBar.h"
#include "app/CommandBar.h"
#include "app/DataPages.h"
#include "app/ExportCommands.h"
#include "app/LanguageMenu.h"
#include "app/LocalDataCommands.h"
#include "app/PlaybackCommands.h"
#include "app/PrintCommand.h"
#include "app/ResultPanels.h"
#include "app/ScreenPanel.h"
#include "app/SpreadsheetReportCommand.h"
#include "app/ThicknessCommands.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/RegularFile.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxes.h"
#include "config/ui/TranslateWindow.h"
#include "cscan/CScanFrame.h"
#include "cscan/ui/CScanWindow.h"
#include "data/ParameterSet.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The designed window size. The taiwan pair replaces it when the language name is chs_taiwan, and
// whichever pair applies becomes the minimum size in create().
constexpr int WindowWidth = 906;
constexpr int WindowHeight = 511;
constexpr int TaiwanWindowWidth = 1133;
constexpr int TaiwanWindowHeight = 630;

// The window's object name: the section of its texts in the language files.
const QString WindowName = QStringLiteral("FormMain");

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_messageBoxes(std::make_unique<MessageBoxes>(this))
{
    // The object name is the language-file section that translateWindow and the parts'
    // translations read in create().
    setObjectName(WindowName);
    setWindowTitle(QStringLiteral("Tavrine for QMX")); // design caption; replaced at creation
    QWidget* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 2, 4, 0);
    outer->setSpacing(3);

    m_commandBar = new CommandBar(central);
    outer->addWidget(m_commandBar);

    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    m_positionBar = new CachePositionBar(central);
    m_pages = new DataPages(central);
    m_results = new ResultPanels(central);
    left->addWidget(m_positionBar);
    left->addWidget(m_pages, 1);
    left->addWidget(m_results);
    m_screen = new ScreenPanel(central);
    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    body->addLayout(left, 1);
    body->addWidget(m_screen, 0, Qt::AlignTop);
    outer->addLayout(body, 1);
    // The pages keep the width they have in the designed window.
    m_screen->followRoom(central, m_commandBar, WindowWidth - m_screen->width());

    // The status bar and menus come before the command objects and the menuAction lookups below;
    // menuAction gives null for a name not yet inserted.
    buildStatusBar();
    buildMenus();
    // This window is passed twice here. The cache commands are needed by the thickness,
    // local-data, playback and export commands made after them.
    m_cache = new CacheCommands(*this, *this, *m_pages, *m_commandBar, *m_positionBar, this);
    // The spreadsheet form the print command decided on is written and opened here.
    m_spreadsheets = new SpreadsheetReportCommand([this]() -> Interaction& { return interaction(); }, this);
    m_thickness = new ThicknessCommands(*this, *this, *m_cache, *m_pages, *m_spreadsheets, this);

    connect(m_commandBar, &CommandBar::clicked, this, &MainWindow::commandClicked);
    connect(m_commandBar, &CommandBar::aboutClicked, this, &MainWindow::showAbout);
    connect(m_positionBar, &CachePositionBar::navigate, m_cache, &CacheCommands::navigate);
    connect(m_pages, &DataPages::applyReportHeader, this, &MainWindow::applyReportHeader);
    m_localData = new LocalDataCommands(*this, *m_cache, *m_commandBar, this);
    connect(
        menuAction(QStringLiteral("menuDataLoad")), &QAction::triggered, m_localData, &LocalDataCommands::showWindow);
    // The drops are handled by dragEnterEvent and dropEvent, which pass local paths to the
    // local-data commands.
    setAcceptDrops(true);
    // The playback and export command objects are owned only through their QObject parent, this
    // window, so no member keeps them.
    auto* playback = new PlaybackCommands(*this, *this, *m_cache, *m_commandBar, *m_positionBar, this);
    connect(m_localData, &LocalDataCommands::recordingRequested, playback, &PlaybackCommands::showRecording);
    connect(menuAction(QStringLiteral("menuRepaly")), &QAction::triggered, playback, &PlaybackCommands::showWindow);
    connect(menuAction(QStringLiteral("menuCScan")), &QAction::triggered, this, &MainWindow::openCScan);
    auto* exports = new ExportCommands(*this, *this, *m_cache, this);
    connect(menuAction(QStringLiteral("menuSaveAs")), &QAction::triggered, exports, &ExportCommands::exportCurrentFile);
    connect(
        menuAction(QStringLiteral("menuExport")), &QAction::triggered, exports, &ExportCommands::exportParameterImage);
    connect(m_pages, &DataPages::analyseRequested, m_thickness, &ThicknessCommands::analyse);
    connect(m_pages, &DataPages::viewResultRequested, m_thickness, &ThicknessCommands::viewResult);
    connect(m_pages, &DataPages::editGroupsRequested, m_thickness, &ThicknessCommands::editGroups);
    connect(m_pages, &DataPages::editValuesRequested, m_thickness, &ThicknessCommands::editValues);
    connect(m_pages, &DataPages::workpieceChoiceRequested, m_thickness, &ThicknessCommands::chooseWorkpiece);
    // Each child widget with an object name is indexed once, after all parts are built, so a
    // widget created later is not found by controlText. For a duplicate name, insert keeps the one
    // found last.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            m_namedControls.insert(w->objectName(), w);
    create();
    // After the window's own translation and naming: the print dialogs are
    // windows of their own, translated from their own sections, and their
    // controls (Label1, btnYes, ...) are none of the main window's.
    PrintSources sources;
    // The print command reads these through lambdas when it runs, so it sees the file, picture and
    // header current at print time, not at construction.
    sources.shownFile = [this]() -> const DecodedFile& { return m_state.shown; };
    sources.fileName = [this] { return m_state.file.fileName; };
    sources.screenPicture = [this] { return m_state.screen.outputImage(); };
    sources.reportHeader = [this] { return m_pages->reportHeader(); };
    sources.database = [this] { return database(); };
    sources.interaction = [this]() -> Interaction& { return interaction(); };
    m_print = new PrintCommand(std::move(sources), this);
    connect(
        m_print, &PrintCommand::spreadsheetReportRequested, m_spreadsheets, &SpreadsheetReportCommand::produceReport);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    struct Item {
        const char* name;
        const char* caption; // nullptr: separator
    };
    // A null caption makes a separator. It still gets an object name and a place in m_menuActions,
    // which lets menuOption2 mark where the language submenu is inserted.
    const Item functionItems[] = {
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
    const Item communicationItems[]
        = { { "menuPCKey", "键盘(&K)" }, { "menuUpload", "参数上传(&U)" }, { "menuOnlineDAC", "阈值设置" } };
    // The arrow of the Save button: storing a whole download in one step.
    const Item saveItems[] = { { "menuSaveAll", "全部未存文件存入(&A)" } };
    auto build = [this](QMenu* menu, const Item* items, int n) {
        for (int i = 0; i < n; ++i) {
            // Separators get no triggered connection. Each captioned action also reports its
            // object name through menuActionTriggered, besides any direct connection made below or
            // in the constructor.
            QAction* a = items[i].caption ? menu->addAction(QString::fromUtf8(items[i].caption)) : menu->addSeparator();
            a->setObjectName(QString::fromUtf8(items[i].name));
            m_menuActions.insert(a->objectName(), a);
            if (items[i].caption)
                connect(a, &QAction::triggered, this, [this, a] { Q_EMIT menuActionTriggered(a->objectName()); });
        }
    };
    m_functionMenu = new QMenu(this);
    m_functionMenu->setObjectName(QStringLiteral("PopMenuFunc"));
    build(m_functionMenu, functionItems, static_cast<int>(std::size(functionItems)));
    // The language, chosen among the language files found, before the service items.
    auto* languages = new LanguageMenu([this]() -> Interaction& { return interaction(); }, m_functionMenu);
    // The language submenu goes before the menuOption2 separator, which must already exist.
    m_functionMenu->insertMenu(menuAction(QStringLiteral("menuOption2")), languages);
    m_menuActions.insert(languages->menuAction()->objectName(), languages->menuAction());
    m_communicationMenu = new QMenu(this);
    m_communicationMenu->setObjectName(QStringLiteral("PopMenuKeyBoard"));
    build(m_communicationMenu, communicationItems, static_cast<int>(std::size(communicationItems)));
    auto* saveMenu = new QMenu(this);
    saveMenu->setObjectName(QStringLiteral("PopMenuSave"));
    build(saveMenu, saveItems, static_cast<int>(std::size(saveItems)));
    // The Save button becomes a split button: its main part still clicks Save, and its arrow opens
    // the save-all menu.
    commandButton(CommandButton::Save)->setMenu(saveMenu);
    commandButton(CommandButton::Save)->setPopupMode(QToolButton::MenuButtonPopup);
    // Hidden at creation: shown by the automatic-thickness setting, the
    // administrator key, or the connected instrument.
    for (const char* n :
        { "menuPartInfo", "menuFilter", "menuOption2", "menuCScan", "menuSkin", "menuExport", "menuOnlineDAC" })
        menuAction(QString::fromLatin1(n))->setVisible(false);
    connect(menuAction(QStringLiteral("menuAbout")), &QAction::triggered, this, &MainWindow::showAbout);
    connect(menuAction(QStringLiteral("menuSkin")), &QAction::triggered, this, &MainWindow::nextSkin);
    connect(
        menuAction(QStringLiteral("menuPartInfo")), &QAction::triggered, this, [this] { m_cache->editWorkpieces(); });
    connect(
        menuAction(QStringLiteral("menuFilter")), &QAction::triggered, this, [this] { m_cache->editFilterZones(); });
    connect(menuAction(QStringLiteral("menuSaveAll")), &QAction::triggered, this, [this] { m_cache->saveAll(); });
}

void MainWindow::buildStatusBar()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusBar"));
    sb->setSizeGripEnabled(false);
    // Panel i takes widths[i] and texts[i]: 0 is the connection, 1 the progress, 2 the info text,
    // and 3 the narrow panel at the right.
    const int widths[4] = { 160, 400, 260, 20 };
    const char* texts[4] = { "未连接", "", "公司名称", "" }; // panel 3 is owner-drawn and stays empty
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(texts[i]), sb);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFixedWidth(widths[i]);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        // Kept by index for setConnectionPanel (0), setProgressPanel (1), setInfoPanel (2) and
        // statusPanelText.
        m_statusPanels[i] = l;
        // Panel 3 is permanent, so it stays at the right end. Among the others only panel 1 has
        // stretch factor 1 and takes the spare width.
        if (i == 3)
            sb->addPermanentWidget(l, 0);
        else
            sb->addWidget(l, i == 1 ? 1 : 0);
    }
}

// The creation sequence: settings, language, brand, messages, model, translation.
void MainWindow::create()
{
    // With no program folder set, the executable's folders are used, before any setting is read
    // below.
    if (programDir().isEmpty())
        useFoldersOfExecutable();
    // The admin key and the automatic-thickness setting only reveal items that buildMenus hid;
    // nothing here hides one.
    if (adminKeyMatches())
        for (const char* n : { "menuOption2", "menuCScan", "menuSkin", "menuExport" })
            menuAction(QString::fromLatin1(n))->setVisible(true);
    if (autoThickEnabled())
        for (const char* n : { "menuPartInfo", "menuFilter" })
            menuAction(QString::fromLatin1(n))->setVisible(true);

    // The language name chosen for the system's language id is resolved against the files found. A
    // missing file's name is kept for reportMissingLanguageFile.
    const LanguageChoice language = resolveLanguage(chooseLanguageName(SystemLanguageId()));
    setLanguage(language.name);
    m_missingLanguageFile = language.missingFile;
    // The designed size is the smallest; the window grows, or is maximised,
    // to the size the user left it at.
    const QSize designed = LanguageName() == QLatin1String("chs_taiwan") ? QSize(TaiwanWindowWidth, TaiwanWindowHeight)
                                                                         : QSize(WindowWidth, WindowHeight);
    setMinimumSize(designed);
    // A saved size is applied first and maximising after, so un-maximising returns to the saved
    // size. savedWindowSize is given the designed size.
    m_rememberedSize = savedWindowSize(designed);
    resize(m_rememberedSize.size);
    if (m_rememberedSize.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    applyLanguageFonts();

    // The skin number starts at the day of the month modulo 16. On the 20th it is 4, and nextSkin
    // then goes 5, 6, ... and back to 0 after 15.
    m_skinNumber = QDate::currentDate().day() % 16;
    menuAction(QStringLiteral("menuSkin"))->setText(QStringLiteral("&Skin %1").arg(m_skinNumber));

    selectBrand();
    // The messages are loaded before the MessageTable lookups below and the translation that uses
    // them.
    loadMessages(LanguageName());
    setWindowTitle(QStringLiteral("Tavrine for KX"));
    selectModel(QStringLiteral("KX"));

    const LanguageFile lf(LanguageName());
    translateWindow(this, WindowName, lf, LanguageName());
    m_commandBar->translateLampHints(lf, WindowName);
    m_positionBar->translateCounterHints(lf, WindowName);
    m_screen->translate(lf, WindowName);
    // Button widths are fitted only after the captions are translated, because translation changes
    // the caption lengths.
    m_commandBar->fitButtonsToCaptions();
    QStringList navigatorHints;
    // The four navigator hints come from consecutive message numbers, starting at FirstRecord.
    for (int i = 0; i < 4; ++i)
        navigatorHints << MessageTable(messageNumber(Msg::FirstRecord) + i);
    m_positionBar->setButtonHints(navigatorHints);

    m_pages->showReportHeader(readReportHeader());
    QStringList parameterNames;
    // One name per parameter row, from consecutive messages starting at ParameterListFirstRow. The
    // last argument tells the pages whether the language is English.
    for (int r = 0; r < DataPages::AllParameterRows; ++r)
        parameterNames << MessageTable(messageNumber(Msg::ParameterListFirstRow) + r);
    m_pages->finishTranslation(lf, WindowName, parameterNames, LanguageName() == QLatin1String("eng"));
    // Charts, panels, labels, fields and memos start empty.
    clearDisplay();

    // Shows the company name that selectBrand wrote into the current model.
    setInfoPanel(currentModel().companyName);
    setConnectionPanel(MessageTable(Msg::NotConnected));
    // An empty set is passed, so no data page is visible at start.
    m_pages->setPagesVisible({});
    m_commandBar->showState();
}

void MainWindow::reportMissingLanguageFile()
{
    // With no missing file recorded, nothing is shown.
    if (m_missingLanguageFile.isEmpty())
        return;
    const UserText text = UserText::program("LanguageFileMissing").arg(m_missingLanguageFile);
    // The name is cleared before the message is shown, so any later call stays silent.
    m_missingLanguageFile.clear();
    interaction().showMessage(text, Msg::WarningCaption, MessageIcon::Warning);
}

void MainWindow::applyLanguageFonts()
{
    const LanguageFonts fonts = fontsForLanguage(LanguageName());
    // An empty font name leaves the status bar font alone. A family that does not resolve keeps
    // the current family, but a positive point size is still applied.
    if (!fonts.statusBarFont.isEmpty()) {
        const QString family = resolveFontFamily(fonts.statusBarFont, LanguageName());
        QFont f = statusBar()->font();
        if (!family.isEmpty())
            f.setFamily(family);
        if (fonts.statusBarPointSize > 0)
            f.setPointSize(fonts.statusBarPointSize);
        statusBar()->setFont(f);
    }
    // Chart axis titles change family only when the language asks for it and the font name
    // resolves.
    if (fonts.chartAxesInMincho) {
        const QString family = resolveFontFamily(QStringLiteral("MS Mincho"), LanguageName());
        if (!family.isEmpty())
            m_screen->setAxisTitleFamily(family);
    }
}

void MainWindow::selectBrand()
{
    // The company code setting picks a brand row. The name and phone come from that row's column
    // for the current language, while the web address is one value for all languages.
    const int row = brandRowForCode(Setting::Company.read());
    const BrandRow& brand = brandTableRow(row);
    InstrumentModel& model = currentModel();
    model.companyName = brand.companyName[languageColumn()];
    model.companyPhone = brand.phone[languageColumn()];
    model.companyWeb = brand.web;
    // Only the support-label brand row puts its web address on the position bar.
    if (row == SupportLabelBrandRow)
        m_positionBar->showSupportLink(brand.web);
}

void MainWindow::applyReportHeader()
{
    // A settings write failure is caught here, so editing the header does not end the program; its
    // text goes to the user.
    try {
        ApplyReportHeader(m_pages->reportHeader());
    } catch (const SettingsWriteError& e) {
        // The general error handler: show the text, keep running.
        interaction().showError(e.text());
    }
}

// A button's menu opens at the mouse pointer when the button was clicked,
// and under the button when it was pressed from the keyboard.
QPoint MainWindow::menuPlace(CommandButton which) const
{
    QToolButton* b = m_commandBar->button(which);
    if (b->underMouse())
        return QCursor::pos();
    // For a keyboard press: the point just below the button's bottom-left corner, in screen
    // coordinates.
    return b->mapToGlobal(QPoint(0, b->height()));
}

void MainWindow::commandClicked(CommandButton button)
{
    // Save, Recall, Print and Clear act directly. Connect, Stop, Download, CopyImage and Update
    // only emit signals for other subsystems. Option and Com pop up the two menus at menuPlace.
    switch (button) {
    case CommandButton::Save:
        return m_cache->save();
    case CommandButton::Recall:
        return m_cache->recall();
    case CommandButton::Print:
        return m_print->print();
    case CommandButton::Clear:
        return m_cache->clear();
    case CommandButton::Connect:
        return Q_EMIT connectRequested();
    case CommandButton::Stop:
        return Q_EMIT stopRequested();
    case CommandButton::Download:
        return Q_EMIT downloadRequested();
    case CommandButton::CopyImage:
        return Q_EMIT copyImageRequested();
    case CommandButton::Update:
        return Q_EMIT updateRequested();
    case CommandButton::Option:
        return m_functionMenu->popup(menuPlace(CommandButton::Option));
    case CommandButton::Com:
        return m_communicationMenu->popup(menuPlace(CommandButton::Com));
    }
}

// ---- Command buttons and status bar, for the link --------------------------------

CommandButtonState& MainWindow::buttonState()
{
    return m_commandBar->state();
}

QToolButton* MainWindow::commandButton(CommandButton b) const
{
    return m_commandBar->button(b);
}

void MainWindow::saveAndDisableButtons()
{
    // Each of these shell methods changes the button state first and then calls showState, so the
    // bar shows the new state.
    buttonState().saveAndDisableButtons();
    m_commandBar->showState();
}

void MainWindow::restoreButtons()
{
    buttonState().restoreButtons();
    m_commandBar->showState();
}

void MainWindow::showConnectedState(const QString& instrumentId)
{
    buttonState().showConnectedState();
    // The threshold item is shown only when the connected instrument's model supports online
    // thresholds, and hidden otherwise.
    menuAction(QStringLiteral("menuOnlineDAC"))->setVisible(lookupModel(instrumentId).onlineThresholds);
    m_commandBar->showState();
}

void MainWindow::showDisconnectedState()
{
    buttonState().showDisconnectedState();
    m_commandBar->showState();
}

void MainWindow::showFilesArrived()
{
    buttonState().ShowFilesArrived();
    m_commandBar->showState();
}

void MainWindow::setInfoPanel(const QString& text)
{
    m_statusPanels[2]->setText(text);
}

void MainWindow::setConnectionPanel(const QString& text)
{
    m_statusPanels[0]->setText(text);
}

void MainWindow::setProgressPanel(const QString& text)
{
    m_statusPanels[1]->setText(text);
}

QString MainWindow::statusPanelText(int panel) const
{
    // A panel number outside 0..3 gives an empty string instead of indexing past the array.
    return panel >= 0 && panel < 4 ? m_statusPanels[panel]->text() : QString();
}

void MainWindow::pulseTransmitLamp()
{
    m_commandBar->pulseTransmitLamp();
}

void MainWindow::pulseReceiveLamp()
{
    m_commandBar->pulseReceiveLamp();
}

// ---- About and skin ------------------------------------------------------------------

void MainWindow::showAbout()
{
    AboutDialog about(this);
    about.exec();
}

void MainWindow::nextSkin()
{
    // Wraps at 16: after 15 comes 0. Only the caption changes here.
    m_skinNumber = (m_skinNumber + 1) % 16;
    menuAction(QStringLiteral("menuSkin"))->setText(QStringLiteral("&Skin %1").arg(m_skinNumber));
}

// ---- State shared with other windows ------------------------------------------------

Interaction& MainWindow::interaction()
{
    // An interaction that was set, such as scripted test answers, takes precedence; with null, the
    // window's own message boxes answer. The pointer is not owned.
    return m_interaction ? *m_interaction : *m_messageBoxes;
}

void MainWindow::setInteraction(Interaction* interaction)
{
    m_interaction = interaction;
}

void MainWindow::attachDatabase(MeasurementDatabase* data, DataCache* cache)
{
    // The cache commands hold the database and cache; the accessors below return what was
    // attached, or null before attachDatabase.
    m_cache->attach(data, cache);
}

DataCache* MainWindow::dataCache() const
{
    return m_cache->cache();
}

MeasurementDatabase* MainWindow::database() const
{
    return m_cache->database();
}

int MainWindow::unsavedFileCount() const
{
    return m_cache->unsavedFileCount();
}

void MainWindow::updateCacheCounters()
{
    m_cache->updateCounters();
}

void MainWindow::showEmptyCache()
{
    m_cache->showEmptyCache();
}

void MainWindow::showCachedFile(const ShownFile& file)
{
    m_cache->showCachedFile(file);
}

QString MainWindow::controlText(const QString& objectName) const
{
    // An unknown name gives a null widget, every qobject_cast of null is null, and the result is
    // empty. The types are tried in order: label, line edit, plain text edit, then any button.
    QWidget* w = m_namedControls.value(objectName);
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
    // With no unsaved files, the window closes without asking. Otherwise the question puts the
    // count between two message parts, and a No keeps the window open.
    const int unsaved = unsavedFileCount();
    if (unsaved == 0) {
        event->accept();
    } else {
        const UserText question = UserText(Msg::UnsavedFilesHead) + UserText::value(unsaved) + Msg::UnsavedFilesTail;
        if (interaction().askYesNo(question, Msg::ConfirmCaption))
            event->accept();
        else
            event->ignore();
    }
    // The size is remembered only when the close goes ahead.
    if (event->isAccepted())
        rememberWindowSize();
}

// Only a size the user chose is written, so a program that was never
// resized leaves no settings file behind.
void MainWindow::rememberWindowSize()
{
    // When maximised, the normal geometry is saved together with the flag, so the next start
    // resizes to it and then maximises.
    const WindowSize now{ isMaximized() ? normalGeometry().size() : size(), isMaximized() };
    // Nothing is written for an empty size, or when both size and flag equal the last value read
    // or written.
    if (now.size.isEmpty() || (now.size == m_rememberedSize.size && now.maximised == m_rememberedSize.maximised))
        return;
    try {
        saveWindowSize(now);
        // Updated only after a successful write, so a failed write is tried again at the next
        // close.
        m_rememberedSize = now;
    } catch (const SettingsWriteError&) {
        // The size is a convenience; a settings file that cannot be written
        // says so when the user applies the report header.
    }
}

// ---- Companion windows ---------------------------------------------------------------

void MainWindow::addCompanionWindow(QWidget* w)
{
    // Kept as a QPointer, so a companion deleted elsewhere turns null and placeCompanions skips
    // it.
    m_companions << w;
    placeCompanionWindow(w);
}

void MainWindow::placeCompanionWindow(QWidget* w) const
{
    const QRect frame = frameGeometry();
    // The companion's top-left goes to the frame's right edge at the same top. A frame at x 100
    // with width 906 puts it at x 1006.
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
    // Companions follow every move of the main window, and resizeEvent does the same for every
    // resize.
    placeCompanions();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeCompanions();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying URLs is accepted here; URLs that are not local files are dropped in
    // dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) // the path's bytes as the file manager sent them, whatever their code page
            paths << pathFromSystem(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    // A drop with no local file is not accepted, and nothing is opened.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    m_localData->openPaths(paths);
}

void MainWindow::openCScan()
{
    // A new device is taken from the source at each opening and lives until the modal window
    // closes.
    const std::unique_ptr<UsbDevice> device = m_usbDevices();
    CScanWindow window(*device, interaction(), this);
    // The signals are connected before openDevice, so the opened instrument and its frames reach
    // this window.
    showStreamOf(window);
    window.openDevice();
    window.exec();
}

void MainWindow::showStreamOf(CScanWindow& window)
{
    connect(&window, &CScanWindow::instrumentOpened, this,
        [](const QString& identifier) { selectModelForIdentifier(currentModel(), identifier); });
    connect(&window, &CScanWindow::frameArrived, this, &MainWindow::showCScanFrame);
}

// The block takes the place of the current file's first bytes. A trace is
// drawn with the settings the last settings block brought.
void MainWindow::showCScanFrame(const CScanFrame& frame)
{
    // Every frame's block is placed at offset 0 of the current file, whatever its kind.
    m_state.file.place(0, frame.block);
    auto& records = m_state.shown.records;
    switch (frame.kind) {
    case CScanFrame::Kind::Settings:
        // A settings frame stores the settings as received, keeps a display-unit copy in the
        // header and redraws the whole screen.
        records.storedSettings = frame.settings;
        records.header.settings = toDisplayUnits(records.storedSettings);
        m_state.screen.redrawScreen(currentModel(), records.storedSettings);
        break;
    case CScanFrame::Kind::Trace:
        records.trace = frame.trace;
        m_state.screen.drawTrace(currentModel(), records.storedSettings, records.trace);
        break;
    }
    // The screen panel gets the output picture after frames of either kind.
    m_screen->showPicture(m_state.screen.outputImage());
}
