#pragma once

struct InstrumentSettings;
struct InstrumentModel;

// The horizontal scale of the waveform chart, in the display length unit:
// trace column i lies at start + i x step; the chart runs on to `end`, 10 %
// beyond the range (tracePoints is 1.1 x RangePoints).
struct ChartScale {
    double start = 0;
    double step = 0;
    double end = 0;
    // A scale along which points can be generated (finite, step > 0).
    bool usable() const;
};

// Normal view: start is the display delay turned into sound path; expanded
// view: the chart follows expandStart..expandEnd. In inch units the velocity
// is already in inches per microsecond, so the delay is multiplied by it
// without the division by 1000 that turns m/s x us into millimetres.
ChartScale waveformChartScale(const InstrumentSettings& displayParams, const InstrumentModel& model);
