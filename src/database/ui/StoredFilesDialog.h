#pragma once
#include "database/StoredFileBrowser.h"

#include <QDialog>

class DataCache;
class Interaction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;
class QTimer;
class MeasurementDatabase;
class StoredFilesModel;

// "测量数据库": the stored files, with kind filter, text search, date range,
// sort by any column, recall and delete. The list is read page by page as
// it is shown. Recalling a file puts it into the data cache as the current
// record and closes the window with Accepted; the main window then shows
// the record.
class StoredFilesDialog : public QDialog {
    Q_OBJECT
public:
    // Grid columns, in StoredFileColumn order; the file number is hidden.
    enum Column {
        ColFileName = int(StoredFileColumn::FileName),
        ColExtension = int(StoredFileColumn::Kind),
        ColInstrument = int(StoredFileColumn::Instrument),
        ColWorkpiece = int(StoredFileColumn::Workpiece),
        ColDate = int(StoredFileColumn::Date),
        ColNote = int(StoredFileColumn::Description),
        ColFileNumber = int(StoredFileColumn::FileNumber),
        ColumnCount = StoredFileColumnCount
    };

    StoredFilesDialog(MeasurementDatabase& data, DataCache& cache, Interaction& ui, QWidget* parent = nullptr);

    // "调出" of the main window: shows the window modally; true when a file
    // was recalled (it is then the cache's current record).
    static bool recall(QWidget* parent, MeasurementDatabase& data, DataCache& cache, Interaction& ui);

    const StoredFileBrowser& browser() const { return m_browser; }
    // The text of a listed cell, as the grid shows it.
    QString cellText(int row, int column) const;
    // Lists what the search field and the two dates say now (typing applies
    // it by itself after a short pause).
    void applySearch();

    QTableView* fileGrid = nullptr;
    QComboBox* kindFilterBox = nullptr;
    QComboBox* sortBox = nullptr;
    QLineEdit* searchEdit = nullptr;
    QDateEdit* fromDateEdit = nullptr; // at its lowest date: no limit
    QDateEdit* toDateEdit = nullptr;   // at its lowest date: no limit

private:
    void showList(int selectRow = 0);
    void chooseKindFilter(int item);
    void chooseSort(int item);
    void sortByColumn(int column, Qt::SortOrder order);
    void recallSelected();
    void deleteSelected();
    void deleteAllListed();
    void closeList();
    void showSortState();
    int selectedRow() const;

    Interaction& m_ui;
    StoredFileBrowser m_browser;
    StoredFilesModel* m_model = nullptr;
    QTimer* m_searchPause = nullptr;
};
