// tavrine-tool demo --out DIR: the demonstration files, each with its 21-byte side file.
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/WholeFile.h"
#include "data/DemoSet.h"
#include "data/SideFile.h"

#include <QDir>
#include <QSet>

#include <cstdio>

namespace {

// Wraps writeWholeFile so that a failure becomes one message naming the path and the reason; error
// is set only when false is returned.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QString reason;
    if (!writeWholeFile(path, bytes, &reason)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace

int runDemo(const QStringList& args)
{
    QString error;
    const auto parsed = parseArguments(args, { QStringLiteral("--out") }, &error);
    // Exactly --out and no positional arguments are accepted. A parse that succeeded but is wrong,
    // e.g. a stray positional, still prints the missing-directory text.
    if (!parsed || !parsed->positional.isEmpty() || !parsed->options.contains(QStringLiteral("--out"))) {
        std::fprintf(stderr, "tavrine-tool: %s\nusage: tavrine-tool demo --out DIR\n",
            qPrintable(parsed ? QStringLiteral("the output directory is needed") : error));
        return ExitUsage;
    }
    const QDir out(parsed->options.value(QStringLiteral("--out")));
    // Creates DIR and any missing parents; an existing folder succeeds.
    if (!out.mkpath(QStringLiteral(".")))
        return Fail(QStringLiteral("cannot create %1").arg(out.path()));

    // Side file names already written. Two demo files whose names map to one side file share it;
    // the first one seen supplies its stem and identifier.
    QSet<QString> sideFiles;
    // The files the simulated instrument serves, and the recordings, which
    // reach the PC only on disk.
    for (const DemoFile& demo : demonstrationSet() + demonstrationRecordings()) {
        if (!writeFile(out.filePath(demo.name), demo.bytes, &error))
            return Fail(error);
        // Drops the four-character ".KIND" ending, e.g. "PROBE.SET" gives "PROBE".
        const QString stem = demo.name.left(demo.name.size() - 4);
        const QString sideName = sideFilePath(demo.name);
        if (!sideFiles.contains(sideName)) {
            if (!writeFile(out.filePath(sideName), sideFileBytes(stem, demo.instrumentId), &error))
                return Fail(error);
            sideFiles.insert(sideName);
        }
        // Only data files are listed on standard output, one path per line; side files are not.
        std::printf("%s\n", qPrintable(out.filePath(demo.name)));
    }
    return ExitSuccess;
}
