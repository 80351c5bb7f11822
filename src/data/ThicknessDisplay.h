#pragma once
#include "data/DisplayContent.h"
#include "data/Records.h"

#include <optional>

struct InstrumentModel;

// The thickness display: the parameter pages, the numbering of the points
// and the notes on their own pages, the readings as green bars (Series20)
// and as the list, and the summary above the list.
DisplayContent showThickness(
    const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages);

// A reading as the list, the bars and the thickness report show it: two decimals.
QString thicknessText(double value);

// What an inspector looks for first: how many readings, their mean, and the
// thinnest and the thickest with the first point where each occurs.
struct ThicknessSummary {
    int count = 0;
    double mean = 0;
    int thinnest = 0; // index of the reading
    int thickest = 0;
};
// Nothing for a file without readings.
std::optional<ThicknessSummary> summariseThickness(const ThicknessRecord& thickness);
QString thicknessSummaryText(const ThicknessRecord& thickness);
