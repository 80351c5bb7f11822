/*
 * Lists the stored files through a browser that keeps the filter, sort, search and rows, with a
 * model reading its rows from it. Each change to the browser's list runs inside
 * m_model->changeList, and then showList selects a row again; where the sort can change as a side
 * effect, showSortState sets the sort box and heading arrow from the browser. Programmatic updates
 * of the box and heading run under QSignalBlocker so they do not call the handlers back. Search
 * text waits for a typing pause, while a date change applies at once.
 */
#include "database/ui/StoredFilesDialog.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ui/NamedWidgets.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"
#include "database/ui/StoreOutcomeMessage.h"
#include "database/ui/StoredFilesModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The lowest date of the two date fields stands for "no limit" and shows empty.
const QDate NoDateLimit(2000, 1, 1);

// The lowest allowed date is NoDateLimit, and at that date Qt shows the special text (a single
// space) in place of the date, so a field at its start reads as empty.
QDateEdit* dateField(const QString& name, QWidget* parent)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setMinimumDate(NoDateLimit);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(NoDateLimit);
    return edit;
}

QDate limitOf(const QDateEdit* edit)
{
    // NoDateLimit becomes a null QDate, the form kept in the browser's query for an open end of
    // the range.
    return edit->date() == NoDateLimit ? QDate() : edit->date();
}

// The sort box's items as columns, for the heading's arrow.
int columnOfSortItem(int item)
{
    // Any item with no column of its own gives -1, which clears the heading's arrow.
    switch (item) {
    case SortByDate:
        return StoredFilesDialog::ColDate;
    case SortByFileName:
        return StoredFilesDialog::ColFileName;
    case SortByFileExt:
        return StoredFilesDialog::ColExtension;
    default:
        return -1;
    }
}

} // namespace

StoredFilesDialog::StoredFilesDialog(MeasurementDatabase& data, DataCache& cache, Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
    , m_browser(data, cache)
{
    setObjectName(QStringLiteral("FormDataBase"));
    setWindowTitle(QStringLiteral("测量数据库"));

    // The browser is opened before the model is made over it, so the model's first rows come from
    // the open browser.
    m_browser.open();
    m_model = new StoredFilesModel(m_browser, this);
    fileGrid = new QTableView(this);
    fileGrid->setObjectName(QStringLiteral("DBGData"));
    fileGrid->setModel(m_model);
    fileGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fileGrid->setWordWrap(false);
    // Rows of one height: the view never measures rows it does not show.
    fileGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's line height plus 6 pixels.
    fileGrid->verticalHeader()->setDefaultSectionSize(fileGrid->fontMetrics().height() + 6);
    fileGrid->verticalHeader()->hide();
    // The file number stays in the model, and cellText can still read it, but the grid never shows
    // it.
    fileGrid->setColumnHidden(ColFileNumber, true);
    QHeaderView* header = fileGrid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // -1 shows no arrow, the same as showSortState does when the browser sorts by file number.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setStretchLastSection(true);
    fileGrid->setColumnWidth(ColFileName, 102);
    fileGrid->setColumnWidth(ColExtension, 70);
    fileGrid->setColumnWidth(ColInstrument, 110);
    fileGrid->setColumnWidth(ColWorkpiece, 100);
    // Wide enough for the storing date in full, with its time of day when it has one.
    fileGrid->setColumnWidth(ColDate, 150);
    // A click on a heading emits sortIndicatorChanged; the handlers' own arrow updates are blocked
    // so they do not come back here.
    connect(header, &QHeaderView::sortIndicatorChanged, this, &StoredFilesDialog::sortByColumn);
    connect(fileGrid, &QTableView::doubleClicked, this, [this] { recallSelected(); });

    kindFilterBox = new QComboBox(this);
    kindFilterBox->setObjectName(QStringLiteral("cbxFileType"));
    for (Msg msg : DbMsg::FilterItems)
        kindFilterBox->addItem(MessageTable(msg));
    sortBox = new QComboBox(this);
    sortBox->setObjectName(QStringLiteral("cbxSort"));
    for (Msg msg : DbMsg::SortItems)
        sortBox->addItem(MessageTable(msg));
    // activated fires only on a choice made by the user, not on setCurrentIndex.
    connect(kindFilterBox, &QComboBox::activated, this, &StoredFilesDialog::chooseKindFilter);
    connect(sortBox, &QComboBox::activated, this, &StoredFilesDialog::chooseSort);

    // The search waits for a pause in the typing, so that each key does not
    // count the list again.
    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("edtSearch"));
    searchEdit->setClearButtonEnabled(true);
    searchEdit->setPlaceholderText(programText("StoredFileSearchHint"));
    fromDateEdit = dateField(QStringLiteral("dtpFrom"), this);
    toDateEdit = dateField(QStringLiteral("dtpTo"), this);
    m_searchPause = new QTimer(this);
    m_searchPause->setSingleShot(true);
    m_searchPause->setInterval(250);
    connect(m_searchPause, &QTimer::timeout, this, &StoredFilesDialog::applySearch);
    // Each keystroke restarts the 250 ms single-shot timer, so applySearch runs once, after the
    // typing stops for that long.
    connect(searchEdit, &QLineEdit::textChanged, m_searchPause, qOverload<>(&QTimer::start));
    connect(fromDateEdit, &QDateEdit::dateChanged, this, &StoredFilesDialog::applySearch);
    connect(toDateEdit, &QDateEdit::dateChanged, this, &StoredFilesDialog::applySearch);

    QPushButton* btnExit = namedButton(QStringLiteral("btnExit"), QStringLiteral("退出"), this);
    QPushButton* btnRecall = namedButton(QStringLiteral("btnRecall"), QStringLiteral("调出数据"), this);
    QPushButton* btnDelete = namedButton(QStringLiteral("btnDelete"), QStringLiteral("删除数据"), this);
    QPushButton* btnDeleteAll = namedButton(QStringLiteral("btnDeleteAll"), QStringLiteral("全部删除"), this);
    connect(btnExit, &QPushButton::clicked, this, &StoredFilesDialog::closeList);
    connect(btnRecall, &QPushButton::clicked, this, &StoredFilesDialog::recallSelected);
    connect(btnDelete, &QPushButton::clicked, this, &StoredFilesDialog::deleteSelected);
    connect(btnDeleteAll, &QPushButton::clicked, this, &StoredFilesDialog::deleteAllListed);

    auto* searchBar = new QHBoxLayout;
    searchBar->addWidget(new QLabel(programText("StoredFileSearchLabel"), this));
    searchBar->addWidget(searchEdit, 1);
    searchBar->addSpacing(12);
    searchBar->addWidget(new QLabel(programText("StoredFileDateFrom"), this));
    searchBar->addWidget(fromDateEdit);
    searchBar->addWidget(new QLabel(programText("StoredFileDateTo"), this));
    searchBar->addWidget(toDateEdit);
    auto* bar = new QHBoxLayout;
    bar->addWidget(namedLabel(QStringLiteral("Label1"), QStringLiteral("筛选："), this));
    bar->addWidget(kindFilterBox);
    bar->addSpacing(12);
    bar->addWidget(namedLabel(QStringLiteral("Label2"), QStringLiteral("排序："), this));
    bar->addWidget(sortBox);
    bar->addStretch();
    bar->addWidget(btnRecall);
    bar->addWidget(btnDelete);
    bar->addWidget(btnDeleteAll);
    bar->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchBar);
    layout->addWidget(fileGrid);
    layout->addLayout(bar);
    resize(820, 460);

    setWindowTitle(translateWindow(this, QStringLiteral("FormDataBase")));
    // With the default row 0, the first listed file is selected when there is any.
    showList();
}

QString StoredFilesDialog::cellText(int row, int column) const
{
    // Reads through the model, so the text is what the grid displays for that cell.
    return m_model->index(row, column).data().toString();
}

int StoredFilesDialog::selectedRow() const
{
    const QModelIndex current = fileGrid->currentIndex();
    // -1 when the grid has no current cell.
    return current.isValid() ? current.row() : -1;
}

void StoredFilesDialog::showList(int selectRow)
{
    const int rows = m_browser.rowCount();
    // The clamp keeps the row inside the list: with 5 rows, deleting row 4 leaves 4 rows and
    // selects row 3. An empty list selects nothing.
    if (rows > 0)
        fileGrid->selectRow(std::clamp(selectRow, 0, rows - 1));
}

void StoredFilesDialog::showSortState()
{
    const QSignalBlocker blockBox(sortBox);
    sortBox->setCurrentIndex(m_browser.sort());
    const QSignalBlocker blockHeader(fileGrid->horizontalHeader());
    // The file number column is hidden, so sorting by it shows no arrow.
    if (m_browser.sortColumn() == StoredFileColumn::FileNumber)
        fileGrid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    else
        fileGrid->horizontalHeader()->setSortIndicator(
            int(m_browser.sortColumn()), m_browser.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void StoredFilesDialog::chooseKindFilter(int item)
{
    // A new filter can change the browser's sort, hence showSortState afterwards.
    m_model->changeList([&] { m_browser.setFilter(item); });
    showSortState();
    showList();
}

void StoredFilesDialog::chooseSort(int item)
{
    m_model->changeList([&] { m_browser.setSort(item); });
    const QSignalBlocker blockHeader(fileGrid->horizontalHeader());
    // A sort box item always shows an ascending arrow, or none when the item has no column.
    fileGrid->horizontalHeader()->setSortIndicator(columnOfSortItem(item), Qt::AscendingOrder);
    showList();
}

void StoredFilesDialog::sortByColumn(int column, Qt::SortOrder order)
{
    // -1 arrives when the arrow is cleared; it and any column beyond the grid are ignored.
    if (column < 0 || column >= ColumnCount)
        return;
    m_model->changeList(
        [&] { m_browser.setSortColumn(static_cast<StoredFileColumn>(column), order == Qt::DescendingOrder); });
    const QSignalBlocker blockBox(sortBox);
    // The box shows the sort item the browser keeps after sorting by this column.
    sortBox->setCurrentIndex(m_browser.sort());
    showList();
}

void StoredFilesDialog::applySearch()
{
    // Stopping the timer keeps a pending timeout from running the same search again after a date
    // change or a direct call.
    m_searchPause->stop();
    const QString text = searchEdit->text().trimmed();
    const QDate from = limitOf(fromDateEdit);
    const QDate to = limitOf(toDateEdit);
    const StoredFileQuery& now = m_browser.query();
    // An unchanged query leaves the list and its selection as they are.
    if (text == now.text && from == now.from && to == now.to)
        return;
    m_model->changeList([&] { m_browser.setSearch(text, from, to); });
    showList();
}

void StoredFilesDialog::recallSelected()
{
    switch (m_browser.recall(selectedRow())) {
    case RecallStatus::Recalled:
        accept();
        return;
    case RecallStatus::TooLarge:
        m_ui.showMessage(Msg::FileTooLarge, Msg::WarningCaption, MessageIcon::Warning);
        return;
    case RecallStatus::Gone:
        m_ui.showMessage(Msg::NothingToRecall, Msg::RecallDataCaption, MessageIcon::Information);
        // An empty change still makes the model read the list again, so the vanished file drops
        // out.
        m_model->changeList([] {});
        showList();
        return;
    case RecallStatus::NothingChosen:
        m_ui.showMessage(Msg::NothingToRecall, Msg::RecallDataCaption, MessageIcon::Information);
        return;
    }
}

void StoredFilesDialog::deleteSelected()
{
    const int row = selectedRow();
    if (!m_browser.hasRow(row)) {
        tellStoreOutcome(m_ui, StoreOutcome::refused(StoreStatus::NothingChosen));
        return;
    }
    if (!m_ui.askYesNo(m_browser.deleteQuestion(row), Msg::ConfirmDeletionCaption))
        return;
    StoreOutcome deleted;
    // The outcome is taken out of the lambda so it can be told after the model has finished its
    // change.
    m_model->changeList([&] { deleted = m_browser.deleteOne(row); });
    tellStoreOutcome(m_ui, deleted);
    // Selecting the deleted row's place keeps the user near where they were, clamped if it was the
    // last row.
    showList(row);
}

void StoredFilesDialog::deleteAllListed()
{
    if (m_browser.rowCount() == 0) {
        tellStoreOutcome(m_ui, StoreOutcome::refused(StoreStatus::NothingChosen));
        return;
    }
    if (!m_ui.askYesNo(m_browser.deleteAllQuestion(), Msg::ConfirmDeletionCaption))
        return;
    StoreOutcome deleted;
    m_model->changeList([&] { deleted = m_browser.deleteAll(); });
    tellStoreOutcome(m_ui, deleted);
    // The box and arrow are set again from the browser, whose sort state may differ after the list
    // is emptied.
    showSortState();
    showList();
}

void StoredFilesDialog::closeList()
{
    m_browser.close();
    // The browser is closed before the window is rejected.
    reject();
}

bool StoredFilesDialog::recall(QWidget* parent, MeasurementDatabase& data, DataCache& cache, Interaction& ui)
{
    StoredFilesDialog window(data, cache, ui, parent);
    // Only recallSelected accepts the window, so true means a file was recalled.
    return window.exec() == QDialog::Accepted;
}
