#pragma once
#include "link/LinkOutcome.h"
#include "link/ThresholdWrite.h"
#include "link/Upload.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DataCache;
class DownloadWindows;
class InstrumentLink;
class CommandHost;
class FileDisplay;
class KeypadWindow;
class ScreenCopyWindow;
class QDialog;

// The commands that write into the instrument or copy its screen, as the
// main window offers them: "拷屏" (screen copy), "升级" (firmware upgrade)
// and the communication menu's keypad, parameter upload and online
// thresholds. It asks the user what the
// commands need (a file, a yes), starts the link's exchanges, shows their
// progress and puts their outcomes into words.
class InstrumentCommands : public QObject {
    Q_OBJECT
public:
    // The keypad's screen copies are shown on `display`; a parameter set is
    // uploaded from the cache's current record.
    InstrumentCommands(
        CommandHost& host, FileDisplay& display, InstrumentLink& link, DataCache& cache, DownloadWindows& windows);
    ~InstrumentCommands() override;

    void copyScreen();
    void upgradeFirmware();
    void uploadParameterSet();
    // "阈值设置": the online thresholds of an instrument that takes them.
    void setThresholds();
    // "键盘(&K)": the keypad window of the connected instrument's panel.
    void openKeypad();
    // Where the upgrade file comes from: the open dialog, or (tests) a
    // function that names the file.
    void setUpgradeFileChooser(std::function<QString()> choose) { m_chooseUpgradeFile = std::move(choose); }

private:
    void screenCopyFinished(const ScreenCopyResult& result);
    void upgradeIdentified();
    void uploadProgressed(const UploadProgress& progress);
    void uploadFinished(const UploadResult& result);
    void thresholdsFinished(ThresholdOutcome outcome);
    void keyFinished(int code, bool acknowledged);
    void keypadScreenArrived(const ScreenCopyResult& result);
    // The progress window's cancel, Escape or close button: a firmware
    // upgrade stops only when the user says so, since a stopped one leaves
    // the instrument with part of a program.
    void stopUploadAsked();
    // The windows that act on one instrument (keypad, thresholds) go with
    // its connection, so that they never send to the next one.
    void closeInstrumentWindows();
    void showUpgradeProgress(int block, int blockCount);

    CommandHost& m_host;
    FileDisplay& m_display;
    InstrumentLink& m_link;
    DataCache& m_cache;
    DownloadWindows& m_windows;
    // Windows of the host window (it deletes them).
    QPointer<ScreenCopyWindow> m_copyWindow;
    QPointer<KeypadWindow> m_channelKeypad; // created when first opened
    QPointer<KeypadWindow> m_arrowKeypad;
    QPointer<QDialog> m_thresholdDialog; // while "阈值设置" is open
    std::function<QString()> m_chooseUpgradeFile;
    QString m_progressTitle; // the progress window's own title, given back after an upgrade
    bool m_progressShown = false;
};
