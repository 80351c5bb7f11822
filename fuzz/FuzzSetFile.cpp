// Parameter sets from any bytes, under a small and a large model: decoding,
// the page texts and the DAC chart must stay inside the bytes and never
// produce a value that is not a number.
#include "config/ModelRegistry.h"
#include "data/Dispatch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QString message(int n)
{
    return QString::number(n);
}

void checkFinite(const DecodedFile& f)
{
    for (const auto& s : f.display.chart.series) {
        for (const QPointF& pt : s.points) {
            if (!std::isfinite(pt.x()) || !std::isfinite(pt.y()))
                std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const InstrumentModel models[] = {
        [] {
            InstrumentModel m;
            selectModel(m, QStringLiteral("QMX80"));
            return m;
        }(),
        [] {
            InstrumentModel m;
            selectModel(m, QStringLiteral("LOKA1120"));
            return m;
        }(),
        [] {
            InstrumentModel m;
            selectModel(m, QStringLiteral("ZWT60"));
            return m;
        }(),
    };
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const auto& model : models) {
        const DecodedFile f
            = dispatchFile(QStringLiteral("F.SET"), bytes, QStringLiteral("F.SET"), QString(), model, &message);
        checkFinite(f);
    }
    return 0;
}
