#include "thickness/map/ResultLoader.h"

#include "data/Constants.h"
#include "database/AnalysisTables.h"
#include "database/FilterZoneStore.h"
#include "database/WorkpieceStore.h"

#include <algorithm>
#include <cmath>

// Overview: loadThicknessResult reads a run's values, lets its first group replace the part id and
// date, reads the workpiece record for the tank size, and only then classifies the map, because
// the zones are looked up by the final part id. classifyMap judges each point with isDefect,
// counts the defects, lays one boundary per zone and sets the colour scale's range. The full view
// comes last, because it needs the circumference and height.
FilterAxis filterAxisOf(const QString& setting)
{
    if (setting == QLatin1String("X"))
        return FilterAxis::X;
    if (setting == QLatin1String("Y"))
        return FilterAxis::Y;
    return FilterAxis::None;
}

bool isDefect(const MapPoint& point, const QList<FilterZone>& zones, FilterAxis axis)
{
    if (axis == FilterAxis::None)
        return false;
    const double along = axis == FilterAxis::X ? point.x : point.y;
    double end = 0;
    // Zone ends accumulate from 0: with widths 100 and 200, a value at 100 falls in the first zone
    // and one at 250 in the second.
    for (const FilterZone& z : zones) {
        end += z.width.value_or(0);
        if (along <= end) {
            // The first zone that reaches the value decides alone, so a zone without both limits
            // clears the value without trying later zones.
            if (!z.upperLimit || !z.lowerLimit)
                return false;
            return point.thickness >= *z.upperLimit || point.thickness <= *z.lowerLimit;
        }
    }
    return false;
}

void classifyMap(ThicknessMap& map, const QList<FilterZone>& zones, FilterAxis axis)
{
    map.defectCount = 0;
    for (MapPoint& p : map.points) {
        p.defect = isDefect(p, zones, axis);
        map.defectCount += p.defect ? 1 : 0;
    }
    // Without a filter axis, boundaries stay empty and zonesAlongX keeps true.
    map.zonesAlongX = axis != FilterAxis::Y;
    map.boundaries.clear();
    if (axis != FilterAxis::None) {
        double end = 0;
        for (const FilterZone& z : zones) {
            end += z.width.value_or(0);
            // A zone without a plate thickness still gets a boundary, titled like "A1(mm)".
            const QString plate = z.thickness ? QString::number(*z.thickness, 'g', 15) : QString();
            map.boundaries << ZoneBoundary{ end, z.name + QStringLiteral("(") + plate + QStringLiteral("mm)") };
        }
    }
    // The colour scale spans the zones' limits, or the values themselves.
    double low = 0;
    double high = 0;
    bool any = false;
    for (const FilterZone& z : zones)
        if (z.lowerLimit && z.upperLimit && std::isfinite(*z.lowerLimit) && std::isfinite(*z.upperLimit)) {
            low = any ? std::min(low, *z.lowerLimit) : *z.lowerLimit;
            high = any ? std::max(high, *z.upperLimit) : *z.upperLimit;
            any = true;
        }
    // Limits such as 10 to 10 give no range, so the finite thicknesses are used instead; with
    // none, the scale is 0 to 0.
    if (!any || !(high > low)) {
        any = false;
        for (const MapPoint& p : map.points) {
            if (!std::isfinite(p.thickness))
                continue;
            low = any ? std::min(low, p.thickness) : p.thickness;
            high = any ? std::max(high, p.thickness) : p.thickness;
            any = true;
        }
        if (!any)
            low = high = 0;
    }
    map.scaleLow = low;
    map.scaleHigh = high;
}

ThicknessResult loadThicknessResult(MeasurementDatabase& data, int fileId, FilterAxis axis)
{
    ThicknessResult r;
    r.fileId = fileId;
    AnalysisTables tables(data);
    const QList<AnalysisValueRow> values = tables.values(fileId);
    r.hasValues = !values.isEmpty();
    if (!r.hasValues)
        return r;
    r.map.points.reserve(values.size());
    for (const AnalysisValueRow& v : values)
        r.map.points << MapPoint{ v.x, v.y, v.thickness, false };
    r.map.extent = extentOf(r.map.points);
    r.distinctX = DistinctX(r.map);
    r.partId = values.first().partId;
    r.date = values.first().date.toString(QStringLiteral("yyyy-MM-dd"));

    const QList<AnalysisGroupRow> groups = tables.groups(fileId);
    r.hasGroups = !groups.isEmpty();
    // A group's identity wins over the first value row's.
    if (r.hasGroups) {
        r.partId = groups.first().partId;
        r.date = groups.first().date.toString(QStringLiteral("yyyy-MM-dd"));
        r.conclusion = groups.first().note;
    }
    if (const std::optional<WorkpieceRecord> part = WorkpieceStore(data).find(r.partId)) {
        r.workpiece = part;
        bool diameterOk = false;
        bool heightOk = false;
        const double diameter = (*part)[WorkpieceField::Diameter].trimmed().toDouble(&diameterOk);
        const double height = (*part)[WorkpieceField::Height].trimmed().toDouble(&heightOk);
        if (diameterOk && heightOk && std::isfinite(diameter) && std::isfinite(height)) {
            // The circumference to four decimals, as the tank reports give it.
            r.circumference = std::round(diameter * PiTwoDecimals * 10000) / 10000;
            r.height = height;
        }
    }
    classifyMap(r.map, FilterZoneStore(data).zones(r.partId), axis);
    // With no usable record, circumference and height stay 0, so the view still reaches back to 0
    // on both axes.
    r.map.fullView = fullViewOf(r.map.extent, r.circumference, r.height, true);
    return r;
}
