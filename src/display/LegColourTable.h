#pragma once
#include <array>
#include <vector>

struct InstrumentSettings;
struct InstrumentModel;

// Skip legs of an angle probe: the sound path of one crossing of the plate
// is Thickness / cos(angle). The instrument colours the trace columns of the
// first five legs with palette entries 1 to 5 (as stripes behind the trace or
// as the colour of the trace itself) and the rest in the trace colour.
// The table stays from one redraw of the screen to the next.
class LegColourTable {
public:
    static constexpr int LegCount = 5;

    // Recomputes the table for the current geometry from the probe and plate.
    void compute(const InstrumentModel& model, const InstrumentSettings& params);

    // The palette index of a column. Columns the table does not hold (it was
    // never computed, or for another geometry) take the trace colour.
    int colourIndex(int column, int traceColour) const;
    // The first column after leg k (k = 1..5).
    int boundary(int leg) const { return m_boundaries[leg - 1]; }
    int columnCount() const { return int(m_columns.size()); }

private:
    static constexpr int AfterLastLeg = 0; // marks a column beyond the fifth leg
    std::array<int, LegCount> m_boundaries{};
    std::vector<unsigned char> m_columns; // leg number 1..5, or AfterLastLeg
};
