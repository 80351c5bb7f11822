#pragma once
#include "data/ChartScale.h"
#include "data/DisplayContent.h"
#include "data/Records.h"

struct InstrumentModel;

// The waveform display: the parameter pages, the trace and the gate marks on
// the chart, the hidden trace grid srgResult, the DAC and DGS curves, the
// result panels and the conclusion memo.
DisplayContent ShowWaveform(const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages);
// The same in two parts. What follows from the parameter set and header
// alone: the pages, the chart axes and the series other than the trace (DAC
// and DGS curves, gate marks), the DAC grid and the conclusion...
DisplayContent ShowWaveformParameters(
    const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages);
// ... and what one trace and its results add to it: the trace series, the
// trace grid and the result panels.
void ShowWaveformFrame(DisplayContent& display, const CurrentRecords& records, const InstrumentModel& model);
// The same with the path column of the trace grid given (TraceGridPaths of
// the same parameters and model).
void ShowWaveformFrame(
    DisplayContent& display, const CurrentRecords& records, const InstrumentModel& model, const QStringList& gridPaths);
// The path column of the trace grid srgResult: the chart's path of each
// trace column, with two decimals.
QStringList TraceGridPaths(const InstrumentSettings& params, const InstrumentModel& model);

// The parameter display of a parameter set: its pages and the DAC chart.
DisplayContent ShowParameterSet(
    const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages);

// The trace as the chart shows it: column i at the chart's path, its height
// in percent; samples at or below the reject level read 0 except in
// radio-frequency display, which adds each column's second half-wave.
QList<QPointF> TracePoints(const InstrumentSettings& params, const TraceSampleList& samples,
    const InstrumentModel& model, const ChartScale& scale);

// The conclusion memo cxMemo1 of a waveform file.
QString ConclusionText(const InstrumentSettings& params);
