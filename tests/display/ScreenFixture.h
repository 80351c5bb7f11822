#pragma once
// Small fixtures for the screen tests: a model of either geometry and a
// parameter record that draws nothing but the background, so each test
// switches on only what it looks at.
#include "config/ModelRegistry.h"
#include "data/Records.h"

#include <QImage>

enum class Geometry { Small, Large };

// QMX80: 220 x 200 trace on a 240-line screen; KX: 440 x 400 on a 480-line screen.
inline InstrumentModel ModelOf(Geometry geometry)
{
    InstrumentModel model;
    selectModel(model, geometry == Geometry::Small ? QStringLiteral("QMX80") : QStringLiteral("KX"));
    return model;
}

// Colour indexes of the fixture: black background, white grid, yellow trace.
inline constexpr int BackgroundIndex = 0;
inline constexpr int GridIndex = 7;
inline constexpr int TraceIndex = 6;
inline constexpr int NoGrid = 9;

inline InstrumentSettings quietParams()
{
    InstrumentSettings p;
    p.range = 100; // mm: 0.5 mm per column on the small screen, 0.25 on the large
    p.velocity = 5920;
    p.backgroundColour = BackgroundIndex;
    p.gridColour = GridIndex;
    p.traceColour = TraceIndex;
    p.gridMode = NoGrid;
    p.gateALogic = GateLogic::Off;
    p.gateBLogic = GateLogic::Off;
    p.interfaceGateLogic = GateLogic::Off;
    return p;
}

inline QRgb Palette(int index)
{
    return defaultScreenPalette()[index] & 0xFFFFFF;
}

inline QRgb pixelAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Rows of one column that hold a colour, top to bottom.
inline QList<int> RowsOf(const QImage& image, int x, QRgb colour)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (pixelAt(image, x, y) == (colour & 0xFFFFFF))
            rows.append(y);
    }
    return rows;
}

// Columns of one row that hold a colour, left to right.
inline QList<int> columnsOf(const QImage& image, int y, QRgb colour)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (pixelAt(image, x, y) == (colour & 0xFFFFFF))
            columns.append(x);
    }
    return columns;
}

inline int countOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += columnsOf(image, y, colour).size();
    return count;
}
