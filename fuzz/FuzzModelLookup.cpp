// The identifier-to-model lookup: an identifier comes from the instrument's
// reply, a side file or a stored row. Any text, of any length and any
// characters, must give a designation and a complete geometry.
#include "config/ModelRegistry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& identifier : { QString::fromLatin1(bytes), QString::fromUtf8(bytes) }) {
        const ModelDesignation d = lookupModel(identifier);
        screenKindOf(d.name);
        screenKindOf(identifier);
        InstrumentModel model;
        selectModelForIdentifier(model, identifier);
        (void)model.screenPalette[15];
        selectModel(model, identifier);
    }
    return 0;
}
