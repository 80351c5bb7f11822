// The language files as the program loads them: any bytes, in any code page,
// must give a message table (texts or "undefined") and window translations,
// never a crash.
#include "config/Language.h"
#include "config/ProgramDir.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    setProgramDir(dir.path() + QLatin1Char('/'));
    for (const char* language : { "chs", "jap" }) {
        QFile f(dir.filePath(QString::fromLatin1(language) + QStringLiteral(".lgg")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        f.close();
        const QString name = QString::fromLatin1(language);
        loadMessages(name);
        for (int n = -1; n <= MessageCount; ++n)
            (void)MessageTable(n).size();
        (void)programText("RecordAlreadyStored").size();
        const LanguageFile file(name);
        (void)file.translation(
            QStringLiteral("FormMain"), QStringLiteral("btnSave"), QStringLiteral("Caption"), QString());
    }
    return 0;
}
