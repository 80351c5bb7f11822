// A frames file of any bytes played as the playback window plays it: every
// whole frame read from the open file, placed behind a parameter set and
// decoded as a waveform; nothing may be read outside the file or the buffer.
#include "config/ModelRegistry.h"
#include "data/CurrentFile.h"
#include "data/Dispatch.h"
#include "data/RecordingFile.h"

#include <QFile>
#include <QTemporaryDir>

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
    static QTemporaryDir dir;
    static const InstrumentModel model = [] {
        InstrumentModel m;
        selectModel(m, QStringLiteral("QMX80"));
        return m;
    }();
    const QString path = dir.filePath(QStringLiteral("F.REC"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    RecordingFrames frames;
    if (frames.open(path, model, nullptr) != RecordingOpen::Opened)
        return 0;
    if (frames.count() != recordingFrameCount(static_cast<qint64>(size), recordingFrameSize(model)))
        std::abort();
    CurrentFile file;
    // The parameter set the frames are placed behind: the first bytes of the input.
    file.assign(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                    .first(std::min<qsizetype>(static_cast<qsizetype>(size), 1020)));
    for (qint64 i = 0; i < std::min<qint64>(frames.count(), 8); ++i) {
        const QByteArray frame = frames.frame(i);
        if (frame.size() != frames.frameSize())
            std::abort();
        placeRecordingFrame(file, frame, model);
        dispatchFile(QStringLiteral("F.REC"), file, model, &message);
    }
    if (!frames.frame(frames.count()).isEmpty())
        std::abort();
    return 0;
}
