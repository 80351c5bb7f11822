// The measurement database as a team uses it, on either engine: a file or a
// postgresql:// URL given with --db (its tables are emptied: use a scratch
// database). Prints figures; nothing passes or fails on time. Without a
// mode it runs all three.
//
//   bench_shared_database concurrency --db LOC [--writers 8] [--files 1000]
//       one program saving alone, then WRITERS programs (processes) saving at
//       once: saves per second, files lost, file numbers given twice
//   bench_shared_database scale --db LOC [--rows 100000]
//       opening an empty database and one of ROWS stored files (what the
//       main window waits for at start), and one save into each
//   bench_shared_database crash --db LOC [--runs 50]
//       a saving program killed with SIGKILL at a random moment, RUNS times;
//       after each the database must check out whole (db check's checks)
#include "config/Interaction.h"
#include "database/DatabaseSchema.h"
#include "database/DatabaseTransfer.h"
#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

QString option(const QStringList& args, const QString& name, const QString& fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

CachedFile benchFile(int writer, int n)
{
    CachedFile f;
    f.baseName = QStringLiteral("W%1N%2").arg(writer).arg(n);
    f.extension = QStringLiteral("WAV");
    f.instrumentId = QStringLiteral("U02012345678");
    f.savedDate = QDateTime(QDate(2024, 5, 6), QTime(8, 0));
    f.bytes = QByteArray(6719, char(writer * 17 + n));
    return f;
}

bool openOrSay(MeasurementDatabase& data, const QString& where)
{
    if (data.open(where))
        return true;
    std::fprintf(stderr, "cannot open %s\n", qPrintable(where));
    return false;
}

void emptyTables(MeasurementDatabase& data)
{
    runInTransaction(data.connection(), [&](SqlTransaction&) {
        for (const QString& t : databaseTableNames())
            runStatement(data.connection(), QStringLiteral("DELETE FROM \"%1\"").arg(t));
    });
}

// A child program: saves `files` files (or without end when files is 0).
int runWriter(const QString& where, int writer, int files)
{
    MeasurementDatabase data;
    if (!openOrSay(data, where))
        return 1;
    for (int n = 0; files == 0 || n < files; ++n) {
        QString error;
        if (data.storeFile(benchFile(writer, n), 0, &error) == 0) {
            std::fprintf(stderr, "writer %d: save %d failed: %s\n", writer, n, qPrintable(error));
            return 1;
        }
    }
    return 0;
}

QProcess* startWriter(const QString& where, int writer, int files)
{
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("writer"), QStringLiteral("--db"), where, QStringLiteral("--writer"), QString::number(writer),
            QStringLiteral("--files"), QString::number(files) });
    p->waitForStarted();
    return p;
}

struct Count {
    qint64 rows = 0;
    qint64 distinctNumbers = 0;
};
Count countRows(MeasurementDatabase& data)
{
    const SqlOutcome r = runStatement(
        data.connection(), QStringLiteral(R"(SELECT count(*), count(DISTINCT "FileID") FROM "tabGroup")"));
    return r.ok ? Count{ r.rows.first().value(0).toLongLong(), r.rows.first().value(1).toLongLong() } : Count{};
}

double saveRun(MeasurementDatabase& data, const QString& where, int writers, int files)
{
    emptyTables(data);
    QElapsedTimer t;
    t.start();
    std::vector<QProcess*> running;
    for (int w = 0; w < writers; ++w)
        running.push_back(startWriter(where, w, files));
    for (QProcess* p : running) {
        p->waitForFinished(-1);
        if (p->exitCode() != 0)
            std::fprintf(stderr, "a writer ended with %d\n", p->exitCode());
        delete p;
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    const Count c = countRows(data);
    const qint64 expected = qint64(writers) * files;
    std::printf("%d program(s) x %d files: %8.0f saves/s  (%.2f s)  lost %lld  duplicate numbers %lld\n", writers,
        files, expected / seconds, seconds, static_cast<long long>(expected - c.rows),
        static_cast<long long>(c.rows - c.distinctNumbers));
    return expected / seconds;
}

int runConcurrency(const QString& where, int writers, int files)
{
    MeasurementDatabase data;
    if (!openOrSay(data, where))
        return 1;
    std::printf("database: %s\n", qPrintable(data.databasePath()));
    const double alone = saveRun(data, where, 1, files);
    const double together = saveRun(data, where, writers, files);
    std::printf("all together: %.2f x the saves per second of one program alone\n", together / alone);
    emptyTables(data);
    return 0;
}

// The time to open the database as the program does at start, best of five.
double openMs(const QString& where)
{
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        MeasurementDatabase data;
        QElapsedTimer t;
        t.start();
        data.open(where);
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// The median time of one save of a 6.7 kB waveform file, over 51 saves.
double saveMs(MeasurementDatabase& data)
{
    std::vector<double> times;
    for (int n = 0; n < 51; ++n) {
        QElapsedTimer t;
        t.start();
        data.storeFile(benchFile(99, n), 0);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + 25, times.end());
    return times[25];
}

int runScale(const QString& where, int rows)
{
    MeasurementDatabase data;
    if (!openOrSay(data, where))
        return 1;
    std::printf("database: %s\n", qPrintable(data.databasePath()));
    emptyTables(data);
    data.close();
    const double emptyOpen = openMs(where);
    openOrSay(data, where);
    const double emptySave = saveMs(data);
    emptyTables(data);
    QElapsedTimer fill;
    fill.start();
    runInTransaction(data.connection(), [&](SqlTransaction& tx) {
        QString error;
        if (!runForEachItem(data.connection(),
                QStringLiteral(R"(INSERT INTO "tabGroup" ("FileID", "Date_SaveToDB", "InsID", "FileName", "FileExt",)"
                               R"( "Explain", "ReceivedPack") VALUES (?, ?, ?, ?, ?, ?, ?))"),
                rows,
                [](QSqlQuery& q, qsizetype i) {
                    // The archive: parameter-set sized files (1.3 kB), so that
                    // 100,000 of them fit a test machine's disk twice.
                    const CachedFile f = benchFile(int(i % 7), int(i));
                    const QVariant values[] = { int(i + 1), sqlDateTimeText(f.savedDate), f.instrumentId,
                        f.baseName, QStringLiteral("SET"), QString(), f.bytes.left(1329) };
                    for (int v = 0; v < 7; ++v)
                        q.bindValue(v, values[v]);
                },
                &error))
            tx.fail(error);
    });
    std::printf("filled %d stored files in %.1f s\n", rows, fill.nsecsElapsed() / 1e9);
    data.close();
    const double fullOpen = openMs(where);
    openOrSay(data, where);
    const double fullSave = saveMs(data);
    std::printf("start-up (open the database): empty %7.2f ms   %d files %7.2f ms   (+%.2f ms)\n", emptyOpen, rows,
        fullOpen, fullOpen - emptyOpen);
    std::printf("one save (median of 51):      empty %7.2f ms   %d files %7.2f ms\n", emptySave, rows, fullSave);
    emptyTables(data);
    return 0;
}

int runCrash(const QString& where, int runs)
{
    MeasurementDatabase data;
    if (!openOrSay(data, where))
        return 1;
    std::printf("database: %s\n", qPrintable(data.databasePath()));
    emptyTables(data);
    int whole = 0;
    qint64 rowsBefore = 0;
    for (int run = 0; run < runs; ++run) {
        QProcess* p = startWriter(where, run, 0);
        QThread::msleep(QRandomGenerator::global()->bounded(100, 400));
        ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished(-1);
        delete p;
        // The killed program's connection is gone; the check sees what it left.
        MeasurementDatabase check;
        if (!check.open(where)) {
            std::printf("run %d: the database does not open after the kill\n", run + 1);
            continue;
        }
        const DatabaseCheck c = checkDatabase(check.connection());
        const Count n = countRows(check);
        if (c.problems.isEmpty() && n.rows == n.distinctNumbers && n.rows >= rowsBefore)
            ++whole;
        else
            std::printf("run %d: %s (rows %lld, distinct numbers %lld)\n", run + 1,
                qPrintable(c.problems.join(QStringLiteral("; "))), static_cast<long long>(n.rows),
                static_cast<long long>(n.distinctNumbers));
        rowsBefore = n.rows;
    }
    std::printf("killed a saving program %d times: the database checked out whole %d times (%lld files saved)\n",
        runs, whole, static_cast<long long>(rowsBefore));
    emptyTables(data);
    return whole == runs ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    QTemporaryDir scratch;
    const QString where = option(args, QStringLiteral("--db"), scratch.filePath(QStringLiteral("KX.mdb")));
    if (mode == QLatin1String("writer"))
        return runWriter(where, option(args, QStringLiteral("--writer"), QStringLiteral("0")).toInt(),
            option(args, QStringLiteral("--files"), QStringLiteral("0")).toInt());
    if (mode == QLatin1String("concurrency"))
        return runConcurrency(where, option(args, QStringLiteral("--writers"), QStringLiteral("8")).toInt(),
            option(args, QStringLiteral("--files"), QStringLiteral("1000")).toInt());
    if (mode == QLatin1String("scale"))
        return runScale(where, option(args, QStringLiteral("--rows"), QStringLiteral("100000")).toInt());
    if (mode == QLatin1String("crash"))
        return runCrash(where, option(args, QStringLiteral("--runs"), QStringLiteral("50")).toInt());
    if (mode.isEmpty() || mode.startsWith(QLatin1String("--"))) {
        // All three on the one database, as build-bench/bin/bench_* runs it.
        const int concurrency = runConcurrency(where, 8, 1000);
        const int scale = runScale(where, 100000);
        return concurrency | scale | runCrash(where, 50);
    }
    std::fputs("usage: bench_shared_database [concurrency|scale|crash] [--db FILE_OR_URL] ...\n", stderr);
    return 2;
}
