/*
 * Converts the trace and the 110-byte result block of a waveform file to and from bytes, and
 * assembles whole WAV files from the parameter-set codec and these parts. One table of result
 * fields drives both decodeResults and encodeResults, so each result's offset and coding live in a
 * single place. Whole-file decoding checks the size against the model's layout and then reads each
 * part at the offset the model gives.
 */
#include "data/Waveform.h"

#include "config/ModelRegistry.h"
#include "data/ByteCursor.h"
#include "data/FileLayout.h"

// ---- Result block ---------------------------------------------------------------

namespace {
using R = GateResults;
// Fixed-point results take four bytes and fill a double member; words take two bytes and fill an
// int member. Exactly one member pointer is set per field, and the codecs pick the coding by
// testing intMember.
ResultField real(const char* name, int offset, int index, double R::*member)
{
    return { name, offset, FieldCoding::Fixed, index, nullptr, member };
}
ResultField word(const char* name, int offset, int index, int R::*member)
{
    return { name, offset, FieldCoding::U16, index, member, nullptr };
}
} // namespace

const QList<ResultField>& resultFields()
{
    // Built once, on the first call. Offsets do not follow index order: DBtB at 66 ends at 70, the
    // four unshown words fill 70 to 77, DACr starts at 78, and DBrB at 106 ends the block at 110.
    static const QList<ResultField> fields = {
        real("SA", 4, 3, &R::soundPathA),
        real("SB", 8, 4, &R::soundPathB),
        real("SBA", 12, 5, &R::soundPathDifference),
        real("Unshown28", 16, 28, &R::unshown28),
        real("DA", 20, 6, &R::depthA),
        real("DB", 24, 7, &R::depthB),
        real("DBA", 28, 8, &R::depthDifference),
        real("PA", 32, 9, &R::projectionA),
        real("PB", 36, 10, &R::projectionB),
        real("PBA", 40, 11, &R::projectionDifference),
        real("RA", 44, 12, &R::reducedProjectionA),
        real("RB", 48, 13, &R::reducedProjectionB),
        word("LA", 52, 14, &R::legA),
        word("LB", 54, 15, &R::legB),
        word("LBA", 56, 16, &R::legDifference),
        word("AmpA", 58, 1, &R::heightA),
        real("DBtA", 60, 17, &R::dBToThresholdA),
        word("AmpB", 64, 2, &R::heightB),
        real("DBtB", 66, 18, &R::dBToThresholdB),
        real("DACr", 78, 19, &R::dBToDac),
        real("DBcA", 82, 24, &R::dBToCurveA),
        real("DBcB", 86, 25, &R::dBToCurveB),
        real("ERSA", 90, 26, &R::reflectorSizeA),
        real("ERSB", 94, 27, &R::reflectorSizeB),
        word("AmpCA", 98, 22, &R::heightToCurveA),
        word("AmpCB", 100, 23, &R::heightToCurveB),
        real("DBrA", 102, 20, &R::dBToReferenceA),
        real("DBrB", 106, 21, &R::dBToReferenceB),
    };
    return fields;
}

GateResults decodeResults(QByteArrayView bytes, qsizetype offset)
{
    const ByteCursor block = ByteCursor(bytes).at(offset);
    R r;
    r.invalidMask = block.readI32(0);
    for (const auto& f : resultFields()) {
        if (f.intMember)
            r.*f.intMember = block.readU16(f.offset);
        else
            r.*f.realMember = block.readFixed(f.offset);
    }
    for (int i = 0; i < 4; ++i)
        r.unshown29To32[i] = block.readU16(UnshownResultsOffset + 2 * i);
    return r;
}

QByteArray encodeResults(const GateResults& r)
{
    QByteArray block(ResultBlockSize, '\0');
    writeI32(block, 0, r.invalidMask);
    for (const auto& f : resultFields()) {
        if (f.intMember)
            writeU16(block, f.offset, static_cast<quint32>(r.*f.intMember));
        else
            writeFixed(block, f.offset, r.*f.realMember);
    }
    for (int i = 0; i < 4; ++i)
        writeU16(block, UnshownResultsOffset + 2 * i, static_cast<quint32>(r.unshown29To32[i]));
    return block;
}

// ---- Trace ---------------------------------------------------------------------------

TraceSampleList decodeTrace(QByteArrayView bytes, qsizetype offset, int tracePoints)
{
    const ByteCursor trace = ByteCursor(bytes).at(offset);
    // Two samples per trace point, two bytes each: 500 points give 1000 samples read from 2000
    // bytes. A negative count reads none.
    const int count = 2 * qMax(0, tracePoints);
    TraceSampleList samples(count);
    for (int k = 0; k < count; ++k)
        samples[k] = trace.readU16(2 * k);
    return samples;
}

QByteArray encodeTrace(const TraceSampleList& samples, int tracePoints)
{
    const int count = 2 * qMax(0, tracePoints);
    QByteArray bytes(2 * count, '\0');
    // Missing samples stay 0 and samples beyond 2 x tracePoints are not written, so the block is
    // always 4 x tracePoints bytes.
    for (int k = 0; k < count && k < samples.size(); ++k)
        writeU16(bytes, 2 * k, samples[k]);
    return bytes;
}

// ---- Whole files -----------------------------------------------------------------------

bool decodeWaveform(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason)
{
    // The size is only checked when the model has a layout; otherwise decodeParameterSet alone
    // accepts or refuses the file.
    if (hasFileGeometry(model) && file.size() != wavFileSize(model)) {
        if (reason)
            *reason = fileSizeRefusal(FileKind::Wav, file.size(), model);
        return false;
    }
    if (!decodeParameterSet(file, model, records, reason))
        return false;
    records.trace = decodeTrace(file, TraceOffset(model), model.tracePoints);
    records.results = decodeResults(file, resultBlockOffset(model));
    return true;
}

QByteArray encodeWavFile(const WaveformContent& content, const InstrumentModel& model)
{
    QByteArray file = encodeSetFile(content.header, content.stored, model);
    file += encodeTrace(content.trace, model.tracePoints);
    // The two fixed-point arrays take 2 x tracePoints values of four bytes each; values missing
    // from fixedArrays stay 0 and extra ones are dropped.
    QByteArray fixed(8 * model.tracePoints, '\0');
    for (int i = 0; i < 2 * model.tracePoints && i < content.fixedArrays.size(); ++i)
        writeFixed(fixed, 4 * i, content.fixedArrays[i]);
    file += fixed;
    // The append order (parameter set, trace, fixed arrays, results) decides where each part lands
    // in the file.
    file += encodeResults(content.results);
    return file;
}
