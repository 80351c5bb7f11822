/*
 * Keeps the database window's list of stored files. The kind filter, sort and search form one
 * StoredFileQuery, and each change to them calls reload(), which drops the cached pages and counts
 * the rows again. Rows are read on demand, one page of PageSize at a time, through page(). It
 * keeps at most KeptPages pages and drops the one read least recently. Recalling a listed row
 * fetches its whole file into the DataCache and closes the browser; deleting goes to the
 * MeasurementDatabase and then reloads, so the count and pages match the stored rows.
 */
#include "database/StoredFileBrowser.h"

#include "database/DataCache.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"

StoredFileBrowser::StoredFileBrowser(MeasurementDatabase& data, DataCache& cache)
    : m_data(data)
    , m_cache(cache)
{
}

// FilterAll and any unknown item give the empty text, which the database reads as every kind.
QString StoredFileBrowser::fileKindOfFilter(int item)
{
    switch (item) {
    case FilterSet:
        return QStringLiteral("SET");
    case FilterWav:
        return QStringLiteral("WAV");
    case FilterThk:
        return QStringLiteral("THK");
    case FilterAth:
        return QStringLiteral("ATH");
    default:
        return QString();
    }
}

// Opening always starts from every kind in file-number order with no search text or dates,
// whatever the window showed before.
void StoredFileBrowser::open()
{
    m_open = true;
    m_filter = FilterAll;
    m_query = StoredFileQuery{};
    reload();
}

void StoredFileBrowser::close()
{
    m_open = false;
}

void StoredFileBrowser::setFilter(int item)
{
    // An item outside the list falls back to FilterAll, and a new filter also returns the order to
    // file numbers ascending.
    m_filter = (item >= 0 && item < FilterItemCount) ? item : FilterAll;
    m_query.kind = fileKindOfFilter(m_filter);
    m_query.sortColumn = StoredFileColumn::FileNumber;
    m_query.descending = false;
    m_open = true;
    reload();
}

void StoredFileBrowser::setSort(int item)
{
    switch (item) {
    case SortByDate:
        setSortColumn(StoredFileColumn::Date, false);
        break;
    case SortByFileName:
        setSortColumn(StoredFileColumn::FileName, false);
        break;
    case SortByFileExt:
        setSortColumn(StoredFileColumn::Kind, false);
        break;
    default:
        setSortColumn(StoredFileColumn::FileNumber, false);
        break;
    }
}

int StoredFileBrowser::sort() const
{
    // The sort items are all ascending, so a descending order set through setSortColumn is
    // reported as the file-number item.
    if (m_query.descending)
        return SortByFileId;
    switch (m_query.sortColumn) {
    case StoredFileColumn::Date:
        return SortByDate;
    case StoredFileColumn::FileName:
        return SortByFileName;
    case StoredFileColumn::Kind:
        return SortByFileExt;
    default:
        return SortByFileId;
    }
}

void StoredFileBrowser::setSortColumn(StoredFileColumn column, bool descending)
{
    m_query.sortColumn = column;
    m_query.descending = descending;
    reload();
}

void StoredFileBrowser::setSearch(const QString& text, const QDate& from, const QDate& to)
{
    m_query.text = text;
    m_query.from = from;
    m_query.to = to;
    reload();
}

void StoredFileBrowser::reload()
{
    // The cached pages belong to the old query, so they are dropped before the count is read
    // again; page() then reads pages lazily.
    m_pages.clear();
    m_pageUse.clear();
    m_count = m_data.countStoredFiles(m_query);
}

const QList<StoredFileRow>& StoredFileBrowser::page(int number) const
{
    auto found = m_pages.find(number);
    if (found == m_pages.end()) {
        // At the limit, the page at the front of m_pageUse goes: it is the least recently read,
        // because every read moves its page to the back.
        if (m_pages.size() >= KeptPages)
            m_pages.remove(m_pageUse.takeFirst());
        found = m_pages.insert(number, m_data.storedFilesPage(m_query, number * PageSize, PageSize));
    } else {
        m_pageUse.removeOne(number);
    }
    m_pageUse << number;
    return *found;
}

StoredFileRow StoredFileBrowser::row(int row) const
{
    if (!hasRow(row))
        return {};
    // Row r is place r % PageSize of page r / PageSize; if PageSize were 100, row 250 would be
    // place 50 of page 2. A page may hold fewer rows than the count promised when rows were
    // deleted since reload, so a place beyond it gives an empty row.
    const QList<StoredFileRow>& rows = page(row / PageSize);
    const int at = row % PageSize;
    return at < rows.size() ? rows[at] : StoredFileRow{};
}

QList<StoredFileRow> StoredFileBrowser::allRows() const
{
    return m_data.storedFilesPage(m_query, 0, -1);
}

RecallStatus StoredFileBrowser::recall(int index)
{
    const StoredFileRow listed = row(index);
    // An empty extension marks the empty row that row() returns for a place with nothing in it.
    if (!hasRow(index) || listed.extension.isEmpty())
        return RecallStatus::NothingChosen;
    // The listed byte count refuses a file too large for the receive buffer before its bytes are
    // read, and the check is repeated on the bytes themselves.
    if (listed.byteCount > ReceiveBufferCapacity)
        return RecallStatus::TooLarge;
    const std::optional<CachedFile> f = m_data.recallFile(listed.rowId);
    if (!f) {
        // The row was deleted after the list was read, so the list is read again before the row is
        // reported gone.
        reload();
        return RecallStatus::Gone;
    }
    if (f->bytes.size() > ReceiveBufferCapacity)
        return RecallStatus::TooLarge;
    m_cache.appendRecalledFile(*f);
    close();
    return RecallStatus::Recalled;
}

UserText StoredFileBrowser::deleteQuestion(int index) const
{
    const StoredFileRow listed = row(index);
    return UserText::program("DeleteStoredFileQuestion")
        .arg(listed.baseName + QLatin1Char('.') + listed.extension)
        .arg(savedDateText(listed.savedDate));
}

StoreOutcome StoredFileBrowser::deleteOne(int index)
{
    if (!hasRow(index))
        return StoreOutcome::refused(StoreStatus::NothingChosen);
    QString error;
    const bool done = m_data.deleteStoredFile(row(index), &error);
    // The list is reloaded on failure too, so it matches what is stored.
    reload();
    return done ? StoreOutcome{} : StoreOutcome::engineFailed(error);
}

UserText StoredFileBrowser::deleteAllQuestion() const
{
    UserText q = Msg::DeleteAllQuestionHead;
    const UserText kind = DbMsg::FilterItems[m_filter];
    // A single-kind filter adds its item name and extension in brackets; every other filter adds
    // only a space.
    switch (m_filter) {
    case FilterSet:
        q = q + UserText::value(QStringLiteral(" [")) + kind + UserText::value(QStringLiteral("(.SET)] "));
        break;
    case FilterWav:
        q = q + UserText::value(QStringLiteral("[")) + kind + UserText::value(QStringLiteral("(.WAV)] "));
        break;
    case FilterThk:
        q = q + UserText::value(QStringLiteral(" [")) + kind + UserText::value(QStringLiteral("(.THK)] "));
        break;
    case FilterAth:
        q = q + UserText::value(QStringLiteral(" [")) + kind + UserText::value(QStringLiteral("(.ATH)] "));
        break;
    default:
        q = q + UserText::value(QStringLiteral(" "));
        break;
    }
    return q + Msg::DeleteAllQuestionTail;
}

StoreOutcome StoredFileBrowser::deleteAll()
{
    // Every analysis result goes with all files or all automatic-thickness
    // files, also the results of runs analysed but never stored.
    QString error;
    const bool done
        = m_data.deleteStoredFiles(fileKindOfFilter(m_filter), m_filter == FilterAll || m_filter == FilterAth, &error);
    // Deleting resets the order to file numbers ascending but keeps the filter and the search.
    m_query.sortColumn = StoredFileColumn::FileNumber;
    m_query.descending = false;
    reload();
    return done ? StoreOutcome{} : StoreOutcome::engineFailed(error);
}
