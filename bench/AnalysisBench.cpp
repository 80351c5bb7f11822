// The analysis of the largest crawler run of the demonstration set (35,876
// values in 48 passes), from the file bytes to the stored group and value
// rows, on a fresh database file. Prints the time of each run and the best.
#include "data/DemoSet.h"
#include "database/MeasurementDatabase.h"
#include "thickness/analysis/CrawlerRunAnalysis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QByteArray run;
    for (const DemoFile& f : demonstrationSet())
        if (f.name == QLatin1String("ZDHD0002.ATH"))
            run = f.bytes;
    const QStringList directions = { QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"),
        QStringLiteral("Right") };
    QTemporaryDir dir;
    MeasurementDatabase data;
    if (!data.open(dir.filePath(QStringLiteral("KX.mdb")))) {
        std::fprintf(stderr, "cannot create the database\n");
        return 1;
    }
    RunIdentity identity;
    identity.workpiece = QStringLiteral("T-102");
    identity.date = QDateTime(QDate(2026, 12, 13), QTime(0, 0));
    identity.fileId = 1;
    double best = 1e9;
    int values = 0;
    // The first run writes into empty tables, the later ones replace their rows.
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const AnalysisOutcome out
            = analyseCrawlerRun(data, QStringLiteral("ZDHD0002.ATH"), run, identity, {}, directions);
        const double ms = t.nsecsElapsed() / 1e6;
        if (out.status != AnalysisStatus::Done) {
            std::fprintf(stderr, "the analysis failed: %s\n", qPrintable(out.engineError));
            return 1;
        }
        values = out.values;
        best = std::min(best, ms);
        std::printf("analysis of %d values in %d groups, stored: %.1f ms\n", out.values, out.groups, ms);
    }
    std::printf("best: %.1f ms for %d values (target 500 ms)\n", best, values);
    return 0;
}
