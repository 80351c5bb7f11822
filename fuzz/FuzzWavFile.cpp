// Waveforms and recording frames from any bytes: trace, results, gates, DAC
// and DGS curves must stay inside the bytes and never produce a value that
// is not a number.
#include "config/ModelRegistry.h"
#include "data/CurrentFile.h"
#include "data/Dispatch.h"
#include "data/PageCaptions.h"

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
    for (const auto& model : models) {
        // Recording frames take the waveform path; trying them on one geometry is enough.
        for (const char* name : { "F.WAV", "F.REC" }) {
            if (name[2] == 'R' && model.tracePoints != 220)
                continue;
            const DecodedFile f
                = dispatchFile(QLatin1String(name), bytes, QLatin1String(name), QString(), model, &message);
            for (const auto& s : f.display.chart.series) {
                for (const QPointF& pt : s.points) {
                    if (!std::isfinite(pt.x()) || !std::isfinite(pt.y()))
                        std::abort();
                }
            }
            // Numbers on the pages (header lines and the probe name are the file's own text).
            QStringList numbers;
            for (const ParameterFieldName& field : ParameterFieldNames)
                numbers << f.display.parameters.*field.field;
            for (const ResultPanelName& panel : ResultPanelNames)
                numbers << f.display.results.*panel.panel;
            for (const QString& text : std::as_const(numbers)) {
                if (text.contains(QLatin1String("nan")) || text.contains(QLatin1String("inf")))
                    std::abort();
            }
        }
    }
    // A recording frame as playback leaves it: the parameter set counted by
    // ReceiveLength, the frame's trace and results placed beyond it.
    static CurrentFile file;
    if (file.assign(bytes)) {
        file.setLength(static_cast<qint32>(std::min<qsizetype>(bytes.size(), 1020)));
        const DecodedFile f = dispatchFile(QStringLiteral("F.REC"), file, models[0], &message);
        for (const auto& s : f.display.chart.series) {
            for (const QPointF& pt : s.points) {
                if (!std::isfinite(pt.x()) || !std::isfinite(pt.y()))
                    std::abort();
            }
        }
    }
    return 0;
}
