#include "database/StoredFileBrowser.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "database/DataCache.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"

#include <algorithm>

StoredFileBrowser::StoredFileBrowser(MeasurementDatabase& data, DataCache& cache, Interaction& ui)
    : m_data(data)
    , m_cache(cache)
    , m_ui(ui)
{
}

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

void StoredFileBrowser::open()
{
    m_open = true;
    m_filter = FilterAll;
    m_sort = SortByFileId;
    reload();
}

void StoredFileBrowser::close()
{
    m_open = false;
}

void StoredFileBrowser::setFilter(int item)
{
    m_filter = (item >= 0 && item < FilterItemCount) ? item : FilterAll;
    m_sort = SortByFileId;
    m_open = true;
    reload();
}

void StoredFileBrowser::setSort(int item)
{
    m_sort = (item >= 0 && item < SortItemCount) ? item : SortByFileId;
    applySort();
}

void StoredFileBrowser::reload()
{
    m_rows = m_data.storedFiles(fileKindOfFilter(m_filter));
    applySort();
}

void StoredFileBrowser::applySort()
{
    auto key = [this](const StoredFileRow& a, const StoredFileRow& b) -> int {
        switch (m_sort) {
        case SortByDate:
            return a.savedDate < b.savedDate ? -1 : (b.savedDate < a.savedDate ? 1 : 0);
        case SortByFileName:
            return QString::compare(a.baseName, b.baseName);
        case SortByFileExt:
            return QString::compare(a.extension, b.extension);
        default:
            return 0;
        }
    };
    std::sort(m_rows.begin(), m_rows.end(), [&key](const StoredFileRow& a, const StoredFileRow& b) {
        if (const int c = key(a, b); c != 0)
            return c < 0;
        if (a.fileId != b.fileId)
            return a.fileId < b.fileId;
        return a.rowId < b.rowId;
    });
}

bool StoredFileBrowser::recall(int row)
{
    if (!validRow(row) || m_rows[row].extension.isEmpty()) {
        m_ui.showMessage(Msg::NothingToRecall, Msg::RecallDataCaption, MessageIcon::Information);
        return false;
    }
    if (m_rows[row].byteCount > ReceiveBufferCapacity) {
        m_ui.showMessage(Msg::FileTooLarge, Msg::WarningCaption, MessageIcon::Warning);
        return false;
    }
    const std::optional<CachedFile> f = m_data.recallFile(m_rows[row].rowId);
    if (!f) {
        // Deleted meanwhile by another program using the same file.
        m_ui.showMessage(Msg::NothingToRecall, Msg::RecallDataCaption, MessageIcon::Information);
        reload();
        return false;
    }
    if (f->bytes.size() > ReceiveBufferCapacity) {
        m_ui.showMessage(Msg::FileTooLarge, Msg::WarningCaption, MessageIcon::Warning);
        return false;
    }
    m_cache.appendRecalledFile(*f);
    close();
    return true;
}

bool StoredFileBrowser::deleteOne(int row)
{
    if (!validRow(row)) {
        m_ui.showMessage(Msg::NothingToDelete, Msg::DeleteCaption, MessageIcon::Information);
        return false;
    }
    if (!m_ui.askYesNo(Msg::DeleteSelectedQuestion, Msg::ConfirmDeletionCaption))
        return false;

    QString error;
    const bool done = m_data.deleteStoredFile(m_rows[row], &error);
    if (!done)
        m_ui.showError(error);
    reload();
    return done;
}

UserText StoredFileBrowser::deleteAllQuestion() const
{
    UserText q = Msg::DeleteAllQuestionHead;
    const UserText kind = DbMsg::FilterItems[m_filter];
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

bool StoredFileBrowser::deleteAll()
{
    if (m_rows.isEmpty()) {
        m_ui.showMessage(Msg::NothingToDelete, Msg::DeleteCaption, MessageIcon::Information);
        return false;
    }
    if (!m_ui.askYesNo(deleteAllQuestion(), Msg::ConfirmDeletionCaption))
        return false;

    // Every analysis result goes with all files or all automatic-thickness
    // files, also the results of runs analysed but never stored.
    QString error;
    const bool done
        = m_data.deleteStoredFiles(fileKindOfFilter(m_filter), m_filter == FilterAll || m_filter == FilterAth, &error);
    if (!done)
        m_ui.showError(error);
    m_sort = SortByFileId;
    reload();
    return done;
}
