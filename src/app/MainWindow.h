#pragma once
#include "app/ProgramState.h"
#include "config/CommandButtons.h"
#include "config/Interaction.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLCDNumber;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QToolButton;
class Lamp;
class Panel;
class MessageBoxes;
class MeasurementDatabase;
class LanguageFile;
struct ShownFile;

class QChart;
class QChartView;
class QLineSeries;
class QBarSeries;
class QValueAxis;

// The main window: command buttons, data pages on the left, the instrument's
// screen (or the thickness chart) on the right, status bar below. It holds
// the program-wide state that every window shares and implements the shell
// the link logic talks to. It shows, asks and forwards; the rules live in the
// logic libraries.
class MainWindow : public QMainWindow, public MainWindowShell {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- MainWindowShell
    void SaveAndDisableButtons() override;
    void RestoreButtons() override;
    void ShowConnectedState(const QString& instrumentId) override;
    void ShowDisconnectedState() override;
    void SetInfoPanel(const QString& text) override;
    void SetConnectionPanel(const QString& text) override;
    void SetProgressPanel(const QString& text) override;
    void PulseTransmitLamp() override;
    void PulseReceiveLamp() override;

    // Tells the user, the first time only, which language file was missing
    // at start-up when English took its place.
    void ReportMissingLanguageFile();

    // Enables the buttons that need data after files arrived.
    void ShowFilesArrived();

    CommandButtonState& buttonState() { return m_buttons; }
    QToolButton* commandButton(CommandButton b) const { return m_commandButtons[static_cast<int>(b)]; }

    // Files downloaded or read from disk and not yet stored in the database;
    // the data cache keeps the count.
    int UnsavedFileCount() const;
    int SkinNumber = 0;
    // The three DAC line captions as translated at start-up.
    QString DacLineCaptions[3];

    // Placement of the companion windows at the main window's right edge.
    void addCompanionWindow(QWidget* w);
    void placeCompanionWindow(QWidget* w) const;

    // The interaction (message boxes) of this window, for the logic. Tests
    // replace it with scripted answers.
    Interaction& interaction();
    void setInteraction(Interaction* interaction);

    // The measurement database, created after this window; null until attached.
    void attachDataModule(MeasurementDatabase* data);
    MeasurementDatabase* dataModule() const { return m_data; }
    // Shows the counters of the data cache (position 1-based, 0 when empty).
    void updateCacheCounters();
    // The display after the data cache was emptied: only the settings page,
    // nothing shown, no current file.
    void ShowEmptyCache();
    // Puts a file of the data cache into the current file and shows it.
    void ShowCachedFile(const ShownFile& file);
    // Shows the cache's current record, or why it cannot be shown.
    void ShowCurrentRecord();

    // Shows the tabs 1..7 given by index; tab 0 stays visible.
    void setDataTabsVisible(const QList<int>& visibleTabs);

    // The shared state: current file, decoded records, screen pictures.
    ProgramState& state() { return m_state; }
    // Decodes the current file (its model selected by the caller) and shows it.
    bool DispatchFile(const QString& name);
    // Copies a decoded file onto the pages, the chart and the screen panel.
    void ShowDecodedFile(const DecodedFile& decoded);
    void ShowDisplayContent(const DisplayContent& content);
    // Empties what the previous file showed.
    void ClearDisplay();
    // The current file could not be shown: empty pages and screen, the file
    // named on the parameter page, `reason` on the screen and the status bar.
    void ShowRefusedFile(const QString& reason);

    // A value of the program-wide state of the widgets, for tests.
    QString controlText(const QString& objectName) const;

public Q_SLOTS:
    void btnSaveClick();
    void btnRecallClick();
    void btnClearClick();
    void DBNavigatorClick(int button);
    void menuPartInfoClick();
    void menuFilterClick();
    void btnAboutClick();
    void btnOptionClick();
    void btnComClick();
    void menuSkinClick();
    void Label36Click();
    void btnYesClick(); // Apply on the settings tab
    void showAllParameters(bool show);
    // The screen panel and the chart panel share one place; shows the other one.
    void toggleScreenAndChart();

Q_SIGNALS:
    // Emitted for the buttons whose work lives in other subsystems.
    void connectRequested();
    void stopRequested();
    void downloadRequested();
    void printRequested();
    void copyImageRequested();
    void updateRequested();
    void menuActionTriggered(const QString& objectName);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void buildCommandBar(QWidget* bar);
    QWidget* buildLeftColumn();
    QWidget* buildRightColumn();
    QWidget* buildSettingsPage();
    QWidget* buildParameterPage();
    QWidget* buildHeaderPage();
    QWidget* buildConclusionPage();
    QWidget* buildDatabaseFormatPage();
    QWidget* buildNotesPage();
    QWidget* buildThicknessPage();
    QWidget* buildAutoThicknessPage();
    QWidget* buildResultArea();
    void buildChart();
    void translateChart(const LanguageFile& lf);
    void buildStatusBar();
    void buildMenus();
    void applyButtonState();
    void fitCommandButtons();
    void applyLanguageFonts();
    void selectBrand();
    void fillSettingsTab();
    void placeCompanions();
    void setNamedText(const QString& name, const QString& text);
    void showChart(const ChartData& chart);
    void showScreenPicture();
    void showRecordTooLarge();
    ProgramState m_state;
    MeasurementDatabase* m_data = nullptr;
    QLabel* label(const QString& name, const QString& caption, QWidget* parent);

    CommandButtonState m_buttons;
    std::array<QToolButton*, CommandButtonCount> m_commandButtons{};
    std::unique_ptr<MessageBoxes> m_messageBoxes;
    Interaction* m_interaction = nullptr;
    QList<QPointer<QWidget>> m_companions;
    QHash<QString, QWidget*> m_named;
    QString m_missingLanguageFile;
    int m_shownRecordId = 0; // the cache record on the pages (CachedFile::ID), 0: none

public:
    // Widgets other parts of the program fill (names as designed).
    QToolButton* btnAbout = nullptr;
    Lamp* iLRConnect = nullptr;
    Lamp* iLedRTrans = nullptr;
    Lamp* iLedRReceive = nullptr;
    QLCDNumber* iOdometer1 = nullptr;
    QLCDNumber* iOdometer2 = nullptr;
    QWidget* DBNavigator = nullptr;
    std::array<QToolButton*, 4> navigatorButtons{};
    QTabWidget* cxPageControl1 = nullptr;
    QList<QWidget*> tabSheets;  // in page order 0..7
    QLineEdit* cxTSet[13] = {}; // cxTSet1..cxTSet12 at index 1..12
    QCheckBox* cxChkSetPrint = nullptr;
    QPushButton* btnYes = nullptr;
    QPlainTextEdit* cxMemo1 = nullptr;
    QPlainTextEdit* cxMemo2 = nullptr;
    QPlainTextEdit* cxMemo3 = nullptr;
    Panel* cxText[17] = {}; // cxText1..16
    QLabel* cxlParaName[31] = {};
    QLabel* cxLTitle[27] = {};    // cxLTitle1..26
    Panel* panResult[29] = {};    // panResult1..28
    QLabel* resultLabel[29] = {}; // Label1..Label28
    QTabWidget* resultPages = nullptr;
    Panel* pnlFileName = nullptr;
    Panel* pnlTime = nullptr;
    Panel* pnlExplain = nullptr;
    Panel* pProbeID = nullptr;
    Panel* cxtATHValue[5] = {};
    QTableWidget* srgAllPara = nullptr;
    QTableWidget* srgResult = nullptr;
    QTableWidget* srgDAC = nullptr;
    QStackedWidget* screenStack = nullptr;
    QWidget* plScreen = nullptr;
    QLabel* screenImage = nullptr;
    QWidget* plChart = nullptr;
    QChartView* chartView = nullptr;
    QChart* chartResult = nullptr;
    QValueAxis* axisBottom = nullptr;
    QValueAxis* axisLeft = nullptr;
    QLineSeries* Series[20] = {}; // Series1..Series19
    QBarSeries* Series20 = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* statusPanels[4] = {};
    QMenu* PopMenuFunc = nullptr;
    QMenu* PopMenuKeyBoard = nullptr;
    QHash<QString, QAction*> menuItems;
    QAction* popMenuSave = nullptr;   // "全部参数" on the parameter page
    QAction* popMenuReturn = nullptr; // "返回" on srgAllPara
};
