#pragma once
#include "thickness/map/ThicknessMap.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The words on the chart, looked up in the user's language by the caller.
struct MapTexts {
    QString title;        // "爬行机构运行轨迹示意图"
    QString bottomAxis;   // "X(mm)"
    QString leftAxis;     // "Y(mm)"
    QString samples;      // legend: values within their limits
    QString defects;      // legend: values outside their limits
    QString scaleCaption; // colour bar: "厚度(mm)"
    QString minimum;      // "最小值"
};

class LanguageFile;
// The chart's words from the result window's section of a language file
// (the designed Chinese words where a key is missing).
MapTexts translatedMapTexts(const LanguageFile& lf);

struct MapStyle {
    bool colourMap = false;   // points coloured by thickness, with a colour bar
    bool defectsOnly = false; // only the values outside their limits
    bool showValues = false;  // each point's thickness beside it
    bool showGrid = true;
    bool showLegend = true;
    bool overview = false; // the small chart: no title, labels, legend or bar
};

// Paints the thickness map of a crawler run: the trajectory chart of the
// result window, its overview, and the pictures the tool and the report
// write. Tens of thousands of points, so it draws them itself instead of
// through a chart library.
class MapPainter {
public:
    MapPainter(const ThicknessMap& map, const MapTexts& texts, const MapStyle& style);

    // Where the plot lies in `area`, and how values map onto it.
    QRectF plotArea(const QRectF& area) const;
    QPointF toPixel(const QRectF& plot, const MapRect& view, double x, double y) const;
    QPointF toValue(const QRectF& plot, const MapRect& view, const QPointF& pixel) const;

    void paint(QPainter& p, const QRectF& area, const MapRect& view) const;

    // The distance between two labels of each axis when `plot` shows `view`.
    struct AxisSteps {
        double x = 1;
        double y = 1;
    };
    AxisSteps axisSteps(const QRectF& plot, const MapRect& view) const;

    // The colour of a thickness on the colour scale: thin is red, thick
    // blue; grey for infinity or "nan".
    QColor colourOf(double thickness) const;

private:
    void paintAxes(QPainter& p, const QRectF& plot, const MapRect& view) const;
    void paintBoundaries(QPainter& p, const QRectF& plot, const MapRect& view) const;
    void paintPoints(QPainter& p, const QRectF& plot, const MapRect& view) const;
    void paintLegend(QPainter& p, const QRectF& plot) const;
    void paintColourBar(QPainter& p, const QRectF& area, const QRectF& plot, const MapRect& view) const;

    const ThicknessMap& m_map;
    MapTexts m_texts;
    MapStyle m_style;
};

// Label steps for an axis from `low` to `high`: 1, 2 or 5 times a power of ten.
double niceStep(double low, double high, int wantedTicks);
// The decimals of an axis's labels `step` apart: none for whole steps, at most 3.
int labelDecimals(double step);
