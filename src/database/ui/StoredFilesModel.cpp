/*
 * Presents the rows of a StoredFileBrowser as a Qt table that serves display text only. Row count
 * comes from the browser, column count from StoredFileColumnCount, and each cell's text from
 * cellText applied to the browser's row. Header titles come from the message tables, and every
 * column reports ascending as its initial sort order. Any change to the browser's list must go
 * through changeList, which brackets it in a model reset so attached views drop what they showed
 * and query the model again.
 */
#include "database/ui/StoredFilesModel.h"

#include "config/Language.h"
#include "database/CachedFile.h"

StoredFilesModel::StoredFilesModel(StoredFileBrowser& browser, QObject* parent)
    : QAbstractTableModel(parent)
    , m_browser(browser)
{
}

int StoredFilesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell, and a flat table has none, so only the root
    // reports the browser's rows.
    return parent.isValid() ? 0 : m_browser.rowCount();
}

int StoredFilesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : StoredFileColumnCount;
}

QString StoredFilesModel::cellText(const StoredFileRow& row, StoredFileColumn column)
{
    switch (column) {
    case StoredFileColumn::FileName:
        return row.baseName;
    case StoredFileColumn::Kind:
        return row.extension;
    case StoredFileColumn::Instrument:
        return row.instrumentId;
    case StoredFileColumn::Workpiece:
        return row.workpiece;
    case StoredFileColumn::Date:
        return savedDateText(row.savedDate);
    case StoredFileColumn::Description:
        return row.note;
    case StoredFileColumn::FileNumber:
        // The file id is shown as plain decimal text, so 42 becomes "42".
        return QString::number(row.fileId);
    }
    // Reached only when an out-of-range number was cast to StoredFileColumn.
    return QString();
}

QVariant StoredFilesModel::data(const QModelIndex& index, int role) const
{
    // hasRow stops an index left over from before a list change from reaching the browser; such an
    // index gets an empty variant.
    if (role != Qt::DisplayRole || !index.isValid() || !m_browser.hasRow(index.row()))
        return {};
    // The view's column number is cast straight to the enum, so the column order is the
    // declaration order of StoredFileColumn.
    return cellText(m_browser.row(index.row()), static_cast<StoredFileColumn>(index.column()));
}

QVariant StoredFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return {};
    switch (static_cast<StoredFileColumn>(section)) {
    case StoredFileColumn::FileName:
        return MessageTable(Msg::StoredFileNameTitle);
    case StoredFileColumn::Kind:
        return MessageTable(Msg::StoredFileTypeTitle);
    case StoredFileColumn::Instrument:
        // This one title is looked up by key through programText; the others come from
        // MessageTable.
        return programText("StoredInstrumentTitle");
    case StoredFileColumn::Workpiece:
        return MessageTable(Msg::WorkpieceNumberTitle);
    case StoredFileColumn::Date:
        return MessageTable(Msg::StoredDateTitle);
    case StoredFileColumn::Description:
        return MessageTable(Msg::StoredDescriptionTitle);
    case StoredFileColumn::FileNumber:
        return MessageTable(Msg::StoredFileNumberTitle);
    }
    return {};
}

void StoredFilesModel::changeList(const std::function<void()>& change)
{
    // Views must not read rows while the list is changing, so the reset begins before the change
    // runs and ends after it.
    beginResetModel();
    change();
    endResetModel();
}
