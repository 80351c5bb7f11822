#include "data/AthDisplay.h"

#include "data/Dispatch.h"
#include "data/NumberText.h"
#include "data/ParameterSet.h"

DisplayContent showAthHeader(const AthHeader& header, const FileHeader& last, const MessageLookup& messages)
{
    const bool inch = last.settings.inchUnit != 0;
    DisplayContent d = ClearDisplay(inch, messages);
    const QString unit = LengthUnitText(inch);
    d.texts.insert(QStringLiteral("pnlFileName"), last.fileName);
    d.texts.insert(QStringLiteral("pnlExplain"), last.description);
    d.texts.insert(QStringLiteral("pProbeID"), last.settings.probeName);
    d.texts.insert(QStringLiteral("cxtATHValue1"), QString::number(header.total));
    d.texts.insert(QStringLiteral("cxtATHValue2"), QString::number(header.groups));
    d.texts.insert(QStringLiteral("cxtATHValue3"), PlainNumber(header.lowLimit) + QLatin1Char(' ') + unit);
    d.texts.insert(QStringLiteral("cxtATHValue4"), PlainNumber(header.highLimit) + QLatin1Char(' ') + unit);
    return d;
}
