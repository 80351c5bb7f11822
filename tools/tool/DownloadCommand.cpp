// tavrine-tool download --port PATH (--all | --file LABEL ...) [--out DIR] [--db FILE_OR_URL] [--log FILE]
//
// The program's download without its windows: connects to the instrument on
// PATH, reads its directory, reads the chosen files page by page and
// disconnects. --out writes each file under its list label, with the 21-byte
// side file (".LOG") that local data reading takes the name and instrument
// identifier from; a label that is no plain file name, or one that an earlier
// file of the run took, is written under a safe, unique name, and the output
// says which; --db stores each as a new row of the measurement database
// as "存入" does; one of the two is needed. Each file is written whole under
// its name or not at all. Progress goes to standard error; --log records
// every frame both ways with its time, for support. Exit status 0 when every
// chosen file arrived and was kept, 2 for a command that cannot be carried
// out as given, 1 with the reason when the run failed.
#include "LinkReasons.h"
#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/CommandButtons.h"
#include "config/FolderNames.h"
#include "config/ModelRegistry.h"
#include "config/WholeFile.h"
#include "data/SideFile.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "link/Comm.h"
#include "link/DownloadPrompts.h"
#include "link/FixedPortPrompts.h"
#include "link/InstrumentLink.h"
#include "link/SystemClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Long enough for three time-outs of every exchange of a file.
constexpr int ExchangeWaitMs = 60000;

using QuietShell = SilentShell;

// The port named on the command line; a port that will not open says why.
class PortPath : public FixedPortPrompts {
public:
    using FixedPortPrompts::FixedPortPrompts;
    bool choosePort(Transport& comm) override
    {
        if (FixedPortPrompts::choosePort(comm))
            return true;
        error = comm.failure() == OpenFailure::NoPermission
            ? QStringLiteral("no permission to open %1 (join the group %2)").arg(path(), comm.deviceGroup())
            : QStringLiteral("cannot open %1: %2").arg(path(), comm.errorText());
        return false;
    }
    QString error;
};

struct Options {
    QString port;
    bool all = false;
    QStringList labels;
    QString out;
    QString db;
    QString log;
};

// The files go where the options say; the choice is made from the list.
class ToolDownload : public DownloadPrompts, public DownloadSink {
public:
    ToolDownload(const Options& options, MeasurementDatabase* db)
        : m_options(options)
        , m_db(db)
    {
    }

    bool confirmClearCache(int) override { return true; }
    bool chooseFiles(const QList<FileListItem>& items, CommFileGroup& group) override
    {
        group.clear();
        for (const FileListItem& item : items)
            if (m_options.all || m_options.labels.contains(item.label)
                || m_options.labels.contains(item.label.trimmed()))
                group.add(item.position, item.label, item.label);
        for (const QString& wanted : m_options.labels) {
            const bool listed = std::any_of(items.begin(), items.end(),
                [&](const FileListItem& i) { return i.label == wanted || i.label.trimmed() == wanted; });
            if (!listed)
                problems << QStringLiteral("the instrument has no file %1").arg(wanted);
        }
        if (group.count == 0 && problems.isEmpty())
            problems << QStringLiteral("the instrument has no files to download");
        chosen = group.count;
        return problems.isEmpty();
    }
    void showProgress(int maximum) override
    {
        m_pages = maximum + 1;
        m_page = 1;
        report();
    }
    void stepProgress() override
    {
        ++m_page;
        report();
    }
    void closeProgress() override { }

    int cachedFileCount() const override { return 0; }
    void clearCache() override { }
    bool fileArrived(
        const QString& name, const QString& explain, const QByteArray& bytes, const QString& instrumentId) override
    {
        std::fprintf(stderr, "%s: %lld bytes\n", qPrintable(name), static_cast<long long>(bytes.size()));
        // No instrument file is empty: an empty one is a transfer gone wrong.
        if (bytes.isEmpty()) {
            problems << QStringLiteral("%1 arrived empty and was not kept").arg(name);
            return false;
        }
        // Kept in each place asked for, independently: a folder that cannot
        // take the file does not keep it from the database.
        bool kept = m_options.out.isEmpty() || writeOut(name, bytes, instrumentId);
        if (m_db) {
            // Through a cache of its own, as the program stores a file on display.
            m_cache.appendReceivedFile(bytes, name, explain, instrumentId);
            if (m_cache.saveCurrentRecord(*m_db, [] { return true; }) != SaveResult::Saved) {
                problems << QStringLiteral("%1 could not be stored in %2").arg(name, m_options.db);
                kept = false;
            }
        }
        arrived += kept;
        return kept;
    }
    void showFilesArrived() override { }

    int chosen = 0;
    int arrived = 0;
    QStringList problems;

private:
    void report() const { std::fprintf(stderr, "page %d/%d\n", m_page, m_pages); }

    bool writeOut(const QString& label, const QByteArray& bytes, const QString& instrumentId)
    {
        // As "当前数据导出" writes it: P.kind and P.LOG, P being the file's
        // name without its dot and kind; the side file keeps the end of the
        // instrument's name (its 8 bytes) and the identifier. The name on
        // disk is the label made safe (an instrument's name is no path) and,
        // when an earlier file of this run took it, made unique. Both files
        // are written as one pair: a pair that cannot be written whole
        // leaves an earlier download of the same name as it was, and no data
        // file lies there without the side file that names its model.
        const QString fileName = m_names.claim(safeFileName(label));
        if (fileName != label)
            std::fprintf(stderr, "%s: written as %s\n", qPrintable(label), qPrintable(fileName));
        const QString stem = label.left(label.size() - 4);
        const QString dataPath = QDir(m_options.out).filePath(fileName);
        QString reason;
        if (!writeWholeFiles(
                { { dataPath, bytes }, { sideFilePath(dataPath), sideFileBytes(stem, instrumentId) } }, &reason)) {
            problems << QStringLiteral("cannot write %1: %2").arg(dataPath, reason);
            return false;
        }
        return true;
    }

    const Options& m_options;
    FolderNames m_names; // the names given out in the folder --out
    MeasurementDatabase* m_db;
    DataCache m_cache;
    int m_pages = 0;
    int m_page = 0;
};

// Every frame both ways, with the milliseconds since the start. Written as
// the frames pass, so that what happened before a crash is kept; a line that
// cannot be written is remembered and fails the run.
class TrafficLog {
public:
    bool open(const QString& path)
    {
        m_file.setFileName(path);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return true;
        m_error = m_file.errorString();
        return false;
    }
    QString error() const { return m_error; }
    void attach(Transport& comm)
    {
        m_clock.start();
        QObject::connect(&comm, &Transport::bytesWritten, [this](const QByteArray& b) { line('>', b); });
        QObject::connect(&comm, &Transport::chunkReceived, [this](const QByteArray& b) { line('<', b); });
    }

private:
    void line(char direction, const QByteArray& bytes)
    {
        if (!m_file.isOpen() || !m_error.isEmpty())
            return;
        const QByteArray text = QStringLiteral("%1 %2 %3\n")
                                    .arg(m_clock.elapsed(), 8)
                                    .arg(QLatin1Char(direction))
                                    .arg(QString::fromLatin1(bytes.toHex(' ')))
                                    .toLatin1();
        if (m_file.write(text) != text.size() || !m_file.flush())
            m_error = m_file.errorString();
    }
    QFile m_file;
    QString m_error;
    QElapsedTimer m_clock;
};

int usage(const QString& reason)
{
    std::fprintf(stderr,
        "tavrine-tool: %s\nusage: tavrine-tool download --port PATH (--all | --file LABEL ...) "
        "[--out DIR] [--db FILE_OR_URL] [--log FILE]\n",
        qPrintable(reason));
    return ExitUsage;
}

bool parse(const QStringList& args, Options& o, QString* error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--all")) {
            o.all = true;
            continue;
        }
        const bool takesValue = a == QLatin1String("--port") || a == QLatin1String("--file")
            || a == QLatin1String("--out") || a == QLatin1String("--db") || a == QLatin1String("--log");
        if (!takesValue) {
            *error = QStringLiteral("unknown argument %1").arg(a);
            return false;
        }
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("%1 needs a value").arg(a);
            return false;
        }
        const QString v = args[++i];
        if (a == QLatin1String("--port"))
            o.port = v;
        else if (a == QLatin1String("--file"))
            o.labels << v;
        else if (a == QLatin1String("--out"))
            o.out = v;
        else if (a == QLatin1String("--db"))
            o.db = v;
        else
            o.log = v;
    }
    if (o.port.isEmpty())
        *error = QStringLiteral("the port is needed");
    else if (o.all == !o.labels.isEmpty())
        *error = QStringLiteral("give either --all or --file LABEL");
    else if (o.out.isEmpty() && o.db.isEmpty())
        *error = QStringLiteral("say where the files go: --out DIR, --db FILE_OR_URL or both");
    return error->isEmpty();
}

template <typename Done> bool waitUntil(Done done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace

int runDownload(const QStringList& args)
{
    Options options;
    QString error;
    if (!parse(args, options, &error))
        return usage(error);
    if (!options.out.isEmpty() && !QDir().mkpath(options.out))
        return Fail(QStringLiteral("cannot create %1").arg(options.out));

    std::unique_ptr<MeasurementDatabase> db;
    if (!options.db.isEmpty()) {
        db = std::make_unique<MeasurementDatabase>();
        if (const DatabaseOpenOutcome opened = db->open(options.db); !opened) {
            std::fprintf(stderr, "tavrine-tool: cannot open the database %s: %s\n", qPrintable(options.db),
                qPrintable(opened.engineText));
            return ExitFailed;
        }
    }

    SystemClock clock;
    Comm comm(clock);
    TrafficLog log;
    if (!options.log.isEmpty() && !log.open(options.log))
        return Fail(QStringLiteral("cannot write %1: %2").arg(options.log, log.error()));
    log.attach(comm);
    QuietShell shell;
    PortPath port(options.port);
    InstrumentModel model;
    InstrumentLink link(comm, clock, model, shell, port);
    // No window shows the connect succeed: go on at once.
    link.connection().setShowIdentifiedMs(0);
    ToolDownload download(options, db.get());
    link.setDownloadPrompts(&download);
    link.setDownloadSink(&download);
    std::optional<ConnectResult> connectResult;
    std::optional<DownloadResult> downloadResult;
    QString lost;
    QObject::connect(&link.connection(), &Connection::connectFinished,
        [&connectResult](const ConnectResult& result) { connectResult = result; });
    QObject::connect(
        &link.connection(), &Connection::connectionLost, [&lost](const QString& port, const QString& reason) {
            lost = portLostReason(port, reason);
        });
    QObject::connect(&link.download(), &Download::finished,
        [&downloadResult](const DownloadResult& result) { downloadResult = result; });

    std::fprintf(stderr, "connecting on %s\n", qPrintable(options.port));
    link.connectInstrument();
    if (!port.error.isEmpty()) {
        std::fprintf(stderr, "tavrine-tool: %s\n", qPrintable(port.error));
        return ExitFailed;
    }
    const auto connectFailed = [&] { return connectResult && connectResult->outcome != ConnectOutcome::Connected; };
    waitUntil(
        [&] { return link.connection().state() == ConnectionState::Connected || connectFailed(); }, ExchangeWaitMs);
    if (link.connection().state() != ConnectionState::Connected) {
        const ConnectResult silent{ ConnectOutcome::NoAnswer, options.port, {}, {} };
        std::fprintf(stderr, "tavrine-tool: %s\n", qPrintable(connectReason(connectResult.value_or(silent))));
        return ExitFailed;
    }
    std::fprintf(stderr, "connected to %s (%s)\n", qPrintable(link.session().instrumentId),
        qPrintable(link.session().connectedModel.designation));

    link.startDownload();
    waitUntil([&] { return link.download().state() == DownloadState::Idle; }, ExchangeWaitMs * 300);
    link.disconnectInstrument();
    waitUntil([&] { return link.connection().state() == ConnectionState::Disconnected; }, ExchangeWaitMs);

    QStringList reasons = download.problems;
    if (downloadResult && !downloadReason(*downloadResult).isEmpty())
        reasons << downloadReason(*downloadResult);
    if (!lost.isEmpty())
        reasons << lost;
    if (!log.error().isEmpty())
        reasons << QStringLiteral("cannot write %1: %2").arg(options.log, log.error());
    if (download.arrived != download.chosen && reasons.isEmpty())
        reasons << QStringLiteral("%1 of %2 files arrived").arg(download.arrived).arg(download.chosen);
    if (!reasons.isEmpty()) {
        std::fprintf(stderr, "tavrine-tool: %s\n", qPrintable(reasons.join(QStringLiteral("; "))));
        return ExitFailed;
    }
    std::fprintf(stderr, download.arrived == 1 ? "%d file downloaded\n" : "%d files downloaded\n", download.arrived);
    return ExitSuccess;
}
