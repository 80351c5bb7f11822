#pragma once
#include "thickness/map/ThicknessMap.h"

#include <QList>
#include <QRectF>

// The part of the wall the trajectory chart shows, and the ways the user
// moves it: back to the whole picture, a zoom rectangle with its undo,
// panning that stops at the edges, centring on a point of the overview, the
// two scroll bars, and the edge buttons that widen or narrow the whole
// picture itself. Window-free, so the rules can be tested without a mouse.
class MapViewport {
public:
    enum class Edge { Left, Right, Top, Bottom };

    // A scroll bar: shown only while the view is narrower than the whole
    // picture along its axis; positions 0..maximum.
    struct ScrollBar {
        bool visible = false;
        int maximum = 0;
        int position = 0;
    };

    void setFullView(const MapRect& full); // also shows it
    const MapRect& fullView() const { return m_full; }
    const MapRect& view() const { return m_view; }

    void zoomAll();
    // Zooms to the rectangle (corners in any order); a rectangle without
    // width or height changes nothing. The previous view can be restored.
    void zoomTo(const MapRect& rect);
    void undoZoom();
    bool canUndoZoom() const { return !m_undo.isEmpty(); }

    // Moves the view by (dx, dy) mm. An axis does not move when the step
    // would carry the view past the whole picture (horizontally past
    // Xmin .. Xmax - 1); false when neither moved.
    bool pan(double dx, double dy);
    // Centres the view on (x, y), keeping its size, as far as the view
    // stays inside the whole picture.
    void centreOn(double x, double y);

    ScrollBar horizontalScroll() const;
    ScrollBar verticalScroll() const;
    // A scroll bar moved to `position`: the view of the same width at that
    // place, the last one ending at the whole picture's edge.
    void scrollHorizontal(int position);
    void scrollVertical(int position);

    // "+" (`widen` false moves the edge inwards for left/bottom) and "-" on
    // one edge of the whole picture by `step` mm; an edge never passes the
    // opposite one. Shows the new whole picture. False when refused.
    bool moveEdge(Edge edge, bool plus, double step);

    // Where the view lies on the overview chart whose plot area `plot`
    // shows the wall from `shown` (the overview keeps the whole picture it
    // was loaded with when the edge buttons change the main chart's).
    QRectF viewOnOverview(const QRectF& plot, const MapRect& shown) const;

private:
    MapRect m_full;
    MapRect m_view;
    QList<MapRect> m_undo;
};

// The measured distance between two points as the axes show them: each
// coordinate rounded to the decimals of its axis's labels first, so that two
// points read off the axes as 10.0 and 40.0 are 30 apart, and on axes
// labelled in whole millimetres the distance is whole millimetres.
struct MeasuredDistance {
    double dx = 0;
    double dy = 0;
};
MeasuredDistance measureDistance(double x1, double y1, double x2, double y2, int xDecimals = 1, int yDecimals = 1);
