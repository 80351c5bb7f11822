#pragma once
#include <QString>

#include <array>

// The eleven command buttons of the main window whose enabled states are
// remembered and restored together while an exchange with the instrument runs.
// The rules live here, without widgets, so they can be tested and shared; the
// main window mirrors this state onto its buttons.
//
// Rules that hold after every command, whatever it enabled: Save, Print and
// Clear need a file in the data cache; Download, Screen copy, Upgrade and
// Remote need a connected instrument; Options stays closed while one is
// connected. The state therefore follows the connection and the number of
// cached files.
enum class CommandButton {
    Save,      // btnSave "存入"
    Recall,    // btnRecall "调出"
    Print,     // btnPrint "打印"
    Clear,     // btnClear "清除"
    Connect,   // btnConnect "连接"
    Stop,      // btnStop "断开"
    Download,  // btnDownload "下载"
    CopyImage, // btnCopyImage "拷屏"
    Update,    // btnUpdate "升级"
    Option,    // btnOption "选项"
    Com,       // btnCom "通讯"
};
inline constexpr int CommandButtonCount = 11;

class CommandButtonState {
public:
    CommandButtonState(); // the states at creation

    bool enabled(CommandButton b) const { return m_enabled[idx(b)]; }
    void setEnabled(CommandButton b, bool on) { m_enabled[idx(b)] = on; }
    bool connectInFront() const { return m_connectInFront; } // btnConnect shown, btnStop hidden
    bool connectedLamp() const { return m_lamp; }

    // Remembers every button's state in order, then disables all eleven.
    void saveAndDisableButtons();
    // Gives each button the remembered state; without an earlier save all are disabled.
    void restoreButtons();
    void showConnectedState();
    void showDisconnectedState();
    // After the last file of a download, a recall or a local read.
    void ShowFilesArrived();
    // After a file was recalled from the database: it can be saved, printed
    // and cleared, and the options are open again.
    void ShowFileRecalled();
    // After the clear command: nothing left to save, print or clear; the
    // options are open unless an instrument is connected.
    void ShowCacheCleared();
    // The data cache now holds `count` files.
    void ShowCachedFileCount(int count);

private:
    static int idx(CommandButton b) { return static_cast<int>(b); }
    // Switches off what the present connection and cache do not allow.
    void applyRules();
    bool m_connected = false;
    int m_cachedFiles = 0;
    std::array<bool, CommandButtonCount> m_enabled{};
    std::array<bool, CommandButtonCount> m_saved{}; // false before the first save
    bool m_connectInFront = true;
    bool m_lamp = false;
};

// What the logic asks of the main window while it talks to the instrument:
// the command buttons and the two link lamps. Words (status texts, messages)
// do not pass here; the link reports outcomes and the window chooses them.
// The main window implements it on its widgets; tests record the calls.
class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;
    virtual void saveAndDisableButtons() = 0;
    virtual void restoreButtons() = 0;
    // `instrumentId` decides whether the threshold menu item shows.
    virtual void showConnectedState(const QString& instrumentId) = 0;
    virtual void showDisconnectedState() = 0;
    virtual void pulseTransmitLamp() { }
    virtual void pulseReceiveLamp() { }
};

// A shell with no window: for the command-line tool, benchmarks and fuzzing,
// where nobody looks at buttons or a status bar.
class SilentShell : public MainWindowShell {
public:
    void saveAndDisableButtons() override { }
    void restoreButtons() override { }
    void showConnectedState(const QString&) override { }
    void showDisconnectedState() override { }
};
