#pragma once
// What the link benchmarks share: a main window that shows nothing; the
// simulator's port is opened through FixedPortPrompts.
#include "config/CommandButtons.h"
#include "config/Interaction.h"
#include "link/DownloadPrompts.h"
#include "link/FixedPortPrompts.h"
#include "link/InstrumentLink.h"
#include "link/LinkOutcome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>

#include <QtGlobal>

#include <ctime>

#include <algorithm>
#include <vector>

using QuietShell = SilentShell;

inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// The monotonic clock in microseconds, as the simulator's log gives it.
inline qint64 simLogNow()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Runs the event loop until `done` or `limitMs` has passed; false on the latter.
template <typename Done> bool waitUntil(Done done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// How the link's exchanges ended, for the benchmarks' verdicts.
struct LinkOutcomes {
    explicit LinkOutcomes(InstrumentLink& link)
    {
        QObject::connect(&link.connection(), &Connection::connectFinished,
            [this](const ConnectResult& r) { connects << r.outcome; });
        QObject::connect(&link.connection(), &Connection::connectionLost,
            [this](const QString&, const QString& reason) { lost << reason; });
        QObject::connect(
            &link.download(), &Download::finished, [this](const DownloadResult& r) { downloads << r.outcome; });
    }
    void clear()
    {
        connects.clear();
        downloads.clear();
        lost.clear();
    }
    bool connectFailed() const { return connects.value(0, ConnectOutcome::Connected) != ConnectOutcome::Connected; }

    QList<ConnectOutcome> connects;
    QList<DownloadOutcome> downloads;
    QStringList lost;
};

// The user and the data cache of a benchmark download: every file offered is
// taken, and every file that arrives kept under its label.
class TakeEverything : public DownloadPrompts, public DownloadSink {
public:
    bool confirmClearCache(int) override { return true; }
    bool chooseFiles(const QList<FileListItem>& items, CommFileGroup& group) override
    {
        group.clear();
        for (const FileListItem& item : items)
            group.add(item.position, item.label, item.label);
        return group.count > 0;
    }
    void showProgress(int) override { }
    void stepProgress() override { }
    void closeProgress() override { }
    int cachedFileCount() const override { return static_cast<int>(kept.size()); }
    void clearCache() override { kept.clear(); }
    bool fileArrived(const QString& name, const QString&, const QByteArray& bytes, const QString&) override
    {
        ++files;
        fileBytes += bytes.size();
        kept.insert(name, bytes);
        return true;
    }
    void showFilesArrived() override { }

    int files = 0;
    qint64 fileBytes = 0;
    QMap<QString, QByteArray> kept;
};
