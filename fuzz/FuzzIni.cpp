// The INI reader behind the settings and language files: any bytes must give
// values or defaults, never a crash or a read outside the text.
#include "config/IniDocument.h"
#include "config/TextCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniDocument doc(decodeFileText(bytes, CodePage::Gbk));
    doc.value(QStringLiteral("Translations_Pub"), QStringLiteral("MessageGroup[1]"), QString());
    doc.keys(QStringLiteral("RETIME"));
    doc.setValue(QStringLiteral("RESULT"), QStringLiteral("result"), QStringLiteral("x"));
    IniDocument again(doc.toText());
    again.value(QStringLiteral("RESULT"), QStringLiteral("result"), QString());
    decodeLegacy(bytes, CodePage::Big5);
    decodeLegacy(bytes, CodePage::ShiftJis);
    return 0;
}
