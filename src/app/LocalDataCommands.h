#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "config/UserText.h"
#include "playback/LocalFolderListing.h"
#include "playback/ui/LocalDataWindow.h"

class CacheCommands;
class CommandBar;
class CommandHost;

// Why a file from disk was not read, in the user's words: its path and the
// reason.
UserText localReadProblem(const QString& path, LocalReadStatus status, const QString& systemReason);

// Instrument files read from disk into the data cache, as if downloaded:
// from the local-data window, from files or a folder dropped on the main
// window, and from the file names the program was started with.
class LocalDataCommands : public QObject {
    Q_OBJECT
public:
    // Files read go into `cache` and onto display; `commands` shows the
    // buttons a file on display allows.
    LocalDataCommands(CommandHost& host, CacheCommands& cache, CommandBar& commands, QObject* parent = nullptr);

    // Shows the local-data window at the main window's right edge.
    void showWindow();
    // Reads each file (its model from its companion file) into the cache and
    // shows the last one; a recording opens the playback window on it, a
    // folder the local-data window. A file that cannot be read is named with
    // its reason. Paths are as the system gives them (pathFromSystem).
    void openPaths(const QStringList& paths);
    // Reads one listed file; false when it was refused.
    bool read(const LocalFile& file);

    LocalDataWindow* window() const { return m_window; }

Q_SIGNALS:
    // A recording was chosen or named: the playback plays it.
    void recordingRequested(const QString& path);

private:
    LocalDataWindow& ensureWindow();
    CommandHost& m_host;
    CacheCommands& m_cache;
    CommandBar& m_commandBar;
    QPointer<LocalDataWindow> m_window;
};
