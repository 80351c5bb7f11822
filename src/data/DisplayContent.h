#pragma once
#include "config/Messages.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <concepts>
#include <functional>

// Message n of the language's message table; the main window passes
// MessageTable, tests pass their own texts. Asked by name (Msg) or, for a
// run of messages read by position, by number.
class MessageLookup {
public:
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, MessageLookup>) MessageLookup(F lookup)
        : m_lookup(std::move(lookup))
    {
    }
    QString operator()(Msg m) const { return m_lookup(MessageNumber(m)); }
    QString operator()(int n) const { return m_lookup(n); }

private:
    std::function<QString(int)> m_lookup;
};

// One series of the waveform chart `chartResult`.
struct ChartSeriesData {
    QString name;  // "Series1" ...
    QString title; // as designed; a translated window may keep its own
    bool visible = false;
    QList<QPointF> points;
};

inline constexpr int ChartSeriesCount = 20; // Series1..Series19 lines, Series20 thickness bars

// The waveform chart: axes and series, in the display length unit.
struct ChartData {
    QString bottomTitle; // Msg::SoundPathAxis, "(", unit, ")"
    QString leftTitle;   // Msg::AmplitudeAxis, "(%)"
    double bottomMin = 0;
    double bottomMax = 0;
    double leftMin = 0;
    double leftMax = 100;
    std::array<ChartSeriesData, ChartSeriesCount> series; // series[0] is Series1

    ChartSeriesData& seriesNo(int n) { return series[static_cast<size_t>(n - 1)]; }
    const ChartSeriesData& seriesNo(int n) const { return series[static_cast<size_t>(n - 1)]; }
};

inline constexpr int AllParameterRows = 81;

// What the main window's data pages show for the current file, computed
// without any widget: the window copies it onto its controls.
struct DisplayContent {
    // Control name -> text: cxText1..16, cxLTitle1..26, panResult1..28,
    // cxMemo1..3, cxtATHValue1..4, pnlFileName, pnlTime, pnlExplain, pProbeID,
    // labThicknessSummary.
    // Every control that the display empties is present (with "" when empty).
    QHash<QString, QString> texts;
    // Column 1 of the grid srgAllPara, rows 0..80.
    QStringList allParameters;
    // Hidden grid srgResult (2 columns): row 0 the headings, rows 1..2 x TracePoints.
    // Empty when the file did not fill it (the grid keeps its cells).
    QList<QStringList> resultGrid;
    // Hidden grid srgDAC (4 columns): row 0 the headings, rows 1..2 x TracePoints.
    // Empty when no DAC curve was drawn (the grid keeps its cells).
    QList<QStringList> dacGrid;
    // Captions of cxlParaName10..12 (the rejection, sizing and assessment
    // labels of the parameter page); "" means the designed caption.
    std::array<QString, 3> dacLabels;
    ChartData chart;
};
