#include "database/ui/WorkpiecesDialog.h"

#include "config/Language.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"
#include "database/ui/WorkpieceEditDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int ListColumns[3] = { PartField::PartID, PartField::PartName, PartField::Material };

QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

WorkpiecesDialog::WorkpiecesDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
    , m_store(data, ui)
{
    setObjectName(QStringLiteral("FormPartInfo"));
    setWindowTitle(QStringLiteral("工件基本信息"));

    SGPartInfo = new QTableWidget(1, 3, this);
    SGPartInfo->setObjectName(QStringLiteral("SGPartInfo"));
    SGPartInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGPartInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGPartInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    SGPartInfo->verticalHeader()->hide();
    QStringList listTitles;
    for (int f : ListColumns)
        listTitles << MessageTable(PartInfoCaptionMessage(f));
    SGPartInfo->setHorizontalHeaderLabels(listTitles);
    SGPartInfo->horizontalHeader()->setStretchLastSection(true);
    connect(SGPartInfo, &QTableWidget::currentCellChanged, this, [this] { showDetail(); });
    connect(SGPartInfo, &QTableWidget::cellClicked, this, [this] { showDetail(); });

    SGPartInfoFull = new QTableWidget(1, 2, this);
    SGPartInfoFull->setObjectName(QStringLiteral("SGPartInfoFull"));
    SGPartInfoFull->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGPartInfoFull->verticalHeader()->hide();
    SGPartInfoFull->setHorizontalHeaderLabels({ QString(), MessageTable(Msg::ValueTitle) });
    SGPartInfoFull->setColumnWidth(0, 110);
    SGPartInfoFull->horizontalHeader()->setStretchLastSection(true);

    QPushButton* stbAdd = button(QStringLiteral("stbAdd"), QStringLiteral("增加(&A)"), this);
    QPushButton* stbChange = button(QStringLiteral("stbChange"), QStringLiteral("修改(&C)"), this);
    QPushButton* stbDelete = button(QStringLiteral("stbDelete"), QStringLiteral("删除(&D)"), this);
    QPushButton* stbExit = button(QStringLiteral("stbExit"), QStringLiteral("退出(&E)"), this);
    connect(stbAdd, &QPushButton::clicked, this, [this] { edit(PartEditMode::Add); });
    connect(stbChange, &QPushButton::clicked, this, [this] { edit(PartEditMode::Change); });
    connect(stbDelete, &QPushButton::clicked, this, &WorkpiecesDialog::stbDeleteClick);
    connect(stbExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : { stbAdd, stbChange, stbDelete, stbExit })
        bar->addWidget(b);
    bar->addStretch();
    auto* grids = new QHBoxLayout;
    grids->addWidget(SGPartInfo, 3);
    grids->addWidget(SGPartInfoFull, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(grids);
    resize(760, 460);

    setWindowTitle(TranslateWindow(this, QStringLiteral("FormPartInfo")));
    refreshList();
    // Every heading whole, in the language's own length.
    SGPartInfo->horizontalHeader()->setMinimumSectionSize(0);
    for (int c = 0; c < SGPartInfo->columnCount(); ++c)
        SGPartInfo->setColumnWidth(
            c, std::max(SGPartInfo->columnWidth(c), SGPartInfo->horizontalHeader()->sectionSizeHint(c)));
}

void WorkpiecesDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshList();
}

void WorkpiecesDialog::refreshList()
{
    const int keep = std::max(0, SGPartInfo->currentRow());
    const QList<PartInfoRecord> records = m_store.list();
    {
        const QSignalBlocker block(SGPartInfo);
        // An empty table still shows one empty row under the titles.
        SGPartInfo->setRowCount(std::max<int>(1, static_cast<int>(records.size())));
        SGPartInfo->clearContents();
        for (int r = 0; r < records.size(); ++r) {
            for (int c = 0; c < 3; ++c)
                SGPartInfo->setItem(r, c, readOnlyItem(records[r][ListColumns[c]]));
        }
        SGPartInfo->setCurrentCell(std::min(keep, SGPartInfo->rowCount() - 1), 0);
    }
    showDetail();
}

void WorkpiecesDialog::showDetail()
{
    SGPartInfoFull->clearContents();
    SGPartInfoFull->setRowCount(1);
    SGPartInfoFull->setItem(0, 0, readOnlyItem(MessageTable(PartInfoCaptionMessage(PartField::PartID))));
    m_shown.reset();
    const QTableWidgetItem* numberCell = SGPartInfo->item(std::max(0, SGPartInfo->currentRow()), 0);
    const QString number = numberCell ? numberCell->text() : QString();
    if (number.isEmpty())
        return;
    m_shown = m_store.find(number);
    if (!m_shown)
        return;
    SGPartInfoFull->setRowCount(PartField::Count);
    for (int f = 0; f < PartField::Count; ++f) {
        SGPartInfoFull->setItem(f, 0, readOnlyItem(MessageTable(PartInfoCaptionMessage(f))));
        SGPartInfoFull->setItem(f, 1, readOnlyItem(PartInfoDisplayText(f, (*m_shown)[f])));
    }
}

void WorkpiecesDialog::edit(PartEditMode mode)
{
    // A new workpiece starts from empty fields; a change starts from the one shown.
    const PartInfoRecord start = mode == PartEditMode::Add ? PartInfoRecord{} : m_shown.value_or(PartInfoRecord{});
    WorkpieceEditDialog dialog(m_store, mode, start, this);
    dialog.exec();
    refreshList();
}

void WorkpiecesDialog::stbDeleteClick()
{
    // A copy: the question's box re-activates this window, which re-reads the detail.
    const QString number = m_shown ? (*m_shown)[PartField::PartID] : QString();
    m_store.remove(number);
    refreshList();
}

void WorkpiecesDialog::run(QWidget* parent, MeasurementDatabase& data, Interaction& ui)
{
    WorkpiecesDialog window(data, ui, parent);
    window.exec();
}
