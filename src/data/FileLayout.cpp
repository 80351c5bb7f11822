/*
 * Computes the byte layout of the parameter set and waveform files from a model's header and trace
 * geometry. Maps the three-letter name endings to FileKind and back. Words the refusal for a file
 * whose size does not fit its layout. The offsets chain: header text, then the parameter block,
 * then the trace and its two arrays, then the result block, each built on the one before it.
 */
#include "data/FileLayout.h"

#include "config/Language.h"
#include "config/ModelRegistry.h"

FileKind fileKindOfName(const QString& name)
{
    static const struct {
        const char* ending;
        FileKind kind;
    } kinds[] = { { "SET", FileKind::Set }, { "WAV", FileKind::Wav }, { "THK", FileKind::Thk },
        { "REC", FileKind::Rec }, { "ATH", FileKind::Ath } };
    // The five endings are distinct three-letter strings, so at most one can match. The comparison
    // is case-sensitive, so "a.wav" gives None.
    for (const auto& k : kinds) {
        if (name.endsWith(QLatin1String(k.ending), Qt::CaseSensitive))
            return k.kind;
    }
    return FileKind::None;
}

QString fileKindText(FileKind kind)
{
    switch (kind) {
    case FileKind::Set:
        return QStringLiteral("SET");
    case FileKind::Wav:
        return QStringLiteral("WAV");
    case FileKind::Thk:
        return QStringLiteral("THK");
    case FileKind::Rec:
        return QStringLiteral("REC");
    case FileKind::Ath:
        return QStringLiteral("ATH");
    case FileKind::None:
        break;
    }
    return {};
}

int HeaderSize(const InstrumentModel& model)
{
    return model.headerLines * model.headerLineLength;
}
int setFileSize(const InstrumentModel& model)
{
    return HeaderSize(model) + ParameterBlockSize;
}
int TraceOffset(const InstrumentModel& model)
{
    // The trace follows the parameter block directly, so this is the same sum as setFileSize.
    return HeaderSize(model) + ParameterBlockSize;
}
int resultBlockOffset(const InstrumentModel& model)
{
    // Each trace point takes 12 bytes: 4 of trace and 8 of the two arrays. With a 252-byte header
    // (a 1020-byte set) and 220 points, the result block starts at 1020 + 2640 = 3660, and
    // wavFileSize is 3770.
    return TraceOffset(model) + 12 * model.tracePoints;
}
int wavFileSize(const InstrumentModel& model)
{
    return resultBlockOffset(model) + ResultBlockSize;
}

bool hasFileGeometry(const InstrumentModel& model)
{
    // Every factor of the sizes must be positive, or the offsets could be zero or negative and the
    // decoders would slice at wrong places.
    return model.headerLines > 0 && model.headerLines <= 11 && model.headerLineLength > 0 && model.tracePoints > 0
        && model.rangePoints > 0 && model.pixelsPerPercent > 0;
}

namespace {

int layoutSize(FileKind kind, const InstrumentModel& model)
{
    return kind == FileKind::Set ? setFileSize(model) : wavFileSize(model);
}

QString kindNoun(FileKind kind)
{
    return kind == FileKind::Set ? programText("ParameterSetNoun") : programText("WaveformNoun");
}

// Which file of which geometry is exactly `size` bytes long, as a clause of
// the refusal; empty when none is.
QString layoutOfSize(qsizetype size)
{
    // The search goes through the screen kinds in order, and a parameter set before a waveform
    // within each, and returns on the first geometry whose size matches.
    for (int screenKind = FirstScreenKind; screenKind <= LastScreenKind; ++screenKind) {
        const InstrumentModel geometry = geometryOfScreenKind(screenKind);
        for (FileKind kind : { FileKind::Set, FileKind::Wav }) {
            if (layoutSize(kind, geometry) == size)
                return programText("FileSizeBelongsTo")
                    .arg(size)
                    .arg(kindNoun(kind))
                    .arg(geometry.headerLines)
                    .arg(geometry.headerLineLength)
                    .arg(geometry.tracePoints);
        }
    }
    return {};
}

} // namespace

QString fileSizeRefusal(FileKind kind, qsizetype size, const InstrumentModel& model)
{
    const int expected = layoutSize(kind, model);
    const QString reason = programText(size < expected ? "FileTooShort" : "FileTooLong")
                               .arg(size)
                               .arg(kindNoun(kind), model.designation)
                               .arg(expected);
    return reason + layoutOfSize(size);
}
