// A crawler run from arbitrary bytes: the header, the group list (whatever
// counts and group numbers it claims) and the layout of its passes must end
// within the bytes, with as many positions as whole readings.
#include "data/AthFile.h"
#include "data/Dispatch.h"
#include "thickness/analysis/CrawlerRunAnalysis.h"

#include "config/ModelRegistry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    AthHeader header;
    if (!decodeAthHeader(bytes, header))
        return 0;
    const AthGroupList list = readAthGroups(bytes, header.groups);
    const QStringList directions = { QStringLiteral("U"), QStringLiteral("D"), QStringLiteral("L"),
        QStringLiteral("R") };
    const RunIdentity run;
    const QList<AnalysisValueRow> values = layOutRun(groupRowsOf(list.groups, run, directions), {}, directions, run);
    qsizetype readings = 0;
    for (const AthGroup& g : list.groups)
        readings += g.count;
    if (values.size() != readings)
        __builtin_trap();
    const DecodedFile shown = dispatchFile(
        QStringLiteral("RUN.ATH"), bytes, QStringLiteral("RUN.ATH"), QString(), InstrumentModel{});
    (void)shown.ok;
    return 0;
}
