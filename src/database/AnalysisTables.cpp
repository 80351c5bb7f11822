/*
 * Passes every read and write of analysis groups, values and notes straight to the measurement
 * database. It adds no checks and keeps no state beyond the reference it holds.
 */
#include "database/AnalysisTables.h"

#include "database/MeasurementDatabase.h"

// Only a reference is kept, so the database must outlive this object.
AnalysisTables::AnalysisTables(MeasurementDatabase& data)
    : m_data(data)
{
}

QList<AnalysisGroupRow> AnalysisTables::groups(int fileId, bool byGroupNo) const
{
    return m_data.analysisGroups(fileId, byGroupNo);
}

QList<AnalysisValueRow> AnalysisTables::values(int fileId) const
{
    return m_data.analysisValues(fileId);
}

bool AnalysisTables::replace(int fileId, const QList<AnalysisGroupRow>& groups, const QList<AnalysisValueRow>& values,
    QString* error, const std::function<void(qsizetype)>& rowsWritten)
{
    return m_data.replaceAnalysis(fileId, groups, values, error, rowsWritten);
}

bool AnalysisTables::removeFile(int fileId)
{
    return m_data.removeAnalysis(fileId);
}

bool AnalysisTables::updateGroup(const AnalysisGroupRow& group)
{
    return m_data.updateAnalysisGroup(group);
}

bool AnalysisTables::setThickness(int fileId, int id, double thickness)
{
    return m_data.setAnalysedThickness(fileId, id, thickness);
}

QString AnalysisTables::explain(int fileId) const
{
    return m_data.analysisNote(fileId);
}

bool AnalysisTables::setExplain(int fileId, const QString& text)
{
    return m_data.setAnalysisNote(fileId, text);
}
