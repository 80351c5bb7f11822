#pragma once
#include "data/DisplayContent.h"

#include <QImage>
#include <QSize>

// The waveform chart drawn without a window, for reports made in batch: the
// frame, a light grid, the axis titles and scales, and every visible series
// as a line, on white, as a spreadsheet report shows it.
QImage ChartPicture(const ChartData& chart, QSize size = QSize(520, 320));
