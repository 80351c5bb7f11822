/*
 * Decides which gate results are valid and turns them into result panel texts. resultIsValid tests
 * invalidMask one bit per index, or through a lookup table for models with their own bits, where a
 * difference's validity comes from its two parts. ResultValue fetches a result by index through
 * the resultFields member pointers. resultText joins the two, and ShowResults fills each result
 * panel, picking indexes by the model's projection swap.
 */
#include "data/ResultTexts.h"

#include "config/ModelRegistry.h"
#include "data/NumberText.h"
#include "data/ParameterSet.h"
#include "data/Waveform.h"

#include <array>

namespace {

constexpr int NoBit = -1;
constexpr int BothBits = -2; // valid when both parts of a difference are valid

// The instruments with their own result bits: the invalidMask bit of each result index.
// Indexes they do not list: a difference (8, 11, 16) is valid when both of
// its parts are; the dB against the curve (24, 25) goes with the height
// against the curve of its gate (22, 23); 28..31 are never measured.
int ownResultBit(int index)
{
    static const std::array<int, ResultIndexCount> bits = { NoBit, 3, 4, 0, 1, 2, 11, 12, BothBits, 13, 14, BothBits,
        15, 16, 9, 10, BothBits, 19, 20, 23, 5, 6, 21, 22, 21, 22, 17, 18, NoBit, NoBit, NoBit, NoBit, 25, NoBit, 24 };
    // Indexes outside 0..34 give NoBit, which resultIsValid treats as invalid.
    return index >= 0 && index < ResultIndexCount ? bits[static_cast<size_t>(index)] : NoBit;
}

bool bitSet(qint32 mask, int bit)
{
    // The unsigned shift keeps bit 31 from sign-extending; a bit outside 0..31 counts as clear, so
    // for models without their own bits results 33 and 34 are always valid.
    return bit >= 0 && bit < 32 && (static_cast<quint32>(mask) >> bit) & 1u;
}

std::pair<int, int> differenceParts(int index)
{
    switch (index) {
    case 8:
        return { 6, 7 };
    case 11:
        return { 9, 10 };
    default:
        // Any index other than 8 and 11 is taken as 16, so this suits only the three BothBits
        // entries.
        return { 14, 15 }; // 16
    }
}

const ResultField* fieldOf(int index)
{
    for (const auto& f : resultFields()) {
        if (f.index == index)
            return &f;
    }
    return nullptr;
}

} // namespace

bool resultIsValid(const GateResults& results, int index, const InstrumentModel& model)
{
    if (!model.ownResultBits)
        return !bitSet(results.invalidMask, index);
    if (index == 33)
        return true;
    const int bit = ownResultBit(index);
    if (bit == BothBits) {
        const auto [a, b] = differenceParts(index);
        // Each part goes back through this function, so the part's own table bit decides: 8 is
        // valid only when both 6 and 7 are.
        return resultIsValid(results, a, model) && resultIsValid(results, b, model);
    }
    return bit != NoBit && !bitSet(results.invalidMask, bit);
}

double ResultValue(const GateResults& r, int index)
{
    if (index == 33)
        return r.invalidMask;
    if (index == 34)
        return r.dBToReferenceA;
    // Results 29..32 are read from unshown29To32 by position, index 29 being element 0.
    if (index >= 29 && index <= 32)
        return r.unshown29To32[static_cast<size_t>(index - 29)];
    // A field entry holds an int or a double member pointer; the int one is used when set, and an
    // index with no entry gives 0.
    if (const ResultField* f = fieldOf(index))
        return f->intMember ? r.*f->intMember : r.*f->realMember;
    return 0;
}

QString resultText(const GateResults& results, int index, const InstrumentModel& model)
{
    if (!resultIsValid(results, index, model))
        return QStringLiteral("*");
    return plainNumber(ResultValue(results, index));
}

void ShowResults(DisplayContent& display, const GateResults& results, bool inchUnit, const InstrumentModel& model)
{
    // Some models store the projection and the reduced projection in each
    // other's places; the panels show them under the right labels.
    const bool swapped = model.swappedProjections;
    const QString len = QStringLiteral(" ") + lengthUnitText(inchUnit);
    const QString percent = QStringLiteral(" %");
    const QString dB = QStringLiteral(" dB");
    using P = ResultPanelTexts;
    const struct {
        QString P::*panel;
        int index;
        int swappedIndex;
        QString suffix;
    } panels[] = {
        { &P::soundPathA, 3, 3, len },
        { &P::depthA, 6, 6, len },
        { &P::projectionA, 9, 12, len },
        { &P::heightA, 1, 1, percent },
        { &P::soundPathB, 4, 4, len },
        { &P::depthB, 7, 7, len },
        { &P::projectionB, 10, 13, len },
        { &P::heightB, 2, 2, percent },
        { &P::soundPathDifference, 5, 5, len },
        { &P::depthDifference, 8, 8, len },
        { &P::projectionDifference, 11, 11, len },
        { &P::reducedProjectionA, 12, 9, len },
        { &P::legA, 14, 14, {} },
        { &P::legB, 15, 15, {} },
        { &P::legDifference, 16, 16, {} },
        { &P::reducedProjectionB, 13, 10, len },
        { &P::dBToThresholdA, 17, 17, dB },
        { &P::dBToReferenceA, 20, 20, dB },
        { &P::dBToDac, 19, 19, dB },
        { &P::dBToThresholdB, 18, 18, dB },
        { &P::dBToReferenceB, 21, 21, dB },
        { &P::heightToCurveA, 22, 22, percent },
        { &P::dBToCurveA, 24, 24, dB },
        { &P::reflectorSizeA, 26, 26, len },
        { &P::heightToCurveB, 23, 23, percent },
        { &P::dBToCurveB, 25, 25, dB },
        { &P::reflectorSizeB, 27, 27, len },
    };
    for (const auto& p : panels) {
        // In a swapped model the projection panels read 12 and 13 and the reduced projection
        // panels 9 and 10; every other panel uses the same index either way.
        const int index = swapped ? p.swappedIndex : p.index;
        // An invalid result keeps its unit, as in "* dB".
        display.results.*p.panel = resultText(results, index, model) + p.suffix;
    }
}
