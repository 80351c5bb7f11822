#pragma once
#include "config/Messages.h"
#include "data/Records.h"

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
    QString operator()(Msg m) const { return m_lookup(messageNumber(m)); }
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

// The four panels under the parameter page: what file is shown.
struct FilePanels {
    QString fileName;    // as the instrument stores it
    QString date;        // the date the instrument wrote ("2026-3-9"); a crawler run: when it was stored
    QString description; // the description given at download
    QString probeName;   // the probe model of the parameter set

    bool operator==(const FilePanels&) const = default;
};

// The parameter page: the sixteen settings an inspector reads first, each
// with its unit. The three DAC lines are empty when no DAC or TCG is set.
struct ParameterPage {
    QString range;
    QString velocity;
    QString thickness;
    QString probeType;
    QString probeFrequency;
    QString probeAngle;
    QString probeSize;
    QString probeFront; // the probe index: from the beam exit to the probe's front
    QString transferCorrection;
    QString rejectionLine;  // the DAC offset lines by what they decide
    QString sizingLine;
    QString assessmentLine;
    QString txRxMode;
    QString rectification;
    QString probeDelay;
    QString displayDelay;

    bool operator==(const ParameterPage&) const = default;
};

// The gate results as the four result pages show them: "*" for a result
// the instrument marked invalid, else the value with its unit. The members
// are named as the gate results they show (GateResults).
struct ResultPanelTexts {
    QString soundPathA;
    QString depthA;
    QString projectionA;
    QString heightA;
    QString soundPathB;
    QString depthB;
    QString projectionB;
    QString heightB;
    QString soundPathDifference;
    QString depthDifference;
    QString projectionDifference;
    QString reducedProjectionA;
    QString legA;
    QString legB;
    QString legDifference;
    QString reducedProjectionB;
    QString dBToThresholdA;
    QString dBToReferenceA;
    QString dBToDac;
    QString dBToThresholdB;
    QString dBToReferenceB;
    QString heightToCurveA;
    QString dBToCurveA;
    QString reflectorSizeA;
    QString heightToCurveB;
    QString dBToCurveB;
    QString reflectorSizeB;

    bool operator==(const ResultPanelTexts&) const = default;
};

// The pages of a thickness file beside its parameters.
inline constexpr int NumberingLines = 8;
inline constexpr int NoteLines = 7;
struct ThicknessPages {
    std::array<QString, NumberingLines> numbering; // how the points are numbered, a line per setting
    std::array<QString, NoteLines> notes;          // "A:pitted", ... notes A..G
    QString readingList; // a line per reading with its notes, under a head line
    QString summary;     // count, mean, thinnest and thickest reading

    bool operator==(const ThicknessPages&) const = default;
};

// The page of a crawler run: its header values, limits with the length unit.
struct CrawlerRunPage {
    QString total;
    QString groups;
    QString lowLimit;
    QString highLimit;

    bool operator==(const CrawlerRunPage&) const = default;
};

// The trace as numbers: each column's sound path (the chart's, in the
// display unit) with the samples the file holds for it (the first
// half-wave's, then the second's). Empty for a file without a trace.
struct TraceTable {
    QList<double> paths;    // one per trace column
    TraceSampleList samples; // as decoded: 2 x columns
    bool isEmpty() const { return paths.isEmpty(); }

    bool operator==(const TraceTable&) const = default;
};

// The three DAC lines (rejection, sizing, assessment) at each trace
// column's path, in percent of the screen height as the chart draws them.
// A line the file does not draw has no values. Empty when no DAC curve
// was drawn.
inline constexpr int DacLineCount = 3;
struct DacTable {
    QList<double> paths;
    std::array<QList<double>, DacLineCount> lines; // rejection, sizing, assessment
    bool isEmpty() const { return paths.isEmpty(); }

    bool operator==(const DacTable&) const = default;
};

// What the main window's data pages, result panels and chart show of the
// current file, computed without any widget, each field named by its role.
// The window maps the roles to its controls in one place, the tool to its
// JSON keys in one place, and the reports are built from it.
struct DisplayContent {
    FilePanels file;
    // The probe panel shows file.probeName: set for every decoded file. An
    // emptied display leaves the probe of the set shown before.
    bool showsProbe = false;
    ParameterPage parameters;
    // The three DAC lines' names when the file names them (the models that
    // offer several curve shapes); "" means the designed caption.
    std::array<QString, DacLineCount> dacLineNames;
    // The file header page: lines 1..11 as "1 :text", empty beyond the model's lines.
    std::array<QString, HeaderTextSlots> headerLines;
    // The conclusion of a waveform file; the window shows it in the
    // inspection result memo of the conclusion page.
    QString conclusion;
    ResultPanelTexts results;
    ThicknessPages thickness;
    CrawlerRunPage crawlerRun;
    // The values of the full parameter list, rows 0..80 (ParameterRow).
    QStringList allParameters;
    TraceTable trace;
    DacTable dac;
    ChartData chart;
};
