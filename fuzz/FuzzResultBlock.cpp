// The 110-byte result block at any offset of any bytes, and its panel texts
// under both bit numberings.
#include "config/ModelRegistry.h"
#include "data/DisplayContent.h"
#include "data/ResultTexts.h"
#include "data/Waveform.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const InstrumentModel models[] = {
        [] {
            InstrumentModel m;
            selectModel(m, QStringLiteral("ARVO50"));
            return m;
        }(),
        [] {
            InstrumentModel m;
            selectModel(m, QStringLiteral("LOKA1120"));
            return m;
        }(),
    };
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The first byte chooses where the block is read from, so blocks that run past the end are tried too.
    const qsizetype offset = size > 0 ? data[0] % 8 : 0;
    const GateResults r = decodeResults(bytes, offset);
    for (const auto& model : models) {
        DisplayContent d;
        ShowResults(d, r, size % 2 == 1, model);
        for (int index = -1; index <= ResultIndexCount; ++index)
            resultText(r, index, model);
    }
    encodeResults(r);
    return 0;
}
