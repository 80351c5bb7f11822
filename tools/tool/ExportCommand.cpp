// tavrine-tool export [--id IDENTIFIER] FILE --out DIR
// Writes a parameter set, waveform or thickness file as "当前数据导出" does:
// DIR/NAME.KIND with the file's bytes unchanged, and beside it DIR/NAME.LOG,
// the side file with the instrument's name for the file and the identifier
// of the instrument that made it (from --id, else the file's own side file,
// else the family's default model U10400000000), so that the pair reads back
// with the right model. The file is first decoded as decode does; one that
// does not decode is not exported.
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/ModelRegistry.h"
#include "config/WholeFile.h"
#include "data/Dispatch.h"
#include "data/ExportFiles.h"

#include <QDir>

#include <cstdio>

namespace {
constexpr const char* ExportUsage = "usage: tavrine-tool export [--id IDENTIFIER] FILE --out DIR";
} // namespace

int runExport(const QStringList& args)
{
    QString error;
    const QString idOption = QStringLiteral("--id");
    const QString outOption = QStringLiteral("--out");
    const auto parsed = parseArguments(args, { idOption, outOption }, &error);
    if (parsed && parsed->positional.size() != 1)
        error = QStringLiteral("one file is needed");
    else if (parsed && parsed->options.value(outOption).isEmpty())
        error = QStringLiteral("the folder to write to is needed (--out DIR)");
    else if (parsed && parsed->options.contains(idOption))
        error = identifierProblem(parsed->options.value(idOption));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tavrine-tool: %s\n%s\n", qPrintable(error), ExportUsage);
        return ExitUsage;
    }
    const QString path = parsed->positional.first();
    const QString kind = instrumentKindName(path).right(3);
    if (!isExportableKind(kind))
        return Refuse(QStringLiteral("%1: only parameter sets (.SET), waveforms (.WAV) and thickness files (.THK) "
                                     "are exported")
                          .arg(path));
    // Only a file that decodes is exported, as decode reads it: an empty or
    // cut file, or one of another model, would be archived as if it were a
    // measurement.
    InstrumentModel model;
    DecodedFile decoded;
    LocalRead read;
    if (!decodeInstrumentFile(path, parsed->options.value(idOption), model, decoded, &error, &read))
        return Refuse(error);
    // The folder is made as demo and download make theirs; only a file that
    // will be written makes it.
    const QDir out(parsed->options.value(outOption));
    if (!out.mkpath(QStringLiteral(".")))
        return Fail(QStringLiteral("cannot create %1").arg(out.path()));
    const QString stem = read.file.fileName.chopped(4);
    // The instrument's name for the file as its own side file carried it;
    // without a side file, the file's name on disk.
    const QString instrumentName = read.file.companionMissing ? stem : read.file.instrumentName;
    if (!writeWholeFiles(exportedFiles(out.filePath(stem), kind, read.bytes, instrumentName, model.identifier), &error))
        return Fail(QStringLiteral("cannot export %1: %2").arg(path, error));
    return ExitSuccess;
}
