/*
 * Works out the waveform chart's horizontal scale from the display settings and the instrument
 * model.
 */
#include "data/ChartScale.h"

#include "config/ModelRegistry.h"
#include "data/Records.h"

#include <cmath>

bool ChartScale::usable() const
{
    return std::isfinite(start) && std::isfinite(step) && std::isfinite(end) && step > 0 && end >= start;
}

ChartScale waveformChartScale(const InstrumentSettings& p, const InstrumentModel& model)
{
    ChartScale s;
    // A model without range points gives the all-zero scale, which usable() rejects because its
    // step is not positive.
    if (model.rangePoints <= 0)
        return s;
    const int beyond = model.tracePoints - model.rangePoints;
    if (p.expanded) {
        s.step = (p.expandEnd - p.expandStart) / model.rangePoints;
        s.start = p.expandStart;
        s.end = p.expandEnd + beyond * s.step;
    } else {
        // A range of 100 over 200 range points gives a step of 0.5; with 220 trace points, 20
        // columns beyond the range add 10, so end is start plus 110.
        s.step = p.range / model.rangePoints;
        s.start = p.inchUnit ? p.displayDelay * p.velocity : p.displayDelay * p.velocity / 1000;
        s.end = s.start + p.range + beyond * s.step;
    }
    return s;
}
