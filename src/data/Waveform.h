#pragma once
#include "data/ParameterSet.h"
#include "data/Records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

struct InstrumentModel;

// ---- Result block ---------------------------------------------------------------

// One scalar of the 110-byte result block that ends a waveform file, with its
// result index (the invalidMask bit that marks it invalid on most instruments).
struct ResultField {
    const char* name;
    int offset;
    FieldCoding coding;
    int index;
    int GateResults::*intMember;
    double GateResults::*realMember;
};
// Every result except invalidMask (I32 at 0) and unshown29To32 (4 x U16 at 70).
const QList<ResultField>& resultFields();
inline constexpr int UnshownResultsOffset = 70;

// The result block at `offset` of `bytes`. Reads are bounded; missing bytes read as 0.
GateResults decodeResults(QByteArrayView bytes, qsizetype offset);
QByteArray encodeResults(const GateResults& results);

// ---- Trace ---------------------------------------------------------------------------

// 2 x tracePoints unsigned 16-bit samples from `offset`. Bounded like the others.
TraceSampleList decodeTrace(QByteArrayView bytes, qsizetype offset, int tracePoints);
QByteArray encodeTrace(const TraceSampleList& samples, int tracePoints);

// ---- Whole files -----------------------------------------------------------------------

// Header text, parameter block, trace and results of a WAV file (or of a
// recording frame placed where a waveform file has its parts). Refuses a file
// that does not have exactly the size of the model's waveform layout.
bool decodeWaveform(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason);

// The parts of a waveform file that the encoder writes.
struct WaveformContent {
    std::array<QString, HeaderTextSlots> header;
    InstrumentSettings stored; // as stored: millimetres, m/s
    TraceSampleList trace;     // 2 x tracePoints (missing samples are 0)
    QList<double> fixedArrays; // the two arrays of tracePoints fixed-point values the display does not read
    GateResults results;
};
QByteArray encodeWavFile(const WaveformContent& content, const InstrumentModel& model);
