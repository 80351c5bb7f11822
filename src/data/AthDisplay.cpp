/*
 * Fills the crawler-run page from a decoded ATH header. It starts from a display cleared in the
 * unit of the last decoded parameter set, takes file name, description and probe from `last`,
 * writes the counts as integers, and appends the length unit to both limits.
 */
#include "data/AthDisplay.h"

#include "data/Dispatch.h"
#include "data/NumberText.h"
#include "data/ParameterSet.h"

DisplayContent showAthHeader(const AthHeader& header, const FileHeader& last, const MessageLookup& messages)
{
    const bool inch = last.settings.inchUnit != 0;
    DisplayContent d = ClearDisplay(inch, messages);
    const QString unit = lengthUnitText(inch);
    d.file.fileName = last.fileName;
    d.file.description = last.description;
    d.file.probeName = last.settings.probeName;
    d.showsProbe = true;
    d.crawlerRun.total = QString::number(header.total);
    d.crawlerRun.groups = QString::number(header.groups);
    d.crawlerRun.lowLimit = plainNumber(header.lowLimit) + QLatin1Char(' ') + unit;
    d.crawlerRun.highLimit = plainNumber(header.highLimit) + QLatin1Char(' ') + unit;
    return d;
}
