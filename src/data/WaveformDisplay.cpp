/*
 * Builds the waveform and parameter-set displays from decoded records. showWaveformParameters
 * fills everything that depends only on the settings, and showWaveformFrame then adds one trace
 * and its results, so a caller can show several frames over one parameter display. Every chart x
 * coordinate comes from waveformChartScale, so the trace, its table columns, the curves and the
 * bottom axis share one sound-path scale. Series are used by number: 1 for the trace, 3 and 4 for
 * gate A, 5 and 6 for gate B.
 */
#include "data/WaveformDisplay.h"

#include "config/Language.h"

#include "config/ModelRegistry.h"
#include "data/DacCurve.h"
#include "data/DgsCurve.h"
#include "data/Dispatch.h"
#include "data/NumberText.h"
#include "data/ParameterTexts.h"
#include "data/ResultTexts.h"

namespace {

void setBottomAxis(ChartData& chart, const ChartScale& scale)
{
    // Non-finite ends become 0 and the two ends are ordered, so a scale running from 100 down to 0
    // still gives an axis from 0 to 100.
    const double a = finiteOr(scale.start, 0);
    const double b = finiteOr(scale.end, 0);
    chart.bottomMin = std::min(a, b);
    chart.bottomMax = std::max(a, b);
}

struct Gate {
    double start;
    double width;
    double height;
};

// A gate mark: a line at the gate's height over its width; in radio-frequency
// display the screen's zero line is at 50 %, so the gate is drawn above it
// and mirrored below it.
void drawGate(ChartData& chart, int series, const Gate& gate, bool radioFrequency)
{
    double h = gate.height;
    if (radioFrequency)
        h = h / 2 + 50;
    auto& upper = chart.seriesNo(series);
    upper.points = { QPointF(gate.start, h), QPointF(gate.start + gate.width, h) };
    upper.visible = true;
    if (radioFrequency) {
        auto& lower = chart.seriesNo(series + 1);
        lower.points = { QPointF(gate.start, 100 - h), QPointF(gate.start + gate.width, 100 - h) };
        lower.visible = true;
    }
}

void drawGates(ChartData& chart, const InstrumentSettings& p)
{
    const bool rf = p.detection == Detection::RadioFrequency;
    Gate a{ p.gateAStart, p.gateAWidth, double(p.gateAHeight) };
    Gate b{ p.gateBStart, p.gateBWidth, double(p.gateBHeight) };
    // The expanded view follows one gate: that gate shows the expanded span.
    if (p.expanded) {
        // The followed gate takes the expanded span: expandStart 20 and expandEnd 50 give start 20
        // and width 30.
        Gate& followed = p.expandGate == ExpandGate::B ? b : a;
        followed.start = p.expandStart;
        followed.width = p.expandEnd - p.expandStart;
    }
    if (p.gateALogic != GateLogic::Off)
        drawGate(chart, 3, a, rf);
    if (p.gateBLogic != GateLogic::Off)
        drawGate(chart, 5, b, rf);
}

} // namespace

QList<QPointF> tracePoints(
    const InstrumentSettings& p, const TraceSampleList& samples, const InstrumentModel& model, const ChartScale& scale)
{
    QList<QPointF> points;
    const int t = model.tracePoints;
    // A non-positive pixels-per-percent falls back to 1, which keeps the division below defined;
    // with a value of 2, a sample of 160 is drawn at 80 %.
    const double ppp = model.pixelsPerPercent > 0 ? model.pixelsPerPercent : 1;
    const bool rf = p.detection == Detection::RadioFrequency;
    points.reserve(rf ? 2 * t : t);
    for (int i = 0; i < t; ++i) {
        const double x = finiteOr(scale.start + i * scale.step, 0);
        // QList::value gives 0 for indexes past the samples, so a short trace draws as zero
        // instead of reading out of range.
        int y = samples.value(i);
        if (!rf && y <= p.reject)
            y = 0;
        points << QPointF(x, y / ppp);
        if (rf)
            points << QPointF(x, samples.value(t + i) / ppp);
    }
    return points;
}

QString conclusionText(const InstrumentSettings& p)
{
    // Multi-echo is concluded only when the echo count equals the check value.
    if (p.multiEchoCount == p.multiEchoCheck)
        return programText("ConclusionMultiEcho").replace(QLatin1String("%1"), QString::number(p.multiEchoCount));
    return programText("ConclusionSingleEcho");
}

DisplayContent showParameterSet(
    const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages)
{
    const InstrumentSettings& p = records.header.settings;
    DisplayContent d = showParameters(records.header, model, messages);
    const ChartScale scale = waveformChartScale(p, model);
    setChartAxes(d.chart, p.inchUnit != 0, messages);
    setBottomAxis(d.chart, scale);
    drawDacChart(d, p, model, scale);
    return d;
}

DisplayContent showWaveformParameters(
    const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages)
{
    const InstrumentSettings& p = records.header.settings;
    DisplayContent d = showParameters(records.header, model, messages);

    // This runs before any curve or gate is drawn, so the drawing below is not undone by it.
    clearSeries(d.chart, 1, 8);
    const ChartScale scale = waveformChartScale(p, model);
    setChartAxes(d.chart, p.inchUnit != 0, messages);
    setBottomAxis(d.chart, scale);
    drawDacChart(d, p, model, scale);
    drawDgsChart(d, p, records.storedSettings, model, scale);
    drawGates(d.chart, p);
    d.conclusion = conclusionText(p);
    return d;
}

QList<double> traceColumnPaths(const InstrumentSettings& p, const InstrumentModel& model)
{
    const ChartScale scale = waveformChartScale(p, model);
    QList<double> paths;
    paths.reserve(qMax(0, model.tracePoints));
    for (int i = 0; i < model.tracePoints; ++i)
        paths << scale.start + i * scale.step;
    return paths;
}

void showWaveformFrame(
    DisplayContent& d, const CurrentRecords& records, const InstrumentModel& model, const QList<double>& columnPaths)
{
    const InstrumentSettings& p = records.header.settings;
    const ChartScale scale = waveformChartScale(p, model);
    auto& trace = d.chart.seriesNo(1);
    trace.points = tracePoints(p, records.trace, model, scale);
    trace.visible = true;
    // The table gets the paths as given and the raw samples, not the scaled chart points.
    d.trace.paths = columnPaths;
    d.trace.samples = records.trace;
    ShowResults(d, records.results, p.inchUnit != 0, model);
}

void showWaveformFrame(DisplayContent& d, const CurrentRecords& records, const InstrumentModel& model)
{
    // Computes the column paths from the same settings and model, which is what the four-argument
    // overload expects to be given.
    showWaveformFrame(d, records, model, traceColumnPaths(records.header.settings, model));
}

DisplayContent showWaveform(const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages)
{
    DisplayContent d = showWaveformParameters(records, model, messages);
    showWaveformFrame(d, records, model);
    return d;
}
