#pragma once
#include "thickness/map/ThicknessResult.h"

#include <QList>
#include <optional>

class MeasurementDatabase;
struct FilterZone;

// Which zone a value falls in and whether it is a defect. The zones lie side
// by side from 0 along the filter direction in their order; a value exactly
// on a boundary belongs to the lower zone. A value at or above the zone's
// upper limit, or at or below its lower limit, is a defect; a value beyond
// the last zone, or with no direction, never is. A zone whose width or a
// limit is missing judges nothing (the values in it are not defects) but
// still takes its place when it has a width.
enum class FilterAxis { X, Y, None };
FilterAxis filterAxisOf(const QString& setting); // "X", "Y", anything else: None
bool isDefect(const MapPoint& point, const QList<FilterZone>& zones, FilterAxis axis);
// Classifies every point, counts the defects, lays the zone boundaries and
// the colour scale.
void classifyMap(ThicknessMap& map, const QList<FilterZone>& zones, FilterAxis axis);

// Reads the analysed run `fileId` from the measurement database: its values,
// its first group (identity and conclusion), the workpiece record and its
// filter zones, and classifies the values. A missing workpiece record or a
// diameter or height that is not a number leaves the tank out.
ThicknessResult loadThicknessResult(MeasurementDatabase& data, int fileId, FilterAxis axis);
