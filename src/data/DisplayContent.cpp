/*
 * Builds the emptied display the main window shows before or instead of a file: chart axis titles
 * in the chosen length unit, a fixed 0..100 amplitude axis, and named but empty series.
 * clearSeries hides and empties a range of series, and is also used by drawers such as the DGS
 * curve before they refill one.
 */
#include "data/DisplayContent.h"

#include "data/Dispatch.h"
#include "data/ParameterSet.h"

namespace {

// The chart's series titles as the main window was designed.
const char16_t* const SeriesTitles[ChartSeriesCount] = {
    u"A扫描曲线",
    u"参考曲线",
    u"A闸门",
    u"A闸门1",
    u"B闸门",
    u"B闸门1",
    u"IF门",
    u"IF门1",
    u"偏置曲线1",
    u"偏置曲线2",
    u"偏置曲线3",
    u"偏置曲线4",
    u"偏置曲线5",
    u"偏置曲线6",
    u"偏置曲线7",
    u"偏置曲线8",
    u"偏置曲线9",
    u"偏置曲线10",
    u"DGS",
    u"厚度值",
};

} // namespace

void setChartAxes(ChartData& chart, bool inchUnit, const MessageLookup& messages)
{
    // The title reads as the message followed by the unit in parentheses, for example "...(mm)".
    chart.bottomTitle
        = messages(Msg::SoundPathAxis) + QStringLiteral("(") + lengthUnitText(inchUnit) + QStringLiteral(")");
    chart.leftTitle = messages(Msg::AmplitudeAxis) + QStringLiteral("(%)");
    chart.leftMin = 0;
    chart.leftMax = 100;
}

void clearSeries(ChartData& chart, int first, int last)
{
    // Series numbers are 1-based and the range includes both ends; seriesNo subtracts one.
    for (int n = first; n <= last; ++n) {
        auto& s = chart.seriesNo(n);
        s.visible = false;
        s.points.clear();
    }
}

DisplayContent ClearDisplay(bool inchUnit, const MessageLookup& messages)
{
    DisplayContent d;
    setChartAxes(d.chart, inchUnit, messages);
    // A zero-width bottom axis until a file sets its range.
    d.chart.bottomMin = 0;
    d.chart.bottomMax = 0;
    // Numbered 1..20 so names read "Series1".."Series20", while titles are taken from the table at
    // n-1.
    for (int n = 1; n <= ChartSeriesCount; ++n) {
        auto& s = d.chart.seriesNo(n);
        s.name = QStringLiteral("Series") + QString::number(n);
        s.title = QString::fromUtf16(SeriesTitles[n - 1]);
    }
    // Fills all 81 rows with empty text, so every ParameterRow index exists.
    for (int row = 0; row < AllParameterRows; ++row)
        d.allParameters << QString();
    return d;
}
