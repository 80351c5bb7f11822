/*
 * Reads and writes single keys of the settings file in the user's configuration folder. Each call
 * loads and parses the whole file with IniDocument; a write changes one key and saves the whole
 * document back through QSaveFile. SettingKey bundles a section, a key and a default, and the
 * helper functions below turn particular keys into typed values. Memo texts are escaped so they
 * fit on one line. Reading never throws; writing throws SettingsWriteError.
 */
#include "config/Settings.h"

#include "config/IniDocument.h"
#include "config/ProgramDir.h"
#include "config/TextCodec.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace {
// readSetting cuts every value to this length.
constexpr qsizetype MaxValueLength = 2047;
constexpr int DefaultResponseRetryLimit = 3;
// The settings file is written in UTF-8; one written by an older program is
// in the Chinese ANSI code page.
constexpr CodePage LegacySettingsPage = CodePage::Gbk;

// A missing file counts as success with an empty document, so the first write creates the file. A
// file that exists but cannot be opened or read, or that is larger than MaxSettingsFileSize, sets
// ok to false. That makes readers return their defaults and writers throw, instead of replacing
// the file with a single key.
IniDocument loadDocument(bool* ok)
{
    QFile f(settingsFilePath());
    if (!f.open(QIODevice::ReadOnly)) {
        *ok = !f.exists();
        return {};
    }
    if (f.size() > MaxSettingsFileSize) {
        *ok = false;
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (bytes.size() > MaxSettingsFileSize) { // grew while being read
        *ok = false;
        return {};
    }
    *ok = f.error() == QFileDevice::NoError;
    // UTF-8 is tried first; only bytes that are not valid UTF-8 are decoded as GBK.
    return IniDocument(decodeFileText(bytes, LegacySettingsPage));
}

QString oneLine(QString v)
{
    // "\r\n" is replaced before the single characters, so a Windows line break becomes one space,
    // not two.
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}
} // namespace

// The same message goes into std::runtime_error as a UTF-8 std::string and is kept as a QString
// for text().
SettingsWriteError::SettingsWriteError(const QString& path)
    : std::runtime_error(QStringLiteral("写 %1 失败").arg(path).toStdString())
    , m_text(QStringLiteral("写 %1 失败").arg(path))
{
}

QString settingsFilePath()
{
    return userConfigDir() + QStringLiteral("Tavrine.ini");
}

QString readSetting(const QString& section, const QString& key, const QString& fallback)
{
    try {
        bool ok = true;
        const IniDocument doc = loadDocument(&ok);
        if (!ok)
            return fallback;
        return doc.value(section, key, fallback).left(MaxValueLength);
    } catch (...) {
        return fallback;
    }
}

// The file is loaded first so every other key survives the rewrite.
void writeSetting(const QString& section, const QString& key, const QString& value)
{
    bool ok = true;
    IniDocument doc = loadDocument(&ok);
    if (!ok)
        throw SettingsWriteError(settingsFilePath());
    doc.setValue(section, key, oneLine(value));
    // Written to a temporary file and renamed over the old one, so a full
    // disk or a crash never leaves a half-written settings file.
    QSaveFile f(settingsFilePath());
    if (!f.open(QIODevice::WriteOnly))
        throw SettingsWriteError(settingsFilePath());
    // Always written as UTF-8, so an older GBK file becomes UTF-8 the first time a key is written.
    f.write(doc.toText().toUtf8());
    if (!f.commit())
        throw SettingsWriteError(settingsFilePath());
}

// Example: the memo a\b, a CRLF break, then c, is stored as a\\b\nc. A lone CR also becomes \n, so
// CR, LF and CRLF breaks all read back as LF.
QString encodeMemoValue(const QString& memo)
{
    QString out;
    out.reserve(memo.size() + 8);
    for (qsizetype i = 0; i < memo.size(); ++i) {
        const QChar c = memo[i];
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\r')) {
            if (i + 1 < memo.size() && memo[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\\n");
        } else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

QString decodeMemoValue(const QString& stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored[i];
        // A backslash followed by anything other than 'n' or '\', or standing at the very end, is
        // kept as it is.
        if (c == QLatin1Char('\\') && i + 1 < stored.size()) {
            const QChar n = stored[i + 1];
            if (n == QLatin1Char('n')) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (n == QLatin1Char('\\')) {
                out += QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString SettingKey::read() const
{
    // The key's section, key and default are stored as UTF-8 text.
    return readSetting(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(fallback));
}

void SettingKey::write(const QString& value) const
{
    writeSetting(QString::fromUtf8(section), QString::fromUtf8(key), value);
}

bool adminKeyMatches()
{
    return Setting::AdminKey.read() == QLatin1String(AdminKeyValue);
}

bool autoThickEnabled()
{
    return Setting::AutoThick.read() == QLatin1String("true");
}

// Example: with smallest 1024x768, "800x900" gives 1024x900. "1280", "abc" or "20000x800" give
// smallest. A negative part parses and is then raised to the smallest size by expandedTo.
WindowSize savedWindowSize(const QSize& smallest)
{
    const QStringList parts = Setting::WindowSizeKey.read().split(QLatin1Char('x'));
    bool wideOk = false;
    bool highOk = false;
    const QSize saved = parts.size() == 2 ? QSize(parts[0].toInt(&wideOk), parts[1].toInt(&highOk)) : QSize();
    // Larger than any screen is a damaged value, not a wish.
    constexpr int Largest = 16384;
    const bool usable = wideOk && highOk && saved.width() <= Largest && saved.height() <= Largest;
    return { usable ? saved.expandedTo(smallest) : smallest, Setting::WindowMaximised.read() == QLatin1String("true") };
}

void saveWindowSize(const WindowSize& size)
{
    Setting::WindowSizeKey.write(QStringLiteral("%1x%2").arg(size.size.width()).arg(size.size.height()));
    Setting::WindowMaximised.write(size.maximised ? QStringLiteral("true") : QStringLiteral("false"));
}

bool setPrintChecked()
{
    return Setting::SetPrint.read() == QLatin1String("True");
}

int responseRetryLimit()
{
    const QString text = Setting::ReTime.read().trimmed();
    // Only digits are accepted after trimming, so "+3", "-1" and "3.5" fall back to the default.
    // toInt fails on overflow, so "99999999999" also gives 3.
    const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!digitsOnly || !ok)
        return DefaultResponseRetryLimit;
    return n;
}

ReportHeaderSettings readReportHeader()
{
    ReportHeaderSettings h;
    // 11 is the length of Setting::HeaderFields and of fields.
    for (int i = 0; i < 11; ++i)
        h.fields[i] = Setting::HeaderFields[i].read();
    h.printHeader = setPrintChecked();
    return h;
}

void ApplyReportHeader(const ReportHeaderSettings& header)
{
    // Each of the 14 writes reloads and rewrites the whole file. The order is fixed: header
    // fields, then the check box, then the two memos.
    for (int i = 0; i < 11; ++i)
        Setting::HeaderFields[i].write(header.fields[i]);
    Setting::SetPrint.write(header.printHeader ? QStringLiteral("True") : QStringLiteral("False"));
    Setting::Result.write(encodeMemoValue(header.result));
    Setting::Notion.write(encodeMemoValue(header.notion));
}
