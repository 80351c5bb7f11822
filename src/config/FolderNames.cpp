#include "config/FolderNames.h"

namespace {

// Characters that cannot be part of one file name here or on the file
// systems of the memory sticks files are carried away on.
bool refusedInName(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c);
}

} // namespace

QString safeFileName(const QString& name)
{
    QString safe = name;
    for (QChar& c : safe)
        if (refusedInName(c))
            c = QLatin1Char('_');
    // The kind keeps its dot; dots leading the part before it would make a
    // hidden file, or "." and ".." of a name without a kind.
    const qsizetype kindDot = safe.lastIndexOf(QLatin1Char('.'));
    const qsizetype stemEnd = kindDot >= 0 ? kindDot : safe.size();
    for (qsizetype i = 0; i < stemEnd && safe[i] == QLatin1Char('.'); ++i)
        safe[i] = QLatin1Char('_');
    if (kindDot == 0)
        safe.prepend(QLatin1Char('_'));
    if (safe.isEmpty())
        safe = QStringLiteral("_");
    return safe;
}

QString FolderNames::claim(const QString& name)
{
    const qsizetype kindDot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = kindDot > 0 ? name.left(kindDot) : name;
    const QString kind = kindDot > 0 ? name.mid(kindDot) : QString();
    QString candidate = name;
    for (int n = 2; m_taken.contains(candidate.toLower()); ++n)
        candidate = QStringLiteral("%1 (%2)%3").arg(stem, QString::number(n), kind);
    m_taken.insert(candidate.toLower());
    return candidate;
}
