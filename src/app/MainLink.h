#pragma once
#include "link/DownloadPrompts.h"

#include <QObject>

#include <memory>

class DownloadToCache;
class InstrumentCommands;
class DownloadWindows;
class InstrumentLink;
class LinkReport;
class LinkWindows;
class DataCache;
class MeasurementDatabase;
class MainWindow;

// The main window's side of the instrument link: it owns the link with its
// windows (connect wait, file list, download progress), forwards the command
// buttons to it, puts its outcomes into words (LinkReport), and takes each
// downloaded file into the data cache and onto the display. The link logic itself knows nothing of the cache or the
// database.
class MainLink : public QObject, public DescriptionPrompts {
    Q_OBJECT
public:
    MainLink(MainWindow& main, MeasurementDatabase& data, DataCache& cache);
    ~MainLink() override;

    InstrumentLink& link() { return *m_link; }

    // DescriptionPrompts
    QString askDescription(const QString& label) override;
    QString askWorkpiece() override;

private:
    MainWindow& m_main;
    MeasurementDatabase& m_data;
    std::unique_ptr<DownloadToCache> m_sink;
    std::unique_ptr<LinkWindows> m_linkWindows;
    std::unique_ptr<DownloadWindows> m_downloadWindows;
    std::unique_ptr<InstrumentLink> m_link;
    std::unique_ptr<LinkReport> m_report;
    std::unique_ptr<InstrumentCommands> m_commands;
};
