#pragma once
#include "data/ParameterSet.h"
#include "data/Records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

struct SOFT_INFO_STR;

// ---- Result block ---------------------------------------------------------------

// One scalar of the 110-byte result block that ends a waveform file, with its
// result index (the InvalidMask bit that marks it invalid on most instruments).
struct ResultField {
    const char* name;
    int offset;
    FieldCoding coding;
    int index;
    int BWY60S_RESULT::*intMember;
    double BWY60S_RESULT::*realMember;
};
// Every result except InvalidMask (I32 at 0) and Unshown29To32 (4 x U16 at 70).
const QList<ResultField>& ResultFields();
inline constexpr int UnshownResultsOffset = 70;

// The result block at `offset` of `bytes`. Reads are bounded; missing bytes read as 0.
BWY60S_RESULT DecodeResults(QByteArrayView bytes, qsizetype offset);
QByteArray EncodeResults(const BWY60S_RESULT& results);

// ---- Trace ---------------------------------------------------------------------------

// 2 x tracePoints unsigned 16-bit samples from `offset`. Bounded like the others.
TraceSampleList DecodeTrace(QByteArrayView bytes, qsizetype offset, int tracePoints);
QByteArray EncodeTrace(const TraceSampleList& samples, int tracePoints);

// ---- Whole files -----------------------------------------------------------------------

// Header text, parameter block, trace and results of a WAV file (or of a
// recording frame placed where a waveform file has its parts). Refuses a file
// that does not have exactly the size of the model's waveform layout.
bool DecodeWaveform(QByteArrayView file, const SOFT_INFO_STR& model, CurrentRecords& records, QString* reason);

// The parts of a waveform file that the encoder writes.
struct WaveformContent {
    std::array<QString, HeaderTextSlots> header;
    BWY60S_PARA stored; // as stored: millimetres, m/s
    TraceSampleList trace;    // 2 x TracePoints (missing samples are 0)
    QList<double> fixedArrays; // the two arrays of TracePoints fixed-point values the display does not read
    BWY60S_RESULT results;
};
QByteArray EncodeWavFile(const WaveformContent& content, const SOFT_INFO_STR& model);
