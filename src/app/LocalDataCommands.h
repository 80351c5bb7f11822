#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "playback/ui/LocalDataWindow.h"

class MainWindow;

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
    // shows the last one; a folder among them opens the window on it.
    void openPaths(const QStringList& paths);
    // Reads one listed file; false when it was refused.
    bool read(const LocalFile& file);

    LocalDataWindow* window() const { return m_window; }

private:
    LocalDataWindow& ensureWindow();
    MainWindow& m_main;
    QPointer<LocalDataWindow> m_window;
};
