#pragma once
#include "link/DownloadPrompts.h"

#include <QObject>

#include <memory>

class CacheCommands;
class CommandBar;
class CommandHost;
class DownloadToCache;
class FileDisplay;
class InstrumentCommands;
class DownloadWindows;
class InstrumentLink;
class LinkReport;
class LinkWindows;
class DataCache;
class MainWindowShell;
class MeasurementDatabase;

// The main window's side of the instrument link: it owns the link with its
// windows (connect wait, file list, download progress) and the commands
// that write into the instrument, puts the link's outcomes into words
// (LinkReport), and takes each downloaded file into the data cache and onto
// the display. The link logic itself knows nothing of the cache or the
// database.
class MainLink : public QObject, public DescriptionPrompts {
    Q_OBJECT
public:
    // `shell` is the buttons and lamps the link drives, `host` where it
    // speaks to the user, `cacheCommands` and `commands` where downloaded
    // files are shown and counted.
    MainLink(CommandHost& host, FileDisplay& display, MainWindowShell& shell, CacheCommands& cacheCommands,
        CommandBar& commands, MeasurementDatabase& data, DataCache& cache);
    ~MainLink() override;

    InstrumentLink& link() { return *m_link; }
    InstrumentCommands& commands() { return *m_commands; }
    // The communication menu's items, by their object names.
    void runMenuCommand(const QString& objectName);

    // DescriptionPrompts
    QString askDescription(const QString& label) override;
    QString askWorkpiece() override;

private:
    CommandHost& m_host;
    MeasurementDatabase& m_data;
    std::unique_ptr<DownloadToCache> m_sink;
    std::unique_ptr<LinkWindows> m_linkWindows;
    std::unique_ptr<DownloadWindows> m_downloadWindows;
    std::unique_ptr<InstrumentLink> m_link;
    std::unique_ptr<LinkReport> m_report;
    std::unique_ptr<InstrumentCommands> m_commands;
};
