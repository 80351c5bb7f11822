#pragma once
#include <QString>
#include <QStringList>

// The INI layout shared by the settings file and the language files:
// "[section]" lines open a section, "key=value" lines follow. Section and key
// names match without regard to letter case; the first match wins. Values are
// taken exactly as written after the equals sign (no trimming), so a value
// written by the program reads back unchanged. Every other line, comments and
// blank lines included, is kept as it was when a value is changed.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QString& text);

    // The value, or `fallback` when the section or key is missing.
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    bool contains(const QString& section, const QString& key) const;
    // Sets a value, creating the section or key where missing.
    void setValue(const QString& section, const QString& key, const QString& value);
    // All key names of a section, in file order (empty when it is missing).
    QStringList keys(const QString& section) const;

    QString toText() const;

private:
    struct Located {
        int sectionLine = -1; // line index of "[section]", -1 when missing
        int sectionEnd = -1;  // one past the section's last line
        int keyLine = -1;     // line index of the key, -1 when missing
    };
    Located locate(const QString& section, const QString& key) const;
    static bool sectionName(const QString& line, QString* name);
    static bool keyValue(const QString& line, QString* key, QString* value);

    QStringList m_lines;
};
