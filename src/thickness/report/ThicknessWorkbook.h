#pragma once
#include "reports/SpreadsheetFile.h"
#include "thickness/map/MapPainter.h"
#include "thickness/map/ThicknessResult.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>

// The inspection report of an analysed crawler run as a workbook: the
// template ZDHDV.xlsx beside the program filled with the workpiece record,
// its history, the conclusion, every value with its position six to a grid
// row (defects in red bold), and a picture of the trajectory chart.

// What the result window shows of the run, as the report takes it.
struct ThicknessWorkbookSource {
    // The window's labels by name (LDate, LPartID, LPartName, LFUnit, ...)
    // with their texts as shown: sizes with "mm".
    QHash<QString, QString> labels;
    QString history;    // the memo MLSQingkuang
    QString conclusion; // the memo MExplain
    QVector<MapPoint> points;
    bool defectsOnly = false; // the grid's mode: all values or only the defects
    QImage chart;
};

// The source as the result window of `result` shows it.
ThicknessWorkbookSource workbookSourceOf(
    const ThicknessResult& result, const QString& conclusion, bool defectsOnly, const QImage& chart);

// The trajectory chart at the size it has in a result window of 730 x 665
// pixels, whatever size the window has now, so every report gets the same
// picture size.
inline constexpr QSize WorkbookChartSize(508, 535);
QImage workbookChartPicture(
    const ThicknessMap& map, const MapTexts& texts, const MapStyle& style, const MapRect& view, const QFont& font);

// The cells: `heading` in A1 ("超声探伤检测报告" in the user's language), the
// record from row 2, the values from row 38, two sheet rows per grid row;
// `title` the workbook's title ("自动厚度探测报告"); the chart's picture
// under the form. writeSpreadsheet writes it into the template ZDHDV.xlsx.
SpreadsheetContent thicknessWorkbookContent(
    const ThicknessWorkbookSource& source, const QString& heading, const QString& title);
