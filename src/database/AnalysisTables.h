#pragma once
#include "database/AnalysisRows.h"

#include <QList>
#include <QString>

#include <functional>

class MeasurementDatabase;

// The analysis results of automatic-thickness runs, kept per stored file:
// the part of the measurement database the analysis windows work on.
class AnalysisTables {
public:
    explicit AnalysisTables(MeasurementDatabase& data);

    QList<AnalysisGroupRow> groups(int fileId, bool byGroupNo = true) const;
    QList<AnalysisValueRow> values(int fileId) const; // in running-number order
    // Replaces the analysis of one file: its old groups and values go and
    // the new ones are written, all in one transaction. False with the
    // engine's text in `error`, and the old analysis unchanged.
    // `rowsWritten`, when given, is told the number of value rows written so far
    // every few hundred rows (a progress bar).
    bool replace(int fileId, const QList<AnalysisGroupRow>& groups, const QList<AnalysisValueRow>& values,
        QString* error = nullptr, const std::function<void(qsizetype)>& rowsWritten = {});
    // Removes the groups and values of one file; false when the engine refused.
    bool removeFile(int fileId);

    // The fields of a group row that the user may correct (direction, span,
    // period, the three velocities, the start offsets), by file and group number.
    bool updateGroup(const AnalysisGroupRow& group);
    // A corrected thickness of value `id` of the file.
    bool setThickness(int fileId, int id, double thickness);

    QString explain(int fileId) const; // the run note or conclusion of the file's first group
    bool setExplain(int fileId, const QString& text);

private:
    MeasurementDatabase& m_data;
};
