#pragma once
#include "data/ChartScale.h"
#include "data/DisplayContent.h"
#include "data/Records.h"

struct InstrumentModel;

// The waveform display: the parameter pages, the trace and the gate marks on
// the chart, the trace table, the DAC and DGS curves with the DAC table, the
// result panels and the conclusion.
DisplayContent showWaveform(const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages);
// The same in two parts. What follows from the parameter set and header
// alone: the pages, the chart axes and the series other than the trace (DAC
// and DGS curves, gate marks), the DAC table and the conclusion...
DisplayContent showWaveformParameters(
    const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages);
// ... and what one trace and its results add to it: the trace series, the
// trace table and the result panels.
void showWaveformFrame(DisplayContent& display, const CurrentRecords& records, const InstrumentModel& model);
// The same with the paths of the trace table given (traceColumnPaths of the
// same parameters and model).
void showWaveformFrame(DisplayContent& display, const CurrentRecords& records, const InstrumentModel& model,
    const QList<double>& columnPaths);
// The chart's sound path of each trace column.
QList<double> traceColumnPaths(const InstrumentSettings& params, const InstrumentModel& model);

// The parameter display of a parameter set: its pages and the DAC chart.
DisplayContent showParameterSet(
    const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages);

// The trace as the chart shows it: column i at the chart's path, its height
// in percent; samples at or below the reject level read 0 except in
// radio-frequency display, which adds each column's second half-wave.
QList<QPointF> tracePoints(const InstrumentSettings& params, const TraceSampleList& samples,
    const InstrumentModel& model, const ChartScale& scale);

// The conclusion of a waveform file.
QString conclusionText(const InstrumentSettings& params);
