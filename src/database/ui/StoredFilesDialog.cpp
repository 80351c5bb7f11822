#include "database/ui/StoredFilesDialog.h"

#include "config/Language.h"
#include "config/ui/NamedWidgets.h"
#include "config/ui/TranslateWindow.h"
#include "database/CachedFile.h"
#include "database/DatabaseMessages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

StoredFilesDialog::StoredFilesDialog(MeasurementDatabase& data, DataCache& cache, Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_data(data)
    , m_browser(data, cache, ui)
{
    setObjectName(QStringLiteral("FormDataBase"));
    setWindowTitle(QStringLiteral("测量数据库"));

    fileGrid = new QTableWidget(0, ColumnCount, this);
    fileGrid->setObjectName(QStringLiteral("DBGData"));
    fileGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fileGrid->verticalHeader()->hide();
    fileGrid->setHorizontalHeaderLabels({ MessageTable(Msg::StoredFileNumberTitle), MessageTable(Msg::StoredDateTitle),
        QStringLiteral("仪器编号"), MessageTable(Msg::StoredFileNameTitle), MessageTable(Msg::StoredFileTypeTitle),
        MessageTable(Msg::StoredDescriptionTitle), MessageTable(Msg::StoredDataTitle) });
    for (int c : { ColFileNumber, ColInstrument, ColBytes })
        fileGrid->setColumnHidden(c, true);
    // Wide enough for the storing date in full, with its time of day when it has one.
    fileGrid->setColumnWidth(ColDate, 150);
    fileGrid->setColumnWidth(ColFileName, 102);
    fileGrid->setColumnWidth(ColExtension, 100);
    fileGrid->setColumnWidth(ColNote, 270);
    connect(fileGrid, &QTableWidget::cellDoubleClicked, this, [this] { recallSelected(); });

    kindFilterBox = new QComboBox(this);
    kindFilterBox->setObjectName(QStringLiteral("cbxFileType"));
    for (Msg msg : DbMsg::FilterItems)
        kindFilterBox->addItem(MessageTable(msg));
    sortBox = new QComboBox(this);
    sortBox->setObjectName(QStringLiteral("cbxSort"));
    for (Msg msg : DbMsg::SortItems)
        sortBox->addItem(MessageTable(msg));
    connect(kindFilterBox, &QComboBox::activated, this, &StoredFilesDialog::chooseKindFilter);
    connect(sortBox, &QComboBox::activated, this, &StoredFilesDialog::chooseSort);

    QPushButton* btnExit = namedButton(QStringLiteral("btnExit"), QStringLiteral("退出"), this);
    QPushButton* btnRecall = namedButton(QStringLiteral("btnRecall"), QStringLiteral("调出数据"), this);
    QPushButton* btnDelete = namedButton(QStringLiteral("btnDelete"), QStringLiteral("删除数据"), this);
    QPushButton* btnDeleteAll = namedButton(QStringLiteral("btnDeleteAll"), QStringLiteral("全部删除"), this);
    connect(btnExit, &QPushButton::clicked, this, &StoredFilesDialog::closeList);
    connect(btnRecall, &QPushButton::clicked, this, &StoredFilesDialog::recallSelected);
    connect(btnDelete, &QPushButton::clicked, this, &StoredFilesDialog::deleteSelected);
    connect(btnDeleteAll, &QPushButton::clicked, this, &StoredFilesDialog::deleteAllListed);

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
    layout->addWidget(fileGrid);
    layout->addLayout(bar);
    resize(680, 420);

    setWindowTitle(TranslateWindow(this, QStringLiteral("FormDataBase")));
    m_browser.open();
    fillGrid();
}

void StoredFilesDialog::fillGrid(int selectRow)
{
    const QList<StoredFileRow>& rows = m_browser.rows();
    fileGrid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const StoredFileRow& row = rows[r];
        const QString cells[ColumnCount] = { QString::number(row.fileId), savedDateText(row.savedDate),
            row.instrumentId, row.baseName, row.extension, row.note, QStringLiteral("(%1)").arg(row.byteCount) };
        for (int c = 0; c < ColumnCount; ++c)
            fileGrid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!rows.isEmpty())
        fileGrid->selectRow(std::clamp(selectRow, 0, static_cast<int>(rows.size()) - 1));
}

void StoredFilesDialog::showSortItem()
{
    const QSignalBlocker block(sortBox);
    sortBox->setCurrentIndex(m_browser.sort());
}

void StoredFilesDialog::chooseKindFilter(int item)
{
    m_browser.setFilter(item);
    showSortItem();
    fillGrid();
}

void StoredFilesDialog::chooseSort(int item)
{
    m_browser.setSort(item);
    fillGrid();
}

void StoredFilesDialog::recallSelected()
{
    if (m_browser.recall(fileGrid->currentRow()))
        accept();
}

void StoredFilesDialog::deleteSelected()
{
    const int row = fileGrid->currentRow();
    m_browser.deleteOne(row);
    fillGrid(row);
}

void StoredFilesDialog::deleteAllListed()
{
    m_browser.deleteAll();
    showSortItem();
    fillGrid();
}

void StoredFilesDialog::closeList()
{
    m_browser.close();
    reject();
}

bool StoredFilesDialog::recall(QWidget* parent, MeasurementDatabase& data, DataCache& cache, Interaction& ui)
{
    StoredFilesDialog window(data, cache, ui, parent);
    return window.exec() == QDialog::Accepted;
}
