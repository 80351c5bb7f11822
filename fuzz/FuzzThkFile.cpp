// Thickness files from any bytes: the decoder stays inside them, and every
// point name, list line and bar is made without a value that is not a number.
// The bytes are tried as they are, and once more with the count of readings
// set to what they hold, so that the numbering, the notes and the list are
// reached whatever the count says.
#include "config/ModelRegistry.h"
#include "data/ByteCursor.h"
#include "data/Dispatch.h"
#include "data/ThicknessFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString message(int n)
{
    return QString::number(n);
}

void check(const DecodedFile& f)
{
    if (!f.ok)
        return;
    const ThicknessRecord& t = f.records.thickness;
    if (t.readings.size() != t.valueCount)
        std::abort();
    for (const auto& s : f.display.chart.series) {
        for (const QPointF& pt : s.points) {
            if (!std::isfinite(pt.x()) || !std::isfinite(pt.y()))
                std::abort();
        }
    }
    const ChartData& c = f.display.chart;
    if (!std::isfinite(c.leftMax) || !(c.leftMax > c.leftMin))
        std::abort();
    const QString list = f.display.thickness.readingList;
    if (list.contains(QLatin1String("nan")) || list.contains(QLatin1String("inf")))
        std::abort();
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
            selectModel(m, QStringLiteral("ZWT60"));
            return m;
        }(),
    };
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = QStringLiteral("F.THK");
    for (const auto& model : models) {
        check(dispatchFile(name, bytes, name, QString(), model, &message));
        const qsizetype fixedPart = thicknessFileSize(model, 0);
        if (bytes.size() < fixedPart)
            continue;
        const int count
            = static_cast<int>(std::min<qsizetype>((bytes.size() - fixedPart) / ThicknessReadingSize, 0xFFFF));
        QByteArray fitted = bytes.first(thicknessFileSize(model, count)).toByteArray();
        writeU16(fitted, thicknessSectionOffset(model) + 36, static_cast<quint32>(count));
        const DecodedFile f = dispatchFile(name, fitted, name, QString(), model, &message);
        if (!f.ok)
            std::abort(); // a file of the size its count gives is always shown
        check(f);
    }
    return 0;
}
