#include "thickness/map/ThicknessMap.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

int ThicknessMap::minimumIndex() const
{
    int lowest = -1;
    for (int i = 0; i < points.size(); ++i)
        if (std::isfinite(points[i].thickness) && (lowest < 0 || points[i].thickness < points[lowest].thickness))
            lowest = i;
    return lowest;
}

// A value row edited by hand or written by another program may hold
// infinity or "nan"; such a value has no place on the wall and stays out of
// the extent, so the chart still shows the others.
MapRect extentOf(const QVector<MapPoint>& points)
{
    std::optional<MapRect> r;
    for (const MapPoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        if (!r) {
            r = MapRect{ p.x, p.x, p.y, p.y };
            continue;
        }
        r->xMin = std::min(r->xMin, p.x);
        r->xMax = std::max(r->xMax, p.x);
        r->yMin = std::min(r->yMin, p.y);
        r->yMax = std::max(r->yMax, p.y);
    }
    return r.value_or(MapRect{});
}

MapRect fullViewOf(const MapRect& extent, double circumference, double height, bool withTank)
{
    constexpr double Margin = 5;
    if (!withTank)
        return { extent.xMin - Margin, extent.xMax + Margin, extent.yMin - Margin, extent.yMax + Margin };
    // The tank's unrolled wall runs from 0 to its circumference and height;
    // the view takes in both the wall and every point, 5 mm around.
    MapRect r;
    r.yMax = (extent.yMax > height ? extent.yMax : height) + Margin;
    r.yMin = extent.yMin < 0 ? extent.yMin - Margin : -Margin;
    r.xMax = (extent.xMax > circumference ? extent.xMax : circumference) + Margin;
    r.xMin = extent.xMin < 0 ? extent.xMin - Margin : -Margin;
    return r;
}

#include "thickness/map/ThicknessResult.h"

QList<PassPoint> passAt(const ThicknessMap& map, double x)
{
    QList<PassPoint> pass;
    for (const MapPoint& p : map.points)
        if (p.x == x)
            pass << PassPoint{ p.y, p.thickness, p.defect };
    return pass;
}

QStringList DistinctX(const ThicknessMap& map)
{
    QStringList list;
    QSet<QString> seen;
    for (const MapPoint& p : map.points) {
        const QString t = valueText(p.x);
        if (!seen.contains(t)) {
            seen.insert(t);
            list << t;
        }
    }
    return list;
}

QString valueText(double value)
{
    return QString::number(value, 'g', 15);
}

QString withMillimetres(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? valueText(v) + QStringLiteral("mm") : text;
}
