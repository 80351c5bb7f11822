/*
 * Turns the expanded window, or the display delay and range, into an origin, a step per column and
 * an end path, and rounds halfway cases to even.
 */
#include "display/ScreenScale.h"

#include "config/ModelRegistry.h"
#include "data/Records.h"

#include <cmath>

ScreenScale::ScreenScale(const InstrumentModel& model, const InstrumentSettings& params)
{
    const int rangePoints = model.rangePoints;
    const int beyondRange = model.tracePoints - model.rangePoints;
    // Without range points the scale keeps its zeros and stays invalid.
    if (rangePoints <= 0)
        return;
    if (params.expanded) {
        m_origin = params.expandStart;
        m_step = (params.expandEnd - params.expandStart) / rangePoints;
        // The columns past the range go on at the same step: a 100 mm range over 200 points with
        // 40 more columns gives step 0.5 mm and an end 20 mm beyond the range.
        m_end = params.expandEnd + beyondRange * m_step;
    } else {
        // m/s is mm per millisecond: delay (us) x velocity / 1000 is mm.
        m_origin = params.displayDelay * params.velocity / 1000.0;
        if (params.txRxMode == TxRxMode::ThroughTransmission)
            m_origin /= 2;
        m_step = params.range / rangePoints;
        m_end = m_origin + params.range + beyondRange * m_step;
    }
    m_valid = std::isfinite(m_origin) && std::isfinite(m_step) && std::isfinite(m_end) && m_step > 0;
}

double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    // 2.5 rounds down to 2, 3.5 up to 4.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}
