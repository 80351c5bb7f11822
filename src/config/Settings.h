#pragma once
#include <QSize>
#include <QString>
#include <stdexcept>

// The settings file "Tavrine.ini" beside the program. Every read and write
// opens the file anew, so a change made by hand while the program runs is
// seen by the next read (the link reads RETIME at every time-out).

// Raised by writeSetting when the file cannot be written. Its text is
// "写 <path> 失败"; it travels to the application's general error handler.
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const QString& path);
    QString text() const { return m_text; }

private:
    QString m_text;
};

QString settingsFilePath();

// A settings file is a few kilobytes; one larger than this is not read (its
// settings read as their defaults and nothing is written into it), so that a
// damaged or foreign file never fills the memory.
inline constexpr qint64 MaxSettingsFileSize = 16 * 1024 * 1024;

// Never fails: a missing file, section or key, or any failure while reading,
// gives `fallback`. A value is cut at 2047 characters.
QString readSetting(const QString& section, const QString& key, const QString& fallback);

// Stores one value at once and flushes it to disk, keeping every other line.
// Throws SettingsWriteError when the file cannot be written.
void writeSetting(const QString& section, const QString& key, const QString& value);

// The memos (inspection result, opinion) hold several lines while a stored
// value is one line: a line break is stored as "\n" and a backslash as "\\".
QString encodeMemoValue(const QString& memo);
QString decodeMemoValue(const QString& stored);

// Every setting of the program: section, key and default.
struct SettingKey {
    const char* section;
    const char* key;
    const char* fallback;
    QString read() const;
    void write(const QString& value) const;
};

namespace Setting {
inline constexpr SettingKey AdminKey{ "ADMIN_KEY", "admin", "0" };
inline constexpr SettingKey AutoThick{ "AUTO_THICK", "auto_thickness", "false" };
inline constexpr SettingKey SoftLanguage{ "SOFT_LANGUAGE", "softLanguage", "sys" };
inline constexpr SettingKey SysLanguage{ "SYS_LANGUAGE", "sysLanguage", "eng" };
inline constexpr SettingKey Company{ "COMPANY", "Company", "0" };
inline constexpr SettingKey WorkpieceName{ "WORKPIECE_NAME", "workpiece_name", "" };
inline constexpr SettingKey WorkpieceId{ "WORKPIECE_ID", "workpiece_id", "" };
inline constexpr SettingKey CheckSpec{ "CHECK SPEC", "check spec", "" };
inline constexpr SettingKey Standard{ "STANDARD", "standard", "" };
inline constexpr SettingKey Testpiece{ "TESTPIECE", "testpiece", "" };
inline constexpr SettingKey Method{ "METHOD", "method", "" };
inline constexpr SettingKey Operator{ "OPERATOR", "operator", "" };
inline constexpr SettingKey Class{ "CLASS", "class", "" };
inline constexpr SettingKey Leader{ "LEADER", "leader", "" };
inline constexpr SettingKey Assessor{ "ASSESSOR", "assessor", "" };
inline constexpr SettingKey ReportId{ "REPORT_ID", "report_id", "" };
inline constexpr SettingKey SetPrint{ "SETPRINT", "set print", "True" };
inline constexpr SettingKey Result{ "RESULT", "result", "" };
inline constexpr SettingKey Notion{ "NOTION", "notion", "" };
inline constexpr SettingKey ReTime{ "RETIME", "ReTime", "3" };
inline constexpr SettingKey FilterDirector{ "FilterDirector", "FilterDirector", "X" };
// The main window's size as the user left it ("1280x800"), and whether it was maximised.
inline constexpr SettingKey WindowSizeKey{ "WINDOW_SIZE", "window_size", "" };
inline constexpr SettingKey WindowMaximised{ "WINDOW_MAXIMISED", "window_maximised", "false" };

// The eleven header fields of the settings tab, cxTSet1 to cxTSet11, in order.
inline constexpr SettingKey HeaderFields[11] = { WorkpieceName, WorkpieceId, CheckSpec, Standard, Testpiece, Method,
    Operator, Class, Leader, Assessor, ReportId };
} // namespace Setting

// The administrator key that shows the service menu items.
inline constexpr const char* AdminKeyValue = "61740253";
bool adminKeyMatches();  // ADMIN_KEY exactly "61740253"
bool autoThickEnabled(); // AUTO_THICK exactly "true"

// The main window's remembered size. A missing or unreadable size, or one
// smaller than `smallest` (the designed size), gives `smallest`.
struct WindowSize {
    QSize size;
    bool maximised = false;
};
WindowSize savedWindowSize(const QSize& smallest);
// Throws SettingsWriteError as writeSetting does.
void saveWindowSize(const WindowSize& size);
bool setPrintChecked(); // SETPRINT exactly "True"
// RETIME as a count of time-outs: the link raises its count at every
// time-out and gives up when the count reaches this value, so 0 and 1 both
// give up at the first time-out and any larger whole number is honoured. A
// value that is not a whole number (a typo, a sign, a fraction, a number too
// large for the count) gives the default 3.
int responseRetryLimit();

// The report header as typed on the settings tab; Apply writes it in order.
struct ReportHeaderSettings {
    QString fields[11];
    bool printHeader = true;
    QString result; // memo "探伤结果："
    QString notion; // memo "意见："
};
ReportHeaderSettings readReportHeader(); // result and notion stay empty: they are never read
// Writes the eleven fields, the check box and the two memos, one call per key.
// A failed write throws and leaves the remaining keys unwritten.
void ApplyReportHeader(const ReportHeaderSettings& header);
