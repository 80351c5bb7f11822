#pragma once
#include "data/AthFile.h"
#include "database/AnalysisTables.h"
#include "database/DatabaseSchema.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class MeasurementDatabase;

// The crawler's speed per direction when the user corrects it (the speeds the
// run file records are those the crawler was set to, not always those it
// made): up, down, left, right, in mm/s.
struct CrawlerSpeeds {
    bool corrected = false;
    std::array<int, 4> perDirection{ 24, 34, 25, 25 };
};

// Who and what the rows of a run are stored under: the file's note (the
// workpiece number), its date, its number in the database (0 while the file
// is not stored) and the operator named on the settings page.
struct RunIdentity {
    QString workpiece;
    QDateTime date;
    int fileId = 0;
    QString operatorName;
};

// The analysis tables hold the file number in a 16-bit column.
inline constexpr int LargestAnalysedFileId = AnalysisFileIdLimit;

// The group rows of a run as they are stored: one per group of the file, in
// file order, numbered from 1, with the direction by its name, the period in
// seconds, the start offsets 0 and the run's note as the explanation.
// `directionNames` are the four names (up, down, left, right) of the language.
QList<AnalysisGroupRow> groupRowsOf(
    const QList<AthGroup>& groups, const RunIdentity& run, const QStringList& directionNames);

// Lays the readings of the group rows out on the wall. Each pass starts from
// where the previous one left off, moved by the span according to the two
// directions (a raster after a pass in the same direction, a meander after
// one in the opposite direction), and steps speed x period per reading.
// Positions and values are kept to hundredths, as they are stored.
QList<AnalysisValueRow> layOutRun(const QList<AnalysisGroupRow>& groups, const CrawlerSpeeds& speeds,
    const QStringList& directionNames, const RunIdentity& run);

enum class AnalysisStatus {
    Done,
    NotACrawlerRun, // the file on display is not an ATH file
    FileTooShort,   // shorter than the run header
    FileIdTooLarge, // the stored number does not fit the analysis tables
    NoGroups,       // no group with values: nothing to analyse
    NotStored,      // the database refused; the earlier analysis stands
};

struct AnalysisOutcome {
    AnalysisStatus status = AnalysisStatus::Done;
    AthHeader header;
    int groups = 0; // group rows written
    int values = 0; // value rows written
    // The file ended inside a group: the groups before it were analysed.
    AthGroupList cut; // only its cut fields are set
    QString engineError;
};

// Analyses the crawler run in `bytes` (the file named `fileName`) and replaces
// the file's rows in the analysis tables, all in one transaction: a refusal
// or a failure leaves the earlier analysis as it was. `progress` is told the
// value rows written so far, against the total the header announces.
AnalysisOutcome analyseCrawlerRun(MeasurementDatabase& data, const QString& fileName, QByteArrayView bytes,
    const RunIdentity& run, const CrawlerSpeeds& speeds, const QStringList& directionNames,
    const std::function<void(int done, int total)>& progress = {});
