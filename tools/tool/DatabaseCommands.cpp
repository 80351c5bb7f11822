// tavrine-tool db copy --from FILE_OR_URL --to FILE_OR_URL
// tavrine-tool db check [--db FILE_OR_URL]
//
// copy moves an archive between the embedded file and a shared PostgreSQL
// database (either way, or file to file): every table in one transaction of
// its own into a database whose tables are empty, with a progress line, and
// at the end compares both sides' row counts and checksums. check prints a
// database's layout version, the rows of each table and whether it is whole.
#include "Subcommand.h"

#include "database/DatabaseTransfer.h"
#include "database/MeasurementDatabase.h"

#include <cstdio>
#include <memory>

namespace {

// Opens one side of a copy or check; says on the terminal why it did not open.
bool openOrSay(MeasurementDatabase& data, const QString& where)
{
    // runDatabase sends its first word to copy or check. Each reads its options as name-value
    // pairs, opens its database or databases through openOrSay, and hands the work to copyDatabase
    // or checkDatabase. Both print the per-table summaries and return ExitFailed on any failure
    // and ExitUsage for bad arguments. copy opens the source and then the target, and stops at the
    // first that does not open.
    const DatabaseOpenOutcome opened = data.open(where);
    if (!opened)
        std::fprintf(stderr, "tavrine-tool db: %s\n", qPrintable(openFailureText(opened)));
    return bool(opened);
}

QString optionValue(const QStringList& args, const QString& name, QString* error)
{
    // Takes the word after the first occurrence of name. If name is absent, it returns empty and
    // leaves *error alone. If name is the last word, it sets *error.
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return QString();
    if (at + 1 >= args.size()) {
        *error = QStringLiteral("%1 needs a value").arg(name);
        return QString();
    }
    return args[at + 1];
}

bool onlyKnownOptions(const QStringList& args, const QStringList& known, QString* error)
{
    // Only the even positions are checked, as option names. For example, "--from a --to b" checks
    // "--from" and "--to", never their values.
    for (qsizetype i = 0; i < args.size(); i += 2) {
        if (!known.contains(args[i])) {
            *error = QStringLiteral("unknown option %1").arg(args[i]);
            return false;
        }
    }
    return true;
}

int usage(const QString& error)
{
    std::fprintf(stderr,
        "tavrine-tool db: %s\n"
        "usage: tavrine-tool db copy --from FILE_OR_URL --to FILE_OR_URL\n"
        "       tavrine-tool db check [--db FILE_OR_URL]\n",
        qPrintable(error));
    return ExitUsage;
}

void printSummaries(const QList<TableSummary>& tables)
{
    for (const TableSummary& t : tables)
        std::printf("  %-16s %10lld rows  %s\n", qPrintable(t.table), static_cast<long long>(t.rows),
            t.checksum.left(16).constData());
}

int runCopy(const QStringList& args)
{
    QString error;
    if (!onlyKnownOptions(args, { QStringLiteral("--from"), QStringLiteral("--to") }, &error))
        return usage(error);
    // Both lookups share error, so a missing value after either option is reported.
    const QString from = optionValue(args, QStringLiteral("--from"), &error);
    const QString to = optionValue(args, QStringLiteral("--to"), &error);
    if (!error.isEmpty())
        return usage(error);
    if (from.isEmpty() || to.isEmpty())
        return usage(QStringLiteral("copy needs --from and --to"));
    // The two names are compared as text.
    if (from == to)
        return usage(QStringLiteral("--from and --to name the same database"));
    MeasurementDatabase source;
    MeasurementDatabase target;
    if (!openOrSay(source, from) || !openOrSay(target, to))
        return ExitFailed;
    const CopyResult r = copyDatabase(source.connection(), target.connection(),
        [](const QString& table, qint64 done, qint64 total) {
            // \r rewrites the same line as rows arrive, and a newline follows once a table's count
            // is reached.
            std::fprintf(stderr, "\r%-16s %lld / %lld rows", qPrintable(table), static_cast<long long>(done),
                static_cast<long long>(total));
            if (done == total)
                std::fputc('\n', stderr);
            std::fflush(stderr);
        });
    switch (r.outcome) {
    case CopyOutcome::Copied:
        std::printf("copied %s to %s; rows and checksums agree:\n", qPrintable(source.databasePath()),
            qPrintable(target.databasePath()));
        printSummaries(r.target);
        return ExitSuccess;
    case CopyOutcome::TargetNotEmpty:
        std::fprintf(stderr, "tavrine-tool db: %s already holds rows in %s; copy into an empty database\n",
            qPrintable(target.databasePath()), qPrintable(r.table));
        return ExitFailed;
    case CopyOutcome::Failed:
        // The leading newline ends a progress line that the callback left open.
        std::fprintf(stderr, "\ntavrine-tool db: the copy stopped at %s: %s\n", qPrintable(r.table),
            qPrintable(r.reason));
        return ExitFailed;
    case CopyOutcome::Mismatch:
        std::fprintf(stderr, "tavrine-tool db: %s differs after the copy\nsource:\n", qPrintable(r.table));
        printSummaries(r.source);
        std::fprintf(stderr, "target:\n");
        printSummaries(r.target);
        return ExitFailed;
    }
    return ExitFailed;
}

int runCheck(const QStringList& args)
{
    QString error;
    if (!onlyKnownOptions(args, { QStringLiteral("--db") }, &error))
        return usage(error);
    QString where = optionValue(args, QStringLiteral("--db"), &error);
    if (!error.isEmpty())
        return usage(error);
    // Without --db the default database is checked.
    if (where.isEmpty())
        where = MeasurementDatabase::defaultPath();
    MeasurementDatabase data;
    if (!openOrSay(data, where))
        return ExitFailed;
    const DatabaseCheck check = checkDatabase(data.connection());
    std::printf("database: %s\nlayout version: %d\n", qPrintable(data.databasePath()), check.layoutVersion);
    printSummaries(check.tables);
    if (check.problems.isEmpty()) {
        std::printf("integrity: ok\n");
        return ExitSuccess;
    }
    for (const QString& p : check.problems)
        std::printf("integrity: %s\n", qPrintable(p));
    return ExitFailed;
}

} // namespace

int runDatabase(const QStringList& args)
{
    // The first word chooses the command, and the rest goes to it.
    if (args.isEmpty())
        return usage(QStringLiteral("say copy or check"));
    if (args.first() == QLatin1String("copy"))
        return runCopy(args.mid(1));
    if (args.first() == QLatin1String("check"))
        return runCheck(args.mid(1));
    return usage(QStringLiteral("unknown db command %1").arg(args.first()));
}
