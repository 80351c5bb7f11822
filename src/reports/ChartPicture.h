#pragma once
#include "data/DisplayContent.h"

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

// The waveform chart drawn without a window, for reports made in batch: the
// frame, a light grid, the axis titles and scales, and every visible series
// as a line, on white, as a spreadsheet report shows it.
QImage chartPicture(const ChartData& chart, QSize size = QSize(520, 320));

// The parts of the line through `points` that lie inside `box`, each a line
// of its own: a segment that leaves the box ends a part, one that comes back
// starts the next. Points that are not finite numbers break the line.
QList<QPolygonF> clipPolyline(const QList<QPointF>& points, const QRectF& box);
