#pragma once
#include "data/Records.h"
#include "display/ScreenPen.h"
#include "display/ScreenScale.h"

#include <QRgb>

class LegColourTable;
class DacCurve;
class QPainter;
struct InstrumentModel;

// Draws the layers of the instrument's A-scan screen on any QPainter, in trace
// pixels (TraceWidth x TraceHeight, y downwards, a height h at y = H - h),
// from a parameter record in millimetres and m/s (screenParameters).
// Scale the painter to print the same picture at another size. The painter
// keeps references to the model, the parameters and the painter: use it for
// one picture and drop it.
class ScreenPainter {
public:
    ScreenPainter(QPainter& painter, const InstrumentModel& model, const InstrumentSettings& params);

    void paintBackground();
    void paintLegStripes(const LegColourTable& legs);
    void paintGrid();
    void paintGateBars();
    void paintDacCurves();
    void paintDgsCurves();
    void paintTrace(const TraceSampleList& samples, const LegColourTable& legs);

    // A palette entry by a colour index of the record; an index outside the
    // 16-entry palette takes the given entry instead.
    QRgb paletteColour(int index, int fallbackIndex) const;
    // The scale factor of the grid: 1 on the instrument's 240-line screen, 2 on the 480-line one.
    int gridFactor() const;
    const ScreenScale& scale() const { return m_scale; }

    // Palette entries that do not come from the record.
    static constexpr int GateAEntry = 4;
    static constexpr int GateBEntry = 2;
    static constexpr int InterfaceGateEntry = 3;
    static constexpr int SelectedCurveEntry = 5; // the selected DAC curve and every DGS curve
    // What a colour index outside the palette falls back to, by role.
    static constexpr int BackgroundFallback = 0;
    static constexpr int GridFallback = 7;
    static constexpr int TraceFallback = 6;

private:
    QRgb traceColour() const { return paletteColour(m_params.traceColour, TraceFallback); }
    void paintGateBar(double start, double width, int height, int paletteEntry);
    void paintDacCurve(DacCurve& curve, double factor, QRgb colour);
    void paintDgsCurve(double offsetDb, double reference, double x0, double attenuation, int mode);

    QPainter& m_painter;
    const InstrumentModel& m_model;
    const InstrumentSettings& m_params;
    ScreenScale m_scale;
    ScreenPen m_pen;
    int m_width;
    int m_height;
};
