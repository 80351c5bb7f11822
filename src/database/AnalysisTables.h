#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QSqlDatabase;
class SqlTransaction;
class MeasurementDatabase;

// One group of an analysed automatic-thickness run (tabZDHDData).
struct AnalysisGroupRow {
    QString PartID;
    QDateTime Date;  // the stored file's date
    int FileID = 0;  // 16 bits in this table: 0 when analysed before storing
    int GroupNo = 0; // from 1
    QString Operator;
    int DataCount = 0;
    QString Direction;
    int Span = 0;
    double Period = 0;
    int XVelocity = 0;
    int YVelocity = 0;
    int Mtlvel = 0;
    QByteArray ReceivedPack; // the group's thickness values, 4 bytes each, as in the file
    QString Explain;
    int XStart = 0;
    int YStart = 0;
    bool Enabled = false;
};

// One analysed thickness value (tabZDHDValue).
struct AnalysisValueRow {
    QString PartID;
    QDateTime Date;
    int FileID = 0;
    int ID = 0; // running number within the file, from 0, across groups
    double X = 0;
    double Y = 0;
    double Thickness = 0;
};

// The analysis results of automatic-thickness runs, kept per stored file.
class AnalysisTables {
public:
    explicit AnalysisTables(MeasurementDatabase& data);

    QList<AnalysisGroupRow> groups(int fileId, bool byGroupNo = true) const;
    QList<AnalysisValueRow> values(int fileId) const; // in ID order
    // Replaces the analysis of one file: its old groups and values go and
    // the new ones are written, all in one transaction. False with the
    // engine's text in `error`, and the old analysis unchanged.
    bool replace(int fileId, const QList<AnalysisGroupRow>& groups, const QList<AnalysisValueRow>& values,
        QString* error = nullptr);
    // Removes the groups and values of one file; false when the engine refused.
    bool removeFile(int fileId);
    // The same inside a transaction the caller holds (deleting a stored file
    // takes its analysis with it); a refusal is recorded in `tx`.
    static void removeFileIn(SqlTransaction& tx, const QSqlDatabase& db, int fileId);

    // The fields of a group row that the user may correct (direction, span,
    // period, the three velocities, the start offsets), by FileID and GroupNo.
    bool updateGroup(const AnalysisGroupRow& group);
    // A corrected thickness of value `id` of the file.
    bool setThickness(int fileId, int id, double thickness);

    QString explain(int fileId) const; // the run note or conclusion of the file's first group
    bool setExplain(int fileId, const QString& text);

private:
    MeasurementDatabase& m_data;
};
