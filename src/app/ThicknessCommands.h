#pragma once
#include <QObject>

class CacheCommands;
class CommandHost;
class DataPages;
class FileDisplay;
class SpreadsheetReportCommand;

// The automatic-thickness page's commands on the run on display: look at
// the analysed result, and correct its group or value rows, and analyse the
// crawler run on display.
class ThicknessCommands : public QObject {
    Q_OBJECT
public:
    // The run on display is the cache's current record; `pages` hold the
    // crawler speeds and the operator, `spreadsheets` writes the report
    // workbook.
    ThicknessCommands(CommandHost& host, FileDisplay& display, CacheCommands& cache, DataPages& pages,
        SpreadsheetReportCommand& spreadsheets, QObject* parent = nullptr);

    // Lays the run on display out on the wall and replaces its analysis rows,
    // with the progress bar moving; then offers the result window.
    void analyse();
    void viewResult();
    void editGroups();
    void editValues();
    // The workpiece of the run on display, chosen from the stored workpieces;
    // its analysis, if any, follows at once.
    void chooseWorkpiece();

private:
    // The FileID of the cache's current record, or nothing (no database, no record).
    bool currentRun(int& fileId) const;
    // True when the run has value rows; otherwise tells the user.
    bool hasAnalysis(int fileId) const;
    CommandHost& m_host;
    FileDisplay& m_display;
    CacheCommands& m_cacheCommands;
    DataPages& m_pages;
    SpreadsheetReportCommand& m_spreadsheets;
};
