#pragma once
#include "database/StoredFileBrowser.h"

#include <QDialog>

class DataCache;
class Interaction;
class QComboBox;
class QTableWidget;
class MeasurementDatabase;

// "测量数据库": the stored files, with filter, sort, recall and delete.
// Recalling a file puts it into the data cache as the current record and
// closes the window with Accepted; the main window then shows the record.
class StoredFilesDialog : public QDialog {
    Q_OBJECT
public:
    // Grid columns, in order; file number, instrument and byte count are hidden.
    enum Column { ColFileNumber, ColDate, ColInstrument, ColFileName, ColExtension, ColNote, ColBytes, ColumnCount };

    StoredFilesDialog(MeasurementDatabase& data, DataCache& cache, Interaction& ui, QWidget* parent = nullptr);

    // "调出" of the main window: shows the window modally; true when a file
    // was recalled (it is then the cache's current record).
    static bool recall(QWidget* parent, MeasurementDatabase& data, DataCache& cache, Interaction& ui);

    const StoredFileBrowser& browser() const { return m_browser; }

    QTableWidget* fileGrid = nullptr;
    QComboBox* kindFilterBox = nullptr;
    QComboBox* sortBox = nullptr;

private:
    void fillGrid(int selectRow = 0);
    void chooseKindFilter(int item);
    void chooseSort(int item);
    void recallSelected();
    void deleteSelected();
    void deleteAllListed();
    void closeList();
    void showSortItem();

    MeasurementDatabase& m_data;
    StoredFileBrowser m_browser;
};
