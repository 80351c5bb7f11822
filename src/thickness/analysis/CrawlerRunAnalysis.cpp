#include "thickness/analysis/CrawlerRunAnalysis.h"

#include "data/FileLayout.h"

#include <cmath>

namespace {

// The direction index of a name, -1 for a name that is none of the four.
int directionOf(const QString& name, const QStringList& names)
{
    for (int i = 0; i < 4 && i < names.size(); ++i)
        if (names[i] == name)
            return i;
    return -1;
}

// Positions are stored to hundredths, as the readings are.
double hundredths(double v)
{
    return std::round(v * 100.0) / 100.0;
}

enum { Up = 0, Down = 1, Left = 2, Right = 3 };

} // namespace

QList<AnalysisGroupRow> groupRowsOf(
    const QList<AthGroup>& groups, const RunIdentity& run, const QStringList& directionNames)
{
    QList<AnalysisGroupRow> rows;
    rows.reserve(groups.size());
    int number = 1;
    for (const AthGroup& g : groups) {
        AnalysisGroupRow r;
        r.partId = run.workpiece;
        r.date = run.date;
        r.fileId = run.fileId;
        r.groupNumber = number++;
        r.operatorName = run.operatorName;
        r.valueCount = g.count;
        // A code beyond the four keeps no name of a direction, so that the
        // layout treats it as unknown.
        r.direction = g.direction >= 0 && g.direction < directionNames.size() ? directionNames[g.direction]
                                                                             : QString::number(g.direction);
        r.span = g.span;
        r.period = g.period();
        r.xVelocity = g.xVelocity;
        r.yVelocity = g.yVelocity;
        r.materialVelocity = g.soundVelocity;
        r.bytes = g.valueBytes;
        r.note = run.workpiece;
        rows << r;
    }
    return rows;
}

QList<AnalysisValueRow> layOutRun(const QList<AnalysisGroupRow>& groups, const CrawlerSpeeds& speeds,
    const QStringList& directionNames, const RunIdentity& run)
{
    QList<AnalysisValueRow> out;
    qsizetype expected = 0;
    for (const AnalysisGroupRow& g : groups)
        expected += std::max(g.valueCount, 0);
    out.reserve(expected);

    double x = 0, y = 0;       // current position
    double px = 0, py = 0;     // where the previous pass ended
    double travel = 0;         // signed travel of the previous pass
    double dx = 0, dy = 0;     // step per reading
    double v = 0;              // speed, mm/s
    int previous = -1;         // direction of the previous pass
    bool first = true;
    int id = 0;
    for (const AnalysisGroupRow& g : groups) {
        const int direction = directionOf(g.direction, directionNames);
        const double s = g.span;
        const double xs = g.xStart, ys = g.yStart;
        if (!speeds.corrected)
            v = g.xVelocity; // the crawler's set speed, whatever the direction
        else if (direction >= 0)
            v = speeds.perDirection[size_t(direction)];
        // An unknown direction keeps the previous speed.

        const QList<double> values = decodeAthValues(g.bytes, g.valueCount);

        if (first) {
            x = xs;
            y = ys;
            first = false;
        } else if (s == 0) {
            x = xs + px;
            y = ys + py;
        } else if (direction < 0 || previous < 0) {
            x = px;
            y = py;
        } else {
            // The next pass begins one span aside. Vertical after vertical:
            // back to the previous start in the same direction (a raster),
            // from its end in the opposite one (a meander); to the left, one
            // span to the left. After a horizontal pass the crawler moves a
            // span across and two spans up, except for a pass downwards, and
            // a horizontal pass in the same direction also goes back its travel.
            const bool previousVertical = previous == Up || previous == Down;
            x = xs + px + s;
            y = ys + py;
            if (previousVertical) {
                if (direction == previous)
                    y -= travel;
                else if (direction == Left)
                    x = xs + px - s;
            } else {
                if (direction != Down)
                    y += 2 * s;
                if (direction == previous)
                    x -= travel;
            }
        }

        const double step = v * g.period;
        switch (direction) {
        case Up:
            dx = 0;
            dy = step;
            break;
        case Down:
            dx = 0;
            dy = 0 - step;
            break;
        case Left:
            dx = 0 - step;
            dy = 0;
            break;
        case Right:
            dx = step;
            dy = 0;
            break;
        default:
            break; // an unknown direction keeps the previous step
        }

        travel = 0;
        for (qsizetype i = 0; i < values.size(); ++i) {
            AnalysisValueRow r;
            r.partId = run.workpiece;
            r.date = run.date;
            r.fileId = run.fileId;
            r.id = id++;
            r.x = hundredths(x);
            r.y = hundredths(y);
            r.thickness = values[i];
            out << r;
            if (i + 1 < values.size()) {
                x += dx;
                y += dy;
                travel += dx + dy;
            }
        }
        px = x;
        py = y;
        previous = direction;
    }
    return out;
}

AnalysisOutcome analyseCrawlerRun(MeasurementDatabase& data, const QString& fileName, QByteArrayView bytes,
    const RunIdentity& run, const CrawlerSpeeds& speeds, const QStringList& directionNames,
    const std::function<void(int, int)>& progress)
{
    AnalysisOutcome outcome;
    if (fileKindOfName(fileName) != FileKind::Ath) {
        outcome.status = AnalysisStatus::NotACrawlerRun;
        return outcome;
    }
    // Refused before anything is removed: the earlier analysis stays.
    if (run.fileId > LargestAnalysedFileId || run.fileId < 0) {
        outcome.status = AnalysisStatus::FileIdTooLarge;
        return outcome;
    }
    if (!decodeAthHeader(bytes, outcome.header)) {
        outcome.status = AnalysisStatus::FileTooShort;
        return outcome;
    }
    const AthGroupList list = readAthGroups(bytes, outcome.header.groups);
    outcome.cut.cut = list.cut;
    outcome.cut.cutGroup = list.cutGroup;
    outcome.cut.cutOffset = list.cutOffset;
    outcome.cut.cutNeeded = list.cutNeeded;
    outcome.cut.cutPresent = list.cutPresent;
    if (list.groups.isEmpty()) {
        // Nothing to analyse: the earlier rows of the file go, as a new
        // analysis of a file always replaces the old one.
        AnalysisTables(data).removeFile(run.fileId);
        outcome.status = AnalysisStatus::NoGroups;
        return outcome;
    }

    const QList<AnalysisGroupRow> groups = groupRowsOf(list.groups, run, directionNames);
    const QList<AnalysisValueRow> values = layOutRun(groups, speeds, directionNames, run);
    const int total = outcome.header.total;
    std::function<void(qsizetype)> written;
    if (progress)
        written = [&progress, total](qsizetype n) { progress(int(n), total); };
    if (!AnalysisTables(data).replace(run.fileId, groups, values, &outcome.engineError, written)) {
        outcome.status = AnalysisStatus::NotStored;
        return outcome;
    }
    outcome.groups = int(groups.size());
    outcome.values = int(values.size());
    return outcome;
}
