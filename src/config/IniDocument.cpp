/*
 * Holds an INI text as its list of lines and edits that list in place. Every lookup walks the
 * lines through locate, which finds a section header and the first matching key within that
 * section. setValue rewrites or inserts exactly one line, so toText gives back every other line
 * unchanged, only with CRLF endings. sectionName and keyValue are the two line parsers that all
 * the other methods share.
 */
#include "config/IniDocument.h"

IniDocument::IniDocument(const QString& text)
{
    // Splitting on LF and chopping a trailing CR accepts both CRLF and LF files.
    m_lines = text.split(QLatin1Char('\n'));
    for (QString& l : m_lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Text that ends in a newline leaves an empty last piece; dropping it stops toText, which ends
    // every line with CRLF, from adding a blank line on each load and save.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

bool IniDocument::sectionName(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    // Anything after the first ']' is ignored, so "[Main] ; note" names the section Main.
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool IniDocument::keyValue(const QString& line, QString* key, QString* value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    const QString k = line.left(eq).trimmed();
    // A line whose part before '=' is empty or starts with ';' is not a key, even though it holds
    // an equals sign.
    if (k.isEmpty() || k.startsWith(QLatin1Char(';')))
        return false;
    *key = k;
    *value = line.mid(eq + 1);
    return true;
}

IniDocument::Located IniDocument::locate(const QString& section, const QString& key) const
{
    Located loc;
    QString name;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (sectionName(m_lines[i], &name)) {
            // The next header after the matched section ends the search, so a later section with
            // the same name is never looked at.
            if (loc.sectionLine >= 0) {
                loc.sectionEnd = i;
                return loc;
            }
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                loc.sectionLine = i;
            continue;
        }
        // Only the first matching key in the section is recorded; later duplicates are left as
        // they are.
        if (loc.sectionLine >= 0 && loc.keyLine < 0) {
            QString k, v;
            if (keyValue(m_lines[i], &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
                loc.keyLine = i;
        }
    }
    if (loc.sectionLine >= 0)
        loc.sectionEnd = static_cast<int>(m_lines.size());
    return loc;
}

QString IniDocument::value(const QString& section, const QString& key, const QString& fallback) const
{
    const Located loc = locate(section, key);
    if (loc.keyLine < 0)
        return fallback;
    QString k, v;
    keyValue(m_lines[loc.keyLine], &k, &v);
    return v;
}

bool IniDocument::contains(const QString& section, const QString& key) const
{
    return locate(section, key).keyLine >= 0;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const Located loc = locate(section, key);
    if (loc.keyLine >= 0) {
        QString k, v;
        keyValue(m_lines[loc.keyLine], &k, &v);
        // The key keeps the spelling it has in the file and only the value changes: "Lang = x" set
        // through key "lang" to "y" becomes "Lang=y".
        m_lines[loc.keyLine] = k + QLatin1Char('=') + value;
        return;
    }
    const QString line = key + QLatin1Char('=') + value;
    if (loc.sectionLine >= 0) {
        // After the section's last non-blank line, so blank separators stay between sections.
        int at = loc.sectionEnd;
        // Steps back over trailing blank lines but never onto the header. With the lines [A], x=1,
        // blank, [B], sectionEnd is 3 and the new key goes in at 2, before the blank line.
        while (at - 1 > loc.sectionLine && m_lines[at - 1].trimmed().isEmpty())
            --at;
        m_lines.insert(at, line);
        return;
    }
    // A missing section is appended at the end, with one blank line before it when the text so far
    // ends in a non-blank line.
    if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
        m_lines.append(QString());
    m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    m_lines.append(line);
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList out;
    // An empty key matches no line, because keyValue refuses empty keys, so this call only finds
    // the section's extent.
    const Located loc = locate(section, QString());
    if (loc.sectionLine < 0)
        return out;
    for (int i = loc.sectionLine + 1; i < loc.sectionEnd; ++i) {
        QString k, v;
        if (keyValue(m_lines[i], &k, &v))
            out << k;
    }
    return out;
}

QString IniDocument::toText() const
{
    QString out;
    for (const QString& l : m_lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}
