// tavrine-tool list --port PATH
//
// The file list the program's "下载" shows, without downloading: connects to
// the instrument on PATH, reads its directory, prints one line per stored
// file on standard output, its label as the file list shows it and as
// `download --file` takes it, and disconnects.
#include "Subcommand.h"
#include "ToolLink.h"
#include "ToolSupport.h"

#include "link/Download.h"
#include "link/DownloadPrompts.h"

#include <cstdio>
#include <optional>

namespace {
// The directory is at most 4096 entries of 32 bytes: 128 pages, each allowed
// three tries of 3 seconds.
constexpr int DirectoryWaitMs = 20 * 60 * 1000;

// Answers the file list by keeping it and choosing nothing, so the download
// ends after the directory.
class ListOnly : public DownloadPrompts, public DownloadSink {
public:
    bool confirmClearCache(int) override { return true; }
    bool chooseFiles(const QList<FileListItem>& items, CommFileGroup&) override
    {
        listed = items;
        return false;
    }
    void showProgress(int) override { }
    void stepProgress() override { }
    void closeProgress() override { }
    int cachedFileCount() const override { return 0; }
    void clearCache() override { }
    bool fileArrived(const QString&, const QString&, const QByteArray&, const QString&) override { return false; }
    void showFilesArrived() override { }

    std::optional<QList<FileListItem>> listed;
};
} // namespace

int runList(const QStringList& args)
{
    QString error;
    const std::optional<ParsedArguments> parsed = parseArguments(args, { QStringLiteral("--port") }, &error);
    if (!parsed)
        return Refuse(error);
    const QString port = parsed->options.value(QStringLiteral("--port"));
    if (port.isEmpty() || !parsed->positional.isEmpty())
        return Refuse(QStringLiteral("usage: tavrine-tool list --port PATH"));

    ToolLink tool(port);
    ListOnly list;
    tool.link().setDownloadPrompts(&list);
    tool.link().setDownloadSink(&list);
    if (!tool.connect())
        return ExitFailed;
    std::optional<DownloadResult> result;
    QObject::connect(&tool.link().download(), &Download::finished, [&result](const DownloadResult& r) { result = r; });
    tool.link().startDownload();
    tool.waitUntil([&] { return result.has_value(); }, DirectoryWaitMs);
    tool.disconnect();
    if (!list.listed)
        return Fail(QStringLiteral("the instrument's file list did not arrive"));
    for (const FileListItem& item : *list.listed)
        std::printf("%s\n", item.label.toUtf8().constData());
    std::fflush(stdout);
    std::fprintf(
        stderr, list.listed->size() == 1 ? "%lld file\n" : "%lld files\n", static_cast<long long>(list.listed->size()));
    return ExitSuccess;
}
