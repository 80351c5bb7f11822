#pragma once
#include "thickness/map/MapPainter.h"
#include "thickness/map/MapViewport.h"

#include <QWidget>

#include <optional>

// The trajectory chart of the result window: every value of a crawler run at
// its place on the wall. Three modes: the whole picture (no zoom), zoom
// window (drag a rectangle with the left button to zoom, towards the upper
// left to undo; drag with the right button to pan) and measure (two clicks
// give the distance, crosshairs mark the points).
class ThicknessChartView : public QWidget {
    Q_OBJECT
public:
    enum class Mode { ZoomAll, ZoomWindow, Measure };

    ThicknessChartView(const ThicknessMap& map, MapViewport& viewport, QWidget* parent = nullptr);

    void setTexts(const MapTexts& texts);
    MapStyle& style() { return m_style; }
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // Forgets the measured points and the moving crosshair.
    void resetMeasuring();
    QRectF plotRect() const;
    QPointF valueAt(const QPointF& pixel) const;
    // The picture of the chart as it is now, at its size.
    QImage picture() const;

Q_SIGNALS:
    void viewChanged();
    // The pointer over the plot at (x, y) mm; outside the plot: none.
    void pointerMoved(std::optional<QPointF> value);
    void distanceMeasured(double dx, double dy);
    void measuringStarted();
    // A right click on the plot at position `x` (mm), for the list of
    // single passes.
    void passListRequested(const QPoint& globalPos, double x);
    void passListDismissed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

private:
    const ThicknessMap& m_map;
    MapViewport& m_viewport;
    MapTexts m_texts;
    MapStyle m_style;
    Mode m_mode = Mode::ZoomAll;
    // Zoom window: the band while the left button is held, the last pan point.
    std::optional<QPointF> m_bandStart;
    QPointF m_bandEnd;
    std::optional<QPointF> m_panFrom;
    // Measure: the first point while waiting for the second, both after.
    QList<QPointF> m_measured; // in values
    std::optional<QPointF> m_crosshair;
};

// The overview beside the trajectory chart: the whole run, small, with a
// yellow rectangle where the main chart's view lies. In zoom-window mode a
// double click centres the view, a right drag moves it, a left drag zooms to
// the band.
class OverviewChartView : public QWidget {
    Q_OBJECT
public:
    OverviewChartView(const ThicknessMap& map, MapViewport& viewport, QWidget* parent = nullptr);

    void setInteractive(bool on) { m_interactive = on; }
    // Only the defects, as the main chart in its defects mode.
    void setDefectsOnly(bool on);
    // The part of the wall the overview shows (fixed at loading).
    void setShown(const MapRect& shown);
    QRectF plotRect() const;

Q_SIGNALS:
    void viewChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

private:
    QPointF valueAt(const QPointF& pixel) const;
    const ThicknessMap& m_map;
    MapViewport& m_viewport;
    MapRect m_shown;
    bool m_interactive = false;
    bool m_defectsOnly = false;
    std::optional<QPointF> m_bandStart; // pixels
    QPointF m_bandEnd;
    bool m_dragging = false;
};
