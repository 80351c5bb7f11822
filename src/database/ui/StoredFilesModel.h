#pragma once
#include "database/StoredFileBrowser.h"

#include <QAbstractTableModel>

#include <functional>

// The database window's list as a table model over a StoredFileBrowser: a
// row is read from the database only when the view shows it (the browser
// reads its page then), so a list of any length opens at once. Columns are
// those of StoredFileColumn, in that order.
class StoredFilesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StoredFilesModel(StoredFileBrowser& browser, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Runs `change` on the browser's list (filter, search, sort, a delete):
    // the view forgets what it showed and asks again.
    void changeList(const std::function<void()>& change);

    static QString cellText(const StoredFileRow& row, StoredFileColumn column);

private:
    StoredFileBrowser& m_browser;
};
