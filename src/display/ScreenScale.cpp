#include "display/ScreenScale.h"

#include "config/ModelRegistry.h"
#include "data/Records.h"

#include <cmath>

namespace {
// Through-transmission: one crossing of the part instead of the pulse-echo round trip.
constexpr int ThroughTransmission = 2;
} // namespace

ScreenScale::ScreenScale(const InstrumentModel& model, const InstrumentSettings& params)
{
    const int rangePoints = model.RangePoints;
    const int beyondRange = model.TracePoints - model.RangePoints;
    if (rangePoints <= 0)
        return;
    if (params.Expanded) {
        m_origin = params.ExpandStart;
        m_step = (params.ExpandEnd - params.ExpandStart) / rangePoints;
        m_end = params.ExpandEnd + beyondRange * m_step;
    } else {
        // m/s is mm per millisecond: delay (us) x velocity / 1000 is mm.
        m_origin = params.DisplayDelay * params.Velocity / 1000.0;
        if (params.TxRxMode == ThroughTransmission)
            m_origin /= 2;
        m_step = params.Range / rangePoints;
        m_end = m_origin + params.Range + beyondRange * m_step;
    }
    m_valid = std::isfinite(m_origin) && std::isfinite(m_step) && std::isfinite(m_end) && m_step > 0;
}

double RoundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}
