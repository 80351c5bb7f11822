#pragma once
#include "database/WorkpieceRecord.h"
#include "thickness/map/ThicknessMap.h"

#include <QString>
#include <QStringList>

#include <optional>

// Everything the result window of a crawler run shows: the classified map,
// the run's identity, its conclusion, the workpiece record and the tank size.
struct ThicknessResult {
    ThicknessMap map;
    QString partId;
    QString date;
    int fileId = 0;
    QString conclusion;
    // The workpiece record the run belongs to; none when it has no record.
    std::optional<WorkpieceRecord> workpiece;
    // The tank's unrolled wall: circumference (diameter times 3.14) and
    // height, 0 when the record is missing or not a number.
    double circumference = 0;
    double height = 0;
    QStringList distinctX; // the X positions, each once, in order of first appearance
    bool hasValues = false;
    bool hasGroups = false;
};

// The values lying on one X position (a single pass of the crawler), in
// value order, for the single-pass window.
struct PassPoint {
    double y = 0;
    double thickness = 0;
    bool defect = false;
};
QList<PassPoint> passAt(const ThicknessMap& map, double x);
// The X positions as text, each once, in order of first appearance.
QStringList DistinctX(const ThicknessMap& map);

// A thickness or a position as the result window and the report show it.
QString valueText(double value);
// A size of the workpiece record as shown: "123" as "123mm", any other text
// as it is stored.
QString withMillimetres(const QString& text);
// Field `field` (WorkpieceField) of the run's workpiece record as stored,
// empty without a record.
inline QString workpieceText(const ThicknessResult& result, int field)
{
    return result.workpiece ? (*result.workpiece)[field] : QString();
}
