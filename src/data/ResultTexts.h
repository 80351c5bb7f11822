#pragma once
#include "data/DisplayContent.h"
#include "data/Records.h"

struct InstrumentModel;

inline constexpr int ResultIndexCount = 35; // result indexes 0..34

// Whether result `index` is valid. Most instruments mark result k invalid
// with bit k of invalidMask; a model with `ownResultBits` numbers its bits
// differently (see the table in the source).
bool resultIsValid(const GateResults& results, int index, const InstrumentModel& model);
// The value of result `index` (index 33 is the mask itself, 34 is dBToReferenceA again).
double ResultValue(const GateResults& results, int index);
// "*" for an invalid result, else the shortest decimal text (whole numbers for the 16-bit results).
QString resultText(const GateResults& results, int index, const InstrumentModel& model);

// The result panels of the four result pages.
void ShowResults(DisplayContent& display, const GateResults& results, bool inchUnit, const InstrumentModel& model);
