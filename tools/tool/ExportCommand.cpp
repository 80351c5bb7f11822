// tavrine-tool export [--id IDENTIFIER] FILE --out DIR
// Writes a parameter set, waveform or thickness file as "当前数据导出" does:
// DIR/NAME.KIND with the file's bytes unchanged, and beside it DIR/NAME.LOG,
// the side file with the instrument's name for the file and the identifier
// of the instrument that made it (from --id, else the file's own side file,
// else the family's default model), so that the pair reads back with the
// right model.
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/ModelRegistry.h"
#include "config/WholeFile.h"
#include "data/CurrentFile.h"
#include "data/ExportFiles.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {
constexpr const char* ExportUsage = "usage: tavrine-tool export [--id IDENTIFIER] FILE --out DIR";
} // namespace

int RunExport(const QStringList& args)
{
    QString error;
    const QString idOption = QStringLiteral("--id");
    const QString outOption = QStringLiteral("--out");
    const auto parsed = ParseArguments(args, { idOption, outOption }, &error);
    if (parsed && parsed->positional.size() != 1)
        error = QStringLiteral("one file is needed");
    else if (parsed && parsed->options.value(outOption).isEmpty())
        error = QStringLiteral("the folder to write to is needed (--out DIR)");
    else if (parsed && parsed->options.contains(idOption))
        error = IdentifierProblem(parsed->options.value(idOption));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tavrine-tool: %s\n%s\n", qPrintable(error), ExportUsage);
        return ExitUsage;
    }
    const QString path = parsed->positional.first();
    const QFileInfo info(path);
    const QString kind = info.fileName().right(3);
    if (!IsExportableKind(kind))
        return Refuse(QStringLiteral("%1: only parameter sets (.SET), waveforms (.WAV) and thickness files (.THK) "
                                     "are exported")
                          .arg(path));
    CurrentFile file;
    if (!LoadInstrumentFile(path, file, &error))
        return Refuse(error);
    // The folder is made as demo and download make theirs; only a file that
    // will be written makes it.
    const QDir out(parsed->options.value(outOption));
    if (!out.mkpath(QStringLiteral(".")))
        return Fail(QStringLiteral("cannot create %1").arg(out.path()));
    const InstrumentModel model = ModelForFile(path, parsed->options.value(idOption));
    const QString stem = info.fileName().chopped(4);
    if (!WriteWholeFiles(ExportedFiles(out.filePath(stem), kind, file.validBytes(), stem, model.identifier), &error))
        return Fail(QStringLiteral("cannot export %1: %2").arg(path, error));
    return ExitSuccess;
}
