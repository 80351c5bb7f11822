/*
 * Keeps the part of a waveform display that follows from the parameter set, so that waveforms with
 * the same set reuse it. keep copies the first setFileSize bytes of the waveform, the file name,
 * description and model identity, together with the header and stored settings records, the built
 * parameter display and the trace column paths. matches compares all of these against a new
 * waveform. decodeKept and show take the kept part when matches holds, and show rebuilds it
 * otherwise.
 */
#include "data/ParameterSetDisplay.h"

#include "config/ModelRegistry.h"
#include "data/FileLayout.h"
#include "data/Waveform.h"
#include "data/WaveformDisplay.h"

// Assigning a default object clears m_valid and drops the kept bytes, records and display.
void ParameterSetDisplay::clear()
{
    *this = ParameterSetDisplay();
}

bool ParameterSetDisplay::matches(
    QByteArrayView waveform, const CurrentRecords& records, const InstrumentModel& model) const
{
    // m_valid is tested first, so an emptied cache never matches; the byte comparison of the set
    // runs only after every field check has passed.
    return m_valid && hasFileGeometry(model) && waveform.size() == wavFileSize(model)
        && model.designation == m_modelDesignation && model.identifier == m_modelIdentifier
        && model.screenKind == m_screenKind && model.instrumentKind == m_instrumentKind
        && records.header.fileName == m_fileName && records.header.description == m_description
        && waveform.first(setFileSize(model)) == QByteArrayView(m_parameterSet);
}

bool ParameterSetDisplay::decodeKept(
    QByteArrayView waveform, const InstrumentModel& model, CurrentRecords& records) const
{
    if (!matches(waveform, records, model))
        return false;
    // Only the parameter records come from the cache; trace and results are always decoded from
    // this waveform at the model's offsets.
    records.header = m_records.header;
    records.storedSettings = m_records.storedSettings;
    records.trace = decodeTrace(waveform, TraceOffset(model), model.tracePoints);
    records.results = decodeResults(waveform, resultBlockOffset(model));
    return true;
}

void ParameterSetDisplay::keep(
    QByteArrayView waveform, const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages)
{
    // Cleared first, so a wrong-sized waveform or a model without file geometry leaves the cache
    // empty instead of holding the previous set.
    m_valid = false;
    if (!hasFileGeometry(model) || waveform.size() != wavFileSize(model))
        return;
    m_parameterSet = waveform.first(setFileSize(model)).toByteArray();
    m_fileName = records.header.fileName;
    m_description = records.header.description;
    m_modelDesignation = model.designation;
    m_modelIdentifier = model.identifier;
    m_screenKind = model.screenKind;
    m_instrumentKind = model.instrumentKind;
    // Resetting before copying leaves trace and results empty, so nothing frame-specific is kept.
    m_records = CurrentRecords();
    m_records.header = records.header;
    m_records.storedSettings = records.storedSettings;
    m_parameterPart = showWaveformParameters(records, model, messages);
    m_columnPaths = traceColumnPaths(records.header.settings, model);
    m_valid = true;
}

DisplayContent ParameterSetDisplay::show(
    QByteArrayView waveform, const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages)
{
    // On a mismatch the cache is rebuilt from this waveform; if keep refuses it, m_valid stays
    // false and the whole display is built directly.
    if (!matches(waveform, records, model))
        keep(waveform, records, model, messages);
    if (!m_valid)
        return showWaveform(records, model, messages);
    // A copy, so showWaveformFrame adds this frame's trace parts without touching the kept part;
    // the column paths come from the kept settings.
    DisplayContent d = m_parameterPart;
    showWaveformFrame(d, records, model, m_columnPaths);
    return d;
}
