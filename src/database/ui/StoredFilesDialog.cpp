#include "database/ui/StoredFilesDialog.h"

#include "config/Language.h"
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

namespace {

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

StoredFilesDialog::StoredFilesDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_data(data)
    , m_browser(data, ui)
{
    setObjectName(QStringLiteral("FormDataBase"));
    setWindowTitle(QStringLiteral("测量数据库"));

    DBGData = new QTableWidget(0, ColumnCount, this);
    DBGData->setObjectName(QStringLiteral("DBGData"));
    DBGData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGData->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGData->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGData->verticalHeader()->hide();
    DBGData->setHorizontalHeaderLabels({ MessageTable(Msg::StoredFileNumberTitle), MessageTable(Msg::StoredDateTitle),
        QStringLiteral("仪器编号"), MessageTable(Msg::StoredFileNameTitle), MessageTable(Msg::StoredFileTypeTitle),
        MessageTable(Msg::StoredDescriptionTitle), MessageTable(Msg::StoredDataTitle) });
    for (int c : { ColFileID, ColInsID, ColReceivedPack })
        DBGData->setColumnHidden(c, true);
    // Wide enough for the storing date in full, with its time of day when it has one.
    DBGData->setColumnWidth(ColDate, 150);
    DBGData->setColumnWidth(ColFileName, 102);
    DBGData->setColumnWidth(ColFileExt, 100);
    DBGData->setColumnWidth(ColExplain, 270);
    connect(DBGData, &QTableWidget::cellDoubleClicked, this, [this] { btnRecallClick(); });

    cbxFileType = new QComboBox(this);
    cbxFileType->setObjectName(QStringLiteral("cbxFileType"));
    for (Msg msg : DbMsg::FilterItems)
        cbxFileType->addItem(MessageTable(msg));
    cbxSort = new QComboBox(this);
    cbxSort->setObjectName(QStringLiteral("cbxSort"));
    for (Msg msg : DbMsg::SortItems)
        cbxSort->addItem(MessageTable(msg));
    connect(cbxFileType, &QComboBox::activated, this, &StoredFilesDialog::cbxFileTypeChange);
    connect(cbxSort, &QComboBox::activated, this, &StoredFilesDialog::cbxSortChange);

    QPushButton* btnExit = button(QStringLiteral("btnExit"), QStringLiteral("退出"), this);
    QPushButton* btnRecall = button(QStringLiteral("btnRecall"), QStringLiteral("调出数据"), this);
    QPushButton* btnDelete = button(QStringLiteral("btnDelete"), QStringLiteral("删除数据"), this);
    QPushButton* btnDeleteAll = button(QStringLiteral("btnDeleteAll"), QStringLiteral("全部删除"), this);
    connect(btnExit, &QPushButton::clicked, this, &StoredFilesDialog::btnExitClick);
    connect(btnRecall, &QPushButton::clicked, this, &StoredFilesDialog::btnRecallClick);
    connect(btnDelete, &QPushButton::clicked, this, &StoredFilesDialog::btnDeleteClick);
    connect(btnDeleteAll, &QPushButton::clicked, this, &StoredFilesDialog::btnDeleteAllClick);

    auto* bar = new QHBoxLayout;
    bar->addWidget(label(QStringLiteral("Label1"), QStringLiteral("筛选："), this));
    bar->addWidget(cbxFileType);
    bar->addSpacing(12);
    bar->addWidget(label(QStringLiteral("Label2"), QStringLiteral("排序："), this));
    bar->addWidget(cbxSort);
    bar->addStretch();
    bar->addWidget(btnRecall);
    bar->addWidget(btnDelete);
    bar->addWidget(btnDeleteAll);
    bar->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGData);
    layout->addLayout(bar);
    resize(680, 420);

    setWindowTitle(TranslateWindow(this, QStringLiteral("FormDataBase")));
    m_browser.open();
    fillGrid();
}

void StoredFilesDialog::fillGrid(int selectRow)
{
    const QList<StoredFileRow>& rows = m_browser.rows();
    DBGData->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const StoredFileRow& row = rows[r];
        const QString cells[ColumnCount] = { QString::number(row.FileID), SavedDateText(row.Date_SaveToDB), row.InsID,
            row.FileName, row.FileExt, row.Explain, QStringLiteral("(%1)").arg(row.packSize) };
        for (int c = 0; c < ColumnCount; ++c)
            DBGData->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!rows.isEmpty())
        DBGData->selectRow(std::clamp(selectRow, 0, static_cast<int>(rows.size()) - 1));
}

void StoredFilesDialog::showSortItem()
{
    const QSignalBlocker block(cbxSort);
    cbxSort->setCurrentIndex(m_browser.sort());
}

void StoredFilesDialog::cbxFileTypeChange(int item)
{
    m_browser.setFilter(item);
    showSortItem();
    fillGrid();
}

void StoredFilesDialog::cbxSortChange(int item)
{
    m_browser.setSort(item);
    fillGrid();
}

void StoredFilesDialog::btnRecallClick()
{
    if (m_browser.recall(DBGData->currentRow()))
        accept();
}

void StoredFilesDialog::btnDeleteClick()
{
    const int row = DBGData->currentRow();
    m_browser.deleteOne(row);
    fillGrid(row);
}

void StoredFilesDialog::btnDeleteAllClick()
{
    m_browser.deleteAll();
    showSortItem();
    fillGrid();
}

void StoredFilesDialog::btnExitClick()
{
    m_browser.close();
    reject();
}

bool StoredFilesDialog::recall(QWidget* parent, MeasurementDatabase& data, Interaction& ui)
{
    StoredFilesDialog window(data, ui, parent);
    return window.exec() == QDialog::Accepted;
}
