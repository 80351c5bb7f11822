#pragma once
#include "config/UserText.h"
#include "database/DatabaseOutcome.h"
#include "database/StoredFileQuery.h"
#include "database/StoredFileRow.h"

#include <QHash>
#include <QList>
#include <QString>

class DataCache;
class MeasurementDatabase;

// The items of the database window's filter box and sort box.
enum FileKindFilterItem { FilterAll = 0, FilterSet, FilterWav, FilterThk, FilterAth, FilterItemCount };
enum StoredFileSortItem { SortByFileId = 0, SortByDate, SortByFileName, SortByFileExt, SortItemCount };

// How recalling a listed file ended.
enum class RecallStatus {
    Recalled,      // the file is the cache's current record
    NothingChosen, // no row chosen or listed (message 85)
    TooLarge,      // larger than the received-file buffer (message 71)
    Gone,          // deleted meanwhile by another program (message 85); the list is read again
};

// The logic of the database window "测量数据库": the list of stored files
// with its kind filter, text search, date range and sort, recall into the
// cache, deleting one file and deleting all files of the chosen kind. The
// list is read from the database a page at a time, when a row of the page
// is first wanted, so an archive of any size opens at once; a change of
// the filter, the search or the sort counts the rows again and forgets the
// pages read. It asks and tells nothing: the window asks the questions it
// offers and turns the outcomes into messages.
class StoredFileBrowser {
public:
    static constexpr int PageSize = 200;
    // Pages kept at most; the ones read longest ago give way.
    static constexpr int KeptPages = 8;

    StoredFileBrowser(MeasurementDatabase& data, DataCache& cache);

    // Lists every stored file in FileID order, without filter or search.
    void open();
    // Marks the list closed (recall and the exit button do); its rows stay
    // readable until the next open.
    void close();
    bool isOpen() const { return m_open; }

    // Lists only the chosen kind, in FileID order again; the sort returns to
    // its first item so that the sort box and the list agree.
    void setFilter(int item);
    int filter() const { return m_filter; }
    // The sort box: ascending by FileID, date, name or kind (ties in FileID order).
    void setSort(int item);
    // The sort box item that shows the current sort; SortByFileId for a
    // column the box does not offer.
    int sort() const;
    // A column heading clicked: sorts by that column, either way.
    void setSortColumn(StoredFileColumn column, bool descending);
    StoredFileColumn sortColumn() const { return m_query.sortColumn; }
    bool sortDescending() const { return m_query.descending; }
    // The search text and the date range (an invalid date: no limit).
    void setSearch(const QString& text, const QDate& from, const QDate& to);
    const StoredFileQuery& query() const { return m_query; }

    int rowCount() const { return m_count; }
    bool hasRow(int row) const { return row >= 0 && row < m_count; }
    // Listed row `row`, read with its page when not read yet; an empty row
    // when it is not listed (or went away since the count).
    StoredFileRow row(int row) const;
    // Every listed row, all pages read: for tools and checks, not the window.
    QList<StoredFileRow> allRows() const;

    // Recalls row `row` into the cache, where it becomes the current record
    // and the list closes (the window then closes too). A file larger than
    // the received-file buffer is not recalled.
    RecallStatus recall(int row);
    // The question before deleteOne: it names the file (name, kind, date).
    UserText deleteQuestion(int row) const;
    // Deletes row `row`, after the user agreed to deleteQuestion() (a row
    // that is not listed deletes nothing: message 87); the analysis rows of
    // an "ATH" file go with it, in one transaction, unless another stored row
    // still carries the same FileID. The list is read again.
    StoreOutcome deleteOne(int row);
    // Deletes every stored file of the filter's kind, after the user agreed
    // to deleteAllQuestion() (nothing listed: message 87); with the filter
    // on all kinds or on automatic thickness every analysis row goes too, in
    // one transaction. The list is read again in FileID order.
    StoreOutcome deleteAll();
    // The question before deleteAll, built from the message table.
    UserText deleteAllQuestion() const;

    // "SET", "WAV", "THK", "ATH" for filter items 1 to 4, empty for all.
    static QString fileKindOfFilter(int item);

private:
    void reload();
    const QList<StoredFileRow>& page(int number) const;

    MeasurementDatabase& m_data;
    DataCache& m_cache;
    StoredFileQuery m_query;
    int m_filter = FilterAll;
    int m_count = 0;
    bool m_open = false;
    // The pages read since the last reload, by number, and the order they
    // were last wanted in (the most recent last).
    mutable QHash<int, QList<StoredFileRow>> m_pages;
    mutable QList<int> m_pageUse;
};
