#include "thickness/map/ThicknessMap.h"

#include <QSet>

#include <algorithm>

int ThicknessMap::minimumIndex() const
{
    if (points.isEmpty())
        return -1;
    const auto it = std::min_element(
        points.cbegin(), points.cend(), [](const MapPoint& a, const MapPoint& b) { return a.thickness < b.thickness; });
    return static_cast<int>(it - points.cbegin());
}

MapRect ExtentOf(const QVector<MapPoint>& points)
{
    if (points.isEmpty())
        return {};
    MapRect r{ points[0].x, points[0].x, points[0].y, points[0].y };
    for (const MapPoint& p : points) {
        r.xMin = std::min(r.xMin, p.x);
        r.xMax = std::max(r.xMax, p.x);
        r.yMin = std::min(r.yMin, p.y);
        r.yMax = std::max(r.yMax, p.y);
    }
    return r;
}

MapRect FullViewOf(const MapRect& extent, double circumference, double height, bool withTank)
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

QList<PassPoint> PassAt(const ThicknessMap& map, double x)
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
        const QString t = ValueText(p.x);
        if (!seen.contains(t)) {
            seen.insert(t);
            list << t;
        }
    }
    return list;
}

QString ValueText(double value)
{
    return QString::number(value, 'g', 15);
}

QString WithMillimetres(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? ValueText(v) + QStringLiteral("mm") : text;
}
