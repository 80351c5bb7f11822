#pragma once
#include "config/UserText.h"
#include "database/StoredFileRow.h"

#include <QList>
#include <QString>

class DataCache;
class Interaction;
class MeasurementDatabase;

// The items of the database window's filter box and sort box.
enum FileKindFilterItem { FilterAll = 0, FilterSet, FilterWav, FilterThk, FilterAth, FilterItemCount };
enum StoredFileSortItem { SortByFileId = 0, SortByDate, SortByFileName, SortByFileExt, SortItemCount };

// The logic of the database window "测量数据库": the list of stored files
// with its filter and sort, recall into the cache, deleting one file and
// deleting all files of the chosen kind. Questions and messages go through
// the Interaction; the window only shows rows() and forwards its buttons.
class StoredFileBrowser {
public:
    StoredFileBrowser(MeasurementDatabase& data, DataCache& cache, Interaction& ui);

    // Lists every stored file in FileID order, filter off.
    void open();
    // Marks the list closed (recall and the exit button do); its rows stay
    // readable until the next open.
    void close();
    bool isOpen() const { return m_open; }

    // Lists only the chosen kind, in FileID order again; the sort returns to
    // its first item so that the sort box and the list agree.
    void setFilter(int item);
    int filter() const { return m_filter; }
    // Sorts the listed rows ascending by FileID, date, name or kind (ties in FileID order).
    void setSort(int item);
    int sort() const { return m_sort; }

    const QList<StoredFileRow>& rows() const { return m_rows; }

    // Recalls row `row` into the cache, where it becomes the current record.
    // No row: message 85. A file larger than the received-file buffer is not
    // recalled: message 71. True when recalled (the window then closes).
    bool recall(int row);
    // Deletes row `row` after asking (message 89); the analysis rows of an
    // "ATH" file go with it, in one transaction, unless another stored row
    // still carries the same FileID. No row: message 87.
    bool deleteOne(int row);
    // Deletes every stored file of the filter's kind after asking; with the
    // filter on all kinds or on automatic thickness every analysis row goes
    // too, in one transaction. Nothing listed: message 87.
    bool deleteAll();
    // The question deleteAll asks, built from the message table.
    UserText deleteAllQuestion() const;

    // "SET", "WAV", "THK", "ATH" for filter items 1 to 4, empty for all.
    static QString fileKindOfFilter(int item);

private:
    void reload();
    void applySort();
    bool validRow(int row) const { return row >= 0 && row < m_rows.size(); }

    MeasurementDatabase& m_data;
    DataCache& m_cache;
    Interaction& m_ui;
    QList<StoredFileRow> m_rows;
    int m_filter = FilterAll;
    int m_sort = SortByFileId;
    bool m_open = false;
};
