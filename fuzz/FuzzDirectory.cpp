// The instrument's directory: any bytes, any entry count, must give a list of
// the complete entries and their labels, never a read past the bytes.
#include "link/Directory.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (bool grouped : { false, true })
        for (const FileListItem& item : buildFileList(bytes, grouped))
            (void)item.label.size();
    return 0;
}
