#pragma once
#include <QList>
#include <QString>
#include <QVector>

// What the thickness map of a crawler run shows, in millimetres on the
// vessel wall: every value at its position, the boundaries of the filter
// zones the values were judged against, and the view limits the chart
// returns to when the user asks for the whole picture.

struct MapPoint {
    double x = 0;
    double y = 0;
    double thickness = 0;
    bool defect = false; // outside the limits of its filter zone
};

// A rectangle of the wall in chart values (mm).
struct MapRect {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;

    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    double centreX() const { return (xMin + xMax) / 2; }
    double centreY() const { return (yMin + yMax) / 2; }
    bool operator==(const MapRect&) const = default;
};

// The far edge of one filter zone: a line across the wall at `position`
// along the filter direction, named after the zone in the legend.
struct ZoneBoundary {
    double position = 0;
    QString title; // zone code and plate thickness, "A1(12mm)"
};

struct ThicknessMap {
    QVector<MapPoint> points; // in value order
    QList<ZoneBoundary> boundaries;
    bool zonesAlongX = true; // the filter direction: boundaries are vertical lines
    // The thickness range of the colour scale: the lowest lower limit and the
    // highest upper limit of the zones, or the values' own range without zones.
    double scaleLow = 0;
    double scaleHigh = 0;
    MapRect extent;   // smallest and largest X and Y of the points
    MapRect fullView; // the limits "whole picture" returns to
    int defectCount = 0;

    // The lowest value and where it lies; -1 without a finite value.
    int minimumIndex() const;
};

// The full view: the points' extent and 5 mm around it, stretched to take in
// the whole tank (circumference by height, from 0) when one is given.
MapRect fullViewOf(const MapRect& extent, double circumference, double height, bool withTank);
// Extent of the points at finite positions (all zero without any).
MapRect extentOf(const QVector<MapPoint>& points);
