// tavrine-tool decode [--id IDENTIFIER] [--lang NAME] FILE
#include "RecordsJson.h"
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/ModelRegistry.h"
#include "data/CurrentFile.h"
#include "data/Dispatch.h"

#include <QJsonDocument>

#include <cstdio>

int RunDecode(const QStringList& args)
{
    QString error;
    const auto parsed = ParseArguments(args, {QStringLiteral("--id"), QStringLiteral("--lang")}, &error);
    if (!parsed || parsed->positional.size() != 1) {
        std::fprintf(stderr, "tavrine-tool: %s\nusage: tavrine-tool decode [--id IDENTIFIER] [--lang NAME] FILE\n",
                     qPrintable(parsed ? QStringLiteral("one file is needed") : error));
        return ExitUsage;
    }
    const QString path = parsed->positional.first();
    UseLanguage(parsed->options.value(QStringLiteral("--lang"), QStringLiteral("eng")));

    CurrentFile file;
    if (!LoadInstrumentFile(path, file, &error))
        return Refuse(error);
    const SOFT_INFO_STR model = ModelForFile(path, parsed->options.value(QStringLiteral("--id")));
    const DecodedFile decoded = DispatchFile(file.CurrentFileName, file, model);
    if (!decoded.handled)
        return Refuse(QStringLiteral("%1 is not an instrument file: its name does not end in SET, WAV, THK, REC or ATH")
                          .arg(path));
    if (!decoded.ok)
        return Refuse(QStringLiteral("%1: %2").arg(path, decoded.refusal));

    const QByteArray json = QJsonDocument(DecodedFileToJson(decoded, model)).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return ExitSuccess;
}
