// The side file beside an exported instrument file (21 bytes: the byte 1, the
// name, the instrument identifier; a longer file is read by its first 21):
// any bytes must give a name and an identifier or none, and a model, never a
// read past the file.
#include "ToolSupport.h"
#include "config/ModelRegistry.h"
#include "playback/LocalFolderListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString dataFile = dir.filePath(QStringLiteral("FILE1.WAV"));
    QFile side(dir.filePath(QStringLiteral("FILE1.LOG")));
    if (!side.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    side.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    side.close();
    const LocalFile described = describeLocalFile(dataFile);
    (void)described.identifier.size();
    (void)described.instrumentName.size();
    const InstrumentModel model = modelForFile(dataFile, QString());
    (void)model.screenWidth;
    return 0;
}
