/*
 * Turns the probe angle, the plate thickness and the range into a leg number for each trace
 * column. compute works out the sound path of one leg and the number of columns it spans, then the
 * five leg boundaries, and numbers each column by the first boundary beyond it. colourIndex reads
 * that per-column entry and falls back to the trace colour.
 */
#include "display/LegColourTable.h"

#include "config/ModelRegistry.h"
#include "data/Constants.h"
#include "data/Records.h"
#include "display/ScreenScale.h"

#include <algorithm>
#include <cmath>

void LegColourTable::compute(const InstrumentModel& model, const InstrumentSettings& params)
{
    // A negative point count is treated as zero, which gives an empty table.
    const int points = std::max(0, model.tracePoints);
    const double leg = params.thickness / std::cos(params.probeAngle * PiEightDecimals / 180.0);
    // The sound path the whole trace spans: range per range point times trace points; 0 when
    // rangePoints is not positive.
    const double whole = model.rangePoints > 0 ? params.range / model.rangePoints * points : 0.0;
    // Columns per leg; a leg longer than the whole trace (a straight probe on a
    // thick plate, or an angle near 90 degrees) covers every column.
    double perLeg = points;
    // For example, with 400 points, whole 100 and leg 20, perLeg is 80 and the boundaries are 80,
    // 160, 240, 320 and 400.
    if (std::isfinite(leg) && !(leg >= whole)) {
        perLeg = points * leg / whole;
        // Every leg spans at least one column.
        if (!std::isfinite(perLeg) || perLeg < 1)
            perLeg = 1;
    }
    for (int k = 1; k <= LegCount; ++k)
        m_boundaries[k - 1] = int(std::min(roundHalfEven(k * perLeg), double(points) * LegCount + 1));

    // Every column starts as AfterLastLeg; columns past the fifth boundary keep that mark.
    m_columns.assign(points, AfterLastLeg);
    for (int i = 0; i < points; ++i) {
        for (int k = 1; k <= LegCount; ++k) {
            if (i < m_boundaries[k - 1]) {
                m_columns[i] = static_cast<unsigned char>(k);
                break;
            }
        }
    }
}

int LegColourTable::colourIndex(int column, int traceColour) const
{
    // Columns outside the table, or past the fifth leg, take the trace colour.
    if (column < 0 || column >= columnCount() || m_columns[column] == AfterLastLeg)
        return traceColour;
    return m_columns[column];
}
