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
    SetProgramDir(dir.path() + QLatin1Char('/'));
    QFile f(SettingsFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    ResponseRetryLimit();
    AdminKeyMatches();
    AutoThickEnabled();
    (void)ReadReportHeader().fields[10].size();
    (void)DecodeMemoValue(Setting::Result.read()).size();
    (void)DecodeMemoValue(Setting::Notion.read()).size();
    (void)Setting::FilterDirector.read().size();
    return 0;
}
