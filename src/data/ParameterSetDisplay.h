#pragma once
#include "data/Dispatch.h"

#include <QByteArray>
#include <QString>

// The frames of a recording all lie over one parameter set, and a waveform
// shown again has the same one: what follows from the parameter set alone
// (the decoded parameter block, the parameter pages, the full parameter
// list, the chart axes, the DAC and DGS curves with the DAC table, the gate
// marks and the conclusion) is computed once per set and kept here; each
// frame adds only its trace, trace table and result panels.
//
// The kept part is used again only for the same header text and parameter
// block bytes, file name, description and instrument model. It holds the
// texts of the message table as loaded when it was made: whoever loads
// another language empties it.
class ParameterSetDisplay {
public:
    void clear();
    bool holdsSet() const { return m_valid; }

    // The records of `file` decoded as a waveform when `parameterSet` (its
    // header text and parameter block) is the one kept: the kept parameter
    // records with this file's trace and results. False when another set
    // is given; the caller decodes it whole and keeps it with `keep`.
    bool decodeKept(QByteArrayView waveform, const InstrumentModel& model, CurrentRecords& records) const;
    // The display of a decoded waveform, its parameter part kept or made now.
    DisplayContent show(QByteArrayView waveform, const CurrentRecords& records, const InstrumentModel& model,
        const MessageLookup& messages);

private:
    bool matches(QByteArrayView waveform, const CurrentRecords& records, const InstrumentModel& model) const;
    void keep(QByteArrayView waveform, const CurrentRecords& records, const InstrumentModel& model,
        const MessageLookup& messages);

    bool m_valid = false;
    QByteArray m_parameterSet; // header text and parameter block
    QString m_fileName;
    QString m_description;
    QString m_modelDesignation;
    QString m_modelIdentifier;
    int m_screenKind = 0;
    int m_instrumentKind = 0;
    CurrentRecords m_records; // trace and results left empty
    DisplayContent m_parameterPart;
    QList<double> m_columnPaths;
};

// dispatchFile, with the parameter part of a waveform or recording frame
// taken from `kept` when it holds the same set, and kept there otherwise.
// Every other kind is dispatched as dispatchFile does.
DecodedFile dispatchFile(const QString& name, const CurrentFile& file, const InstrumentModel& model,
    const MessageLookup& messages, const CurrentRecords* previous, ParameterSetDisplay& kept);
