#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;
class SqlTransaction;
class MeasurementDatabase;

// One group of an analysed automatic-thickness run (tabZDHDData).
struct AnalysisGroupRow {
    QString partId;       // the workpiece the run belongs to
    QDateTime date;       // the stored file's date
    int fileId = 0;       // 16 bits in this table: 0 when analysed before storing
    int groupNumber = 0;  // from 1
    QString operatorName; // the inspector
    int valueCount = 0;   // thickness values in the group
    QString direction;    // crawler direction, by its caption
    int span = 0;
    double period = 0;
    int xVelocity = 0;
    int yVelocity = 0;
    int materialVelocity = 0; // sound velocity in the material, m/s
    QByteArray bytes;         // the group's thickness values, 4 bytes each, as in the file
    QString note;             // the run note or, once written, the conclusion
    int xStart = 0;
    int yStart = 0;
    bool enabled = false;
};

// One analysed thickness value (tabZDHDValue).
struct AnalysisValueRow {
    QString partId;
    QDateTime date;
    int fileId = 0;
    int id = 0; // running number within the file, from 0, across groups
    double x = 0;
    double y = 0;
    double thickness = 0;
};

// The analysis results of automatic-thickness runs, kept per stored file.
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
    // The same inside a transaction the caller holds (deleting a stored file
    // takes its analysis with it); a refusal is recorded in `tx`.
    static void removeFileIn(SqlTransaction& tx, const QSqlDatabase& db, int fileId);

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
