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
    const auto parsed = ParseArguments(args, { QStringLiteral("--id"), QStringLiteral("--lang") }, &error);
    if (!parsed || parsed->positional.size() != 1) {
        std::fprintf(stderr, "tavrine-tool: %s\nusage: tavrine-tool decode [--id IDENTIFIER] [--lang NAME] FILE\n",
            qPrintable(parsed ? QStringLiteral("one file is needed") : error));
        return ExitUsage;
    }
    const QString path = parsed->positional.first();
    const QString identifier = parsed->options.value(QStringLiteral("--id"));
    if (parsed->options.contains(QStringLiteral("--id")))
        error = IdentifierProblem(identifier);
    if (!error.isEmpty())
        return Refuse(error);
    if (!UseLanguage(parsed->options.value(QStringLiteral("--lang"), QStringLiteral("eng")), &error))
        return Refuse(error);

    InstrumentModel model;
    DecodedFile decoded;
    if (!DecodeInstrumentFile(path, identifier, model, decoded, &error))
        return Refuse(error);

    QJsonObject object = DecodedFileToJson(decoded, model);
    if (decoded.kind == FileKind::Ath) {
        // The groups are read only here and by the analysis, with the same bounds.
        CurrentFile file;
        if (!LoadInstrumentFile(path, file, &error))
            return Refuse(error);
        object.insert(QStringLiteral("Ath"),
            CrawlerRunToJson(
                decoded.records.crawlerRun, readAthGroups(file.validBytes(), decoded.records.crawlerRun.groups)));
    }
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return ExitSuccess;
}
