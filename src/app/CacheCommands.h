#pragma once
#include <QObject>

class CachePositionBar;
class CommandBar;
class CommandHost;
class DataCache;
class DataPages;
class FileDisplay;
class MeasurementDatabase;
class SaveAllPrompts;
struct ShownFile;

// The main window's commands on the data cache and the measurement
// database: store the file on display, recall stored files, empty the cache,
// move through it, and the workpiece and filter-zone editors. It keeps the
// record on display and the one Save stores the same record.
class CacheCommands : public QObject {
    Q_OBJECT
public:
    // `pages` give the panels the save dialog starts from; `commands` and
    // `position` show what the cache holds.
    CacheCommands(CommandHost& host, FileDisplay& display, DataPages& pages, CommandBar& commands,
        CachePositionBar& position, QObject* parent = nullptr);

    // The measurement database and the data cache, created after the main
    // window; null until attached.
    void attach(MeasurementDatabase* data, DataCache* cache);
    MeasurementDatabase* database() const { return m_data; }
    DataCache* cache() const { return m_cache; }
    int unsavedFileCount() const;

    // Puts a file of the data cache into the current file and shows it.
    void showCachedFile(const ShownFile& file);
    // Shows the cache's current record, or why it cannot be shown.
    void showCurrentRecord();
    // The display after the cache was emptied: nothing shown, no current file.
    void showEmptyCache();
    // Shows the position and count counters and the buttons that depend on them.
    void updateCounters();

    void save();
    // "Save all unsaved files": one question, then every file of the cache
    // not yet stored, and one summary at the end.
    void saveAll();
    // Tests answer the questions of saveAll(); null: the windows ask.
    void setSaveAllPrompts(SaveAllPrompts* prompts) { m_saveAllPrompts = prompts; }
    void recall();
    void clear();
    // 0 first, 1 prior, 2 next, 3 last.
    void navigate(int button);
    void editWorkpieces();
    void editFilterZones();

private:
    void showRecordTooLarge();
    CommandHost& m_host;
    FileDisplay& m_display;
    DataPages& m_pages;
    CommandBar& m_commandBar;
    CachePositionBar& m_position;
    MeasurementDatabase* m_data = nullptr;
    DataCache* m_cache = nullptr;
    SaveAllPrompts* m_saveAllPrompts = nullptr;
    int m_shownRecordId = 0; // the cache record on the pages (CachedFile::id), 0: none
};
