#pragma once
#include <QObject>

class MainWindow;

// The automatic-thickness page's commands on the run on display: look at
// the analysed result, and correct its group or value rows. (The analysis
// itself joins them when the crawler-run logic is in.)
class ThicknessCommands : public QObject {
    Q_OBJECT
public:
    explicit ThicknessCommands(MainWindow& main);

    void viewResult();
    void editGroups();
    void editValues();

private:
    // The FileID of the cache's current record, or nothing (no database, no record).
    bool currentRun(int& fileId) const;
    // True when the run has value rows; otherwise tells the user.
    bool hasAnalysis(int fileId) const;
    MainWindow& m_main;
};
