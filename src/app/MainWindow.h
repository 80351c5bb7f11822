#pragma once
#include "app/CommandHost.h"
#include "app/FileDisplay.h"
#include "app/ProgramState.h"
#include "config/CommandButtons.h"
#include "config/Interaction.h"
#include "config/Settings.h"
#include "cscan/UsbDeviceSource.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class CacheCommands;
class CScanWindow;
struct CScanFrame;
class LocalDataCommands;
class CachePositionBar;
class CommandBar;
class DataPages;
class MessageBoxes;
class PrintCommand;
class SpreadsheetReportCommand;
class DataCache;
class MeasurementDatabase;
class ResultPanels;
class ScreenPanel;
class ThicknessCommands;
struct ShownFile;
struct ThicknessRecord;

// The main window: the command bar across the top, the cache position row,
// the data pages and the result panels at the left, the instrument's screen
// (or the waveform chart) at the right, the status bar below. Each of those
// is a part of its own; this class puts them together, runs the creation
// sequence, and implements the shell the link logic talks to, the host of
// the commands (messages, status bar, dialogs) and the display of the
// current file. It holds the state every window shares. It shows, asks and
// forwards; the rules live in the logic libraries.
class MainWindow : public QMainWindow, public MainWindowShell, public CommandHost, public FileDisplay {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- MainWindowShell
    void saveAndDisableButtons() override;
    void restoreButtons() override;
    void showConnectedState(const QString& instrumentId) override;
    void showDisconnectedState() override;
    void pulseTransmitLamp() override;
    void pulseReceiveLamp() override;

    // ---- The parts
    CommandBar& commandBar() const { return *m_commandBar; }
    CachePositionBar& positionBar() const { return *m_positionBar; }
    DataPages& pages() const { return *m_pages; }
    ResultPanels& results() const { return *m_results; }
    ScreenPanel& screenPanel() const { return *m_screen; }
    CacheCommands& cache() const { return *m_cache; }
    LocalDataCommands& localData() const { return *m_localData; }
    PrintCommand& printCommand() const { return *m_print; }
    SpreadsheetReportCommand& spreadsheetCommand() const { return *m_spreadsheets; }

    CommandButtonState& buttonState();
    QToolButton* commandButton(CommandButton b) const;
    QAction* menuAction(const QString& objectName) const { return m_menuActions.value(objectName); }
    QString statusPanelText(int panel) const;

    // ---- CommandHost
    // The interaction (message boxes) of this window, for the logic. Tests
    // replace it with scripted answers.
    Interaction& interaction() override;
    void setInteraction(Interaction* interaction);
    // The status bar: panel 0 the connection, 1 the progress of the
    // exchange under way ("" empties it), 2 the instrument or company.
    void setConnectionPanel(const QString& text) override;
    void setProgressPanel(const QString& text) override;
    void setInfoPanel(const QString& text) override;
    QWidget* dialogParent() override { return this; }
    // Placement of the companion windows at the main window's right edge.
    void addCompanionWindow(QWidget* w) override;
    void placeCompanionWindow(QWidget* w) const override;

    // Tells the user, the first time only, which language file was missing
    // at start-up when English took its place.
    void reportMissingLanguageFile();
    // Enables the buttons that need data after files arrived.
    void showFilesArrived();

    // The number shown in the caption of the skin menu item (0..15).
    int skinNumber() const { return m_skinNumber; }
    void nextSkin();

    // The measurement database, created after this window; null until attached.
    void attachDatabase(MeasurementDatabase* data, DataCache* cache);
    MeasurementDatabase* database() const;
    DataCache* dataCache() const;
    // Files downloaded or read from disk and not yet stored in the database.
    int unsavedFileCount() const;
    void updateCacheCounters();
    void showEmptyCache();
    void showCachedFile(const ShownFile& file);

    // ---- FileDisplay
    // The shared state: current file, decoded records, screen pictures.
    ProgramState& state() override { return m_state; }
    bool decodeAndShow(const QString& name) override;
    void showDecodedFile(const DecodedFile& decoded) override;
    void showRecordingFrame(const DecodedFile& decoded) override;
    void clearDisplay() override;
    void showRefusedFile(const QString& reason) override;
    void showDisplayContent(const DisplayContent& content);
    // A thickness file is shown: its list read from the top, its readings
    // written to the tables the thickness report prints from.
    void showThicknessList(const ThicknessRecord& thickness);

    // Where the C-scan window's device comes from; the instrument on USB
    // unless the start-up chose the simulated one.
    void setUsbDevices(UsbDeviceSource devices) { m_usbDevices = std::move(devices); }
    // The C-scan window's stream goes onto this window's screen: the model of
    // the instrument it opened is selected, and each block is shown.
    void showStreamOf(CScanWindow& window);
    void showCScanFrame(const CScanFrame& frame);

    // The text of a named control (label, field, memo, button), for tests.
    QString controlText(const QString& objectName) const;

Q_SIGNALS:
    // Emitted for the buttons whose work lives in other subsystems.
    void connectRequested();
    void stopRequested();
    void downloadRequested();
    void copyImageRequested();
    void updateRequested();
    void menuActionTriggered(const QString& objectName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Instrument files or a folder of them dropped on the window are read.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void create();
    void buildStatusBar();
    void buildMenus();
    void commandClicked(CommandButton button);
    void applyLanguageFonts();
    void selectBrand();
    void applyReportHeader();
    void showAbout();
    // The option menu's C-scan: the window on the USB instrument, modal.
    void openCScan();
    void placeCompanions();
    QPoint menuPlace(CommandButton which) const;
    void rememberWindowSize();

    ProgramState m_state;
    CommandBar* m_commandBar = nullptr;
    CachePositionBar* m_positionBar = nullptr;
    DataPages* m_pages = nullptr;
    ResultPanels* m_results = nullptr;
    ScreenPanel* m_screen = nullptr;
    CacheCommands* m_cache = nullptr;
    ThicknessCommands* m_thickness = nullptr;
    LocalDataCommands* m_localData = nullptr;
    PrintCommand* m_print = nullptr;
    SpreadsheetReportCommand* m_spreadsheets = nullptr;
    QLabel* m_statusPanels[4] = {};
    QMenu* m_functionMenu = nullptr;      // PopMenuFunc, under "选项"
    QMenu* m_communicationMenu = nullptr; // PopMenuKeyBoard, under "通讯"
    QHash<QString, QAction*> m_menuActions;
    // Controls that show texts of the current file, by object name (the
    // names the page texts and the language files use).
    QHash<QString, QWidget*> m_namedControls;
    std::unique_ptr<MessageBoxes> m_messageBoxes;
    WindowSize m_rememberedSize; // as read at creation or last written
    Interaction* m_interaction = nullptr;
    QList<QPointer<QWidget>> m_companions;
    QString m_missingLanguageFile;
    int m_skinNumber = 0;
    UsbDeviceSource m_usbDevices = realUsbDevices();
};
