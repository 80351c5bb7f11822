// File names as the system gives them: any bytes (a name written by another
// system in any code page) must come back as the same bytes after the trip
// through text, and a valid UTF-8 name must read as UTF-8.
#include "config/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = pathFromSystem(bytes);
    if (systemPath(name) != bytes)
        std::abort();
    const QString utf8 = QString::fromUtf8(bytes);
    if (utf8.toUtf8() == bytes && name != utf8)
        std::abort();
    return 0;
}
