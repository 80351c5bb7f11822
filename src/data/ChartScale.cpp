#include "data/ChartScale.h"

#include "config/ModelRegistry.h"
#include "data/Records.h"

#include <cmath>

bool ChartScale::usable() const
{
    return std::isfinite(start) && std::isfinite(step) && std::isfinite(end) && step > 0 && end >= start;
}

ChartScale WaveformChartScale(const InstrumentSettings& p, const InstrumentModel& model)
{
    ChartScale s;
    if (model.RangePoints <= 0)
        return s;
    const int beyond = model.TracePoints - model.RangePoints;
    if (p.Expanded) {
        s.step = (p.ExpandEnd - p.ExpandStart) / model.RangePoints;
        s.start = p.ExpandStart;
        s.end = p.ExpandEnd + beyond * s.step;
    } else {
        s.step = p.Range / model.RangePoints;
        s.start = p.InchUnit ? p.DisplayDelay * p.Velocity : p.DisplayDelay * p.Velocity / 1000;
        s.end = s.start + p.Range + beyond * s.step;
    }
    return s;
}
