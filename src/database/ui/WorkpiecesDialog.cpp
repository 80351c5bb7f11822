/*
 * Shows the workpieces in two grids: one lists number, name and material, the other every field of
 * the current row's record. refreshList re-reads every record from WorkpieceStore and keeps the
 * current row index where it can. It then calls showDetail, which looks the current row's number
 * up again with find and keeps the result in m_shown. Add and Change open WorkpieceEditDialog;
 * Delete asks and removes. Each of these acts on m_shown and refreshes afterwards. The list is
 * also re-read each time the window becomes active.
 */
#include "database/ui/WorkpiecesDialog.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ui/NamedWidgets.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"
#include "database/ui/StoreOutcomeMessage.h"
#include "database/ui/WorkpieceEditDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The record fields shown in the list's three columns, in order; both the titles and the cells are
// taken from this table.
constexpr int ListColumns[3] = { WorkpieceField::Number, WorkpieceField::Name, WorkpieceField::Material };

QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Only the editable flag is cleared, so the item stays selectable.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

WorkpiecesDialog::WorkpiecesDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
    , m_store(data)
{
    setObjectName(QStringLiteral("FormPartInfo"));
    setWindowTitle(QStringLiteral("工件基本信息"));

    // The grid starts with one row, as refreshList leaves it when there are no records.
    workpieceGrid = new QTableWidget(1, 3, this);
    workpieceGrid->setObjectName(QStringLiteral("SGPartInfo"));
    workpieceGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    workpieceGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    workpieceGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    workpieceGrid->verticalHeader()->hide();
    QStringList listTitles;
    for (int f : ListColumns)
        listTitles << MessageTable(workpieceCaptionMessage(f));
    workpieceGrid->setHorizontalHeaderLabels(listTitles);
    workpieceGrid->horizontalHeader()->setStretchLastSection(true);
    // A click updates the detail as well, so clicking the row that is already current still
    // re-reads its record.
    connect(workpieceGrid, &QTableWidget::currentCellChanged, this, [this] { showDetail(); });
    connect(workpieceGrid, &QTableWidget::cellClicked, this, [this] { showDetail(); });

    detailGrid = new QTableWidget(1, 2, this);
    detailGrid->setObjectName(QStringLiteral("SGPartInfoFull"));
    detailGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detailGrid->verticalHeader()->hide();
    // The caption column gets no title.
    detailGrid->setHorizontalHeaderLabels({ QString(), MessageTable(Msg::ValueTitle) });
    detailGrid->setColumnWidth(0, 110);
    detailGrid->horizontalHeader()->setStretchLastSection(true);

    QPushButton* stbAdd = namedButton(QStringLiteral("stbAdd"), QStringLiteral("增加(&A)"), this);
    QPushButton* stbChange = namedButton(QStringLiteral("stbChange"), QStringLiteral("修改(&C)"), this);
    QPushButton* stbDelete = namedButton(QStringLiteral("stbDelete"), QStringLiteral("删除(&D)"), this);
    QPushButton* stbExit = namedButton(QStringLiteral("stbExit"), QStringLiteral("退出(&E)"), this);
    connect(stbAdd, &QPushButton::clicked, this, [this] { edit(WorkpieceEditMode::Add); });
    connect(stbChange, &QPushButton::clicked, this, [this] { edit(WorkpieceEditMode::Change); });
    connect(stbDelete, &QPushButton::clicked, this, &WorkpiecesDialog::deleteShown);
    connect(stbExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : { stbAdd, stbChange, stbDelete, stbExit })
        bar->addWidget(b);
    bar->addStretch();
    auto* grids = new QHBoxLayout;
    grids->addWidget(workpieceGrid, 3);
    grids->addWidget(detailGrid, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(grids);
    resize(760, 460);

    setWindowTitle(translateWindow(this, QStringLiteral("FormPartInfo")));
    refreshList();
    // Every heading whole, in the language's own length.
    workpieceGrid->horizontalHeader()->setMinimumSectionSize(0);
    // Each column is widened to at least its header's size hint but is never narrowed.
    for (int c = 0; c < workpieceGrid->columnCount(); ++c)
        workpieceGrid->setColumnWidth(
            c, std::max(workpieceGrid->columnWidth(c), workpieceGrid->horizontalHeader()->sectionSizeHint(c)));
}

void WorkpiecesDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange arrives both when the window gains and when it loses activation;
    // isActiveWindow keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshList();
}

void WorkpiecesDialog::refreshList()
{
    // currentRow is -1 when there is no current row; that case keeps row 0.
    const int keep = std::max(0, workpieceGrid->currentRow());
    const QList<WorkpieceRecord> records = m_store.list();
    {
        // With signals blocked, setRowCount and setCurrentCell cannot call showDetail on a
        // half-filled grid; showDetail runs once at the end instead.
        const QSignalBlocker block(workpieceGrid);
        // An empty table still shows one empty row under the titles.
        workpieceGrid->setRowCount(std::max<int>(1, static_cast<int>(records.size())));
        workpieceGrid->clearContents();
        for (int r = 0; r < records.size(); ++r) {
            for (int c = 0; c < 3; ++c)
                workpieceGrid->setItem(r, c, readOnlyItem(records[r][ListColumns[c]]));
        }
        // For example, if row 5 was current and the list shrinks to 3 records, row 2 becomes
        // current.
        workpieceGrid->setCurrentCell(std::min(keep, workpieceGrid->rowCount() - 1), 0);
    }
    showDetail();
}

void WorkpiecesDialog::showDetail()
{
    detailGrid->clearContents();
    detailGrid->setRowCount(1);
    detailGrid->setItem(0, 0, readOnlyItem(MessageTable(workpieceCaptionMessage(WorkpieceField::Number))));
    // m_shown is reset first, so every early return below leaves no workpiece shown for change or
    // delete to act on.
    m_shown.reset();
    const QTableWidgetItem* numberCell = workpieceGrid->item(std::max(0, workpieceGrid->currentRow()), 0);
    // An empty number means the placeholder row or a missing cell; no lookup is made for it.
    const QString number = numberCell ? numberCell->text() : QString();
    if (number.isEmpty())
        return;
    // The record is read again from the store rather than from the list cells, so the detail shows
    // what is stored; a workpiece deleted meanwhile gives nothing.
    m_shown = m_store.find(number);
    if (!m_shown)
        return;
    detailGrid->setRowCount(WorkpieceField::Count);
    for (int f = 0; f < WorkpieceField::Count; ++f) {
        detailGrid->setItem(f, 0, readOnlyItem(MessageTable(workpieceCaptionMessage(f))));
        detailGrid->setItem(f, 1, readOnlyItem(workpieceDisplayText(f, (*m_shown)[f])));
    }
}

void WorkpiecesDialog::edit(WorkpieceEditMode mode)
{
    // A new workpiece starts from empty fields; a change starts from the one
    // shown, as read, which is what the change is stored against.
    const WorkpieceRecord start
        = mode == WorkpieceEditMode::Add ? WorkpieceRecord{} : m_shown.value_or(WorkpieceRecord{});
    WorkpieceEditDialog dialog(m_store, m_ui, mode, start, this);
    // The result is not looked at: the dialog may have stored a record or closed on an outdated
    // one, and the list is refreshed in every case.
    dialog.exec();
    refreshList();
}

void WorkpiecesDialog::deleteShown()
{
    // A copy: the question's box re-activates this window, which re-reads the detail.
    const QString number = m_shown ? (*m_shown)[WorkpieceField::Number] : QString();
    if (number.isEmpty())
        m_ui.showMessage(Msg::NothingToDelete, Msg::DeleteCaption, MessageIcon::Information);
    else if (m_ui.askYesNo(Msg::DeleteWorkpieceQuestion, Msg::ConfirmDeletionCaption))
        tellStoreOutcome(m_ui, m_store.remove(number));
    refreshList();
}

void WorkpiecesDialog::run(QWidget* parent, MeasurementDatabase& data, Interaction& ui)
{
    WorkpiecesDialog window(data, ui, parent);
    window.exec();
}
