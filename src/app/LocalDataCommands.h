#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "config/UserText.h"
#include "playback/LocalFolderListing.h"
#include "playback/ui/LocalDataWindow.h"

class MainWindow;

// Why a file from disk was not read, in the user's words: its path and the
// reason.
UserText LocalReadProblem(const QString& path, LocalReadStatus status, const QString& systemReason);

// Instrument files read from disk into the data cache, as if downloaded:
// from the local-data window, from files or a folder dropped on the main
// window, and from the file names the program was started with.
class LocalDataCommands : public QObject {
    Q_OBJECT
public:
    explicit LocalDataCommands(MainWindow& main);

    // Shows the local-data window at the main window's right edge.
    void showWindow();
    // Reads each file (its model from its companion file) into the cache and
    // shows the last one; a recording opens the playback window on it, a
    // folder the local-data window. A file that cannot be read is named with
    // its reason. Paths are as the system gives them (PathFromSystem).
    void openPaths(const QStringList& paths);
    // Reads one listed file; false when it was refused.
    bool read(const LocalFile& file);

    LocalDataWindow* window() const { return m_window; }

private:
    LocalDataWindow& ensureWindow();
    MainWindow& m_main;
    QPointer<LocalDataWindow> m_window;
};
