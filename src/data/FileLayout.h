#pragma once
#include <QString>

struct InstrumentModel;

// The five kinds of file an instrument stores, told apart by the last three
// characters of the name (exact, upper case; no dot is looked for).
enum class FileKind { None, Set, Wav, Thk, Rec, Ath };

FileKind fileKindOfName(const QString& name);
// "SET", "WAV", ... ("" for None).
QString fileKindText(FileKind kind);

// Sizes of the parts of an instrument file.
inline constexpr int ParameterBlockSize = 768;
inline constexpr int ResultBlockSize = 110;

// Header text bytes: HeaderLines x HeaderLineLength (252 or 561).
int HeaderSize(const InstrumentModel& model);
// Offset of the parameter block.
inline int parameterBlockOffset(const InstrumentModel& model)
{
    return HeaderSize(model);
}
// A parameter set: header text and parameter block (1020 or 1329 bytes).
int setFileSize(const InstrumentModel& model);
// Offset of the trace in a waveform file, right after the parameter block.
int TraceOffset(const InstrumentModel& model);
// Offset of the result block: after the trace (4 x tracePoints) and two
// arrays of tracePoints fixed-point values (8 x tracePoints).
int resultBlockOffset(const InstrumentModel& model);
// A waveform: 3770 or 6719 bytes.
int wavFileSize(const InstrumentModel& model);
// A geometry the decoders can cut files with (a model was selected).
bool hasFileGeometry(const InstrumentModel& model);

// A parameter set and a waveform have exactly the size of their model's
// layout: a file of any other size belongs to another geometry or is cut or
// spoilt, and its fields would be read from the wrong places. The refusal
// says the size found and the size expected, and when the size is that of a
// parameter set or waveform of another geometry of the family, which.
// `kind` is Set or Wav.
QString fileSizeRefusal(FileKind kind, qsizetype size, const InstrumentModel& model);
