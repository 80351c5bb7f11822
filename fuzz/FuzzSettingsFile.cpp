// The settings file as the program reads it: any bytes must give values or
// defaults. (Rewriting goes through the INI document that fuzz_ini covers;
// it syncs the file to disk and would slow the replay to a crawl.)
#include "config/ProgramDir.h"
#include "config/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    setProgramDir(dir.path() + QLatin1Char('/'));
    QFile f(settingsFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    responseRetryLimit();
    adminKeyMatches();
    autoThickEnabled();
    (void)readReportHeader().fields[10].size();
    (void)decodeMemoValue(Setting::Result.read()).size();
    (void)decodeMemoValue(Setting::Notion.read()).size();
    (void)Setting::FilterDirector.read().size();
    return 0;
}
