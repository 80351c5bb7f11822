/*
 * Edits the filter zones of one workpiece in a grid and stores each change as it is made. Choosing
 * a workpiece fills the grid from m_store.zones. An edited cell of a stored row is parsed and sent
 * as an update at once. An inserted row stays pending in m_pendingRow until the user leaves it,
 * changes workpiece, refreshes, deletes or closes; it is then inserted or dropped. m_filling and
 * signal blockers keep the grid's own filling from being taken for user edits. The number columns
 * accept only finite numbers, in the editor and again when a cell is committed.
 */
#include "database/ui/FilterZonesDialog.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ui/NamedWidgets.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"
#include "database/WorkpieceStore.h"
#include "database/ui/StoreOutcomeMessage.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A zone's number in the C locale, as the grid shows it; nothing for text
// that is no finite number ("inf", "nan", more digits than a double holds),
// which would judge every value against a limit no thickness can reach or
// pass.
std::optional<double> finiteNumber(const QString& text)
{
    bool ok = false;
    // Leading and trailing blanks are ignored: " 3.50 " gives 3.5, while "inf" parses but fails
    // isfinite and gives nothing.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Lets through only what can still become a finite number: the validator of
// the C locale accepts "inf" and "nan" as numbers.
class FiniteNumberValidator : public QDoubleValidator {
public:
    explicit FiniteNumberValidator(QObject* parent)
        : QDoubleValidator(parent)
    {
        setLocale(QLocale::c());
        setNotation(QDoubleValidator::StandardNotation);
    }
    State validate(QString& input, int& pos) const override
    {
        // Any letter is refused before the base check, so "inf" and "nan" cannot even be started.
        for (const QChar c : input)
            if (c.isLetter())
                return Invalid;
        const State state = QDoubleValidator::validate(input, pos);
        // A complete number outside the finite range, such as a string of four hundred digits, is
        // turned into Intermediate, so the editor never takes it as final.
        if (state == Acceptable && !finiteNumber(input))
            return Intermediate;
        return state;
    }
};

// The zone name takes at most 50 characters; the four values take numbers only.
class ZoneCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        // Only the name column is limited in length. The thickness, width and limit columns get
        // the validator, owned by the editor. The workpiece and number cells are read-only, so no
        // editor is opened for them.
        if (index.column() == FilterZonesDialog::ColName) {
            e->setMaxLength(WorkpieceTextLimit);
        } else {
            e->setValidator(new FiniteNumberValidator(e));
        }
        (void)option;
        return e;
    }
};

QString numberText(const std::optional<double>& v)
{
    // With 15 significant digits in 'g' format, 2.5 shows as "2.5" and 0.1 as "0.1", not with the
    // binary tail.
    return v ? QString::number(*v, 'g', 15) : QString();
}

std::optional<double> numberOf(const QTableWidgetItem* item)
{
    // A missing or blank cell means no value. Text that is not a finite number also gives nothing,
    // so callers that must tell the two apart check the text themselves, as cellChanged does.
    if (!item || item->text().trimmed().isEmpty())
        return std::nullopt;
    return finiteNumber(item->text());
}

// The zone's number that a grid column shows; nothing for the text columns.
std::optional<double> FilterZone::*numberField(int column)
{
    // The member pointer lets cellChanged put back the stored value of exactly the column that was
    // edited.
    switch (column) {
    case FilterZonesDialog::ColThickness:
        return &FilterZone::thickness;
    case FilterZonesDialog::ColWidth:
        return &FilterZone::width;
    case FilterZonesDialog::ColUpperLimit:
        return &FilterZone::upperLimit;
    case FilterZonesDialog::ColLowerLimit:
        return &FilterZone::lowerLimit;
    default:
        return nullptr;
    }
}

} // namespace

FilterZonesDialog::FilterZonesDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
    , m_store(data)
{
    setObjectName(QStringLiteral("FormFilter"));
    setWindowTitle(QStringLiteral("测厚滤波条件"));

    auto* label = new QLabel(QStringLiteral("工件编号："), this);
    label->setObjectName(QStringLiteral("Label1"));
    workpieceBox = new QComboBox(this);
    workpieceBox->setObjectName(QStringLiteral("cmbPartID"));
    // The workpiece numbers are read once, when the dialog opens. With no current item, nothing is
    // loaded until the user picks one.
    workpieceBox->addItems(WorkpieceStore(data).partIds());
    workpieceBox->setCurrentIndex(-1);
    workpieceBox->setMinimumContentsLength(16);
    // activated fires only on a user's choice, not on setCurrentIndex, so restoring the previous
    // choice in chooseWorkpiece does not call it again.
    connect(workpieceBox, &QComboBox::activated, this, &FilterZonesDialog::chooseWorkpiece);

    zoneGrid = new QTableWidget(0, ColumnCount, this);
    zoneGrid->setObjectName(QStringLiteral("DBGridFilter"));
    QStringList titles;
    for (Msg msg : DbMsg::FilterColumnTitles)
        titles << MessageTable(msg);
    zoneGrid->setHorizontalHeaderLabels(titles);
    zoneGrid->verticalHeader()->hide();
    zoneGrid->horizontalHeader()->setDefaultSectionSize(96);
    zoneGrid->horizontalHeader()->setStretchLastSection(true);
    zoneGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    zoneGrid->setItemDelegate(new ZoneCellDelegate(zoneGrid));
    connect(zoneGrid, &QTableWidget::cellChanged, this, &FilterZonesDialog::cellChanged);
    // Only a move from the pending row to another row posts it; moves between cells of the pending
    // row do not.
    connect(zoneGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (m_pendingRow >= 0 && previousRow == m_pendingRow && row != m_pendingRow)
            postPendingRow();
    });

    insertButton = namedButton(QStringLiteral("btnInsert"), QStringLiteral("插入条件"), this);
    cancelInsertButton = namedButton(QStringLiteral("btnCancel"), QStringLiteral("取消插入"), this);
    deleteButton = namedButton(QStringLiteral("btnDelete"), QStringLiteral("删除条件"), this);
    refreshButton = namedButton(QStringLiteral("btnRefresh"), QStringLiteral("刷新显示"), this);
    QPushButton* btnExit = namedButton(QStringLiteral("btnExit"), QStringLiteral("退出"), this);
    // The four buttons stay disabled until a workpiece is chosen; chooseWorkpiece enables them.
    for (QPushButton* b : { insertButton, cancelInsertButton, deleteButton, refreshButton })
        b->setEnabled(false);
    connect(insertButton, &QPushButton::clicked, this, &FilterZonesDialog::insertZone);
    connect(cancelInsertButton, &QPushButton::clicked, this, &FilterZonesDialog::cancelInsert);
    connect(deleteButton, &QPushButton::clicked, this, &FilterZonesDialog::deleteZone);
    connect(refreshButton, &QPushButton::clicked, this, &FilterZonesDialog::refresh);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(workpieceBox);
    top->addStretch();
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : { insertButton, cancelInsertButton, deleteButton, refreshButton })
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(zoneGrid);
    layout->addLayout(bar);
    resize(720, 380);

    setWindowTitle(translateWindow(this, QStringLiteral("FormFilter")));
}

FilterZonesDialog::~FilterZonesDialog()
{
    // The grid goes after this part of the window: its last signals find nobody.
    zoneGrid->disconnect(this);
}

void FilterZonesDialog::chooseWorkpiece(int item)
{
    const QString part = item >= 0 ? workpieceBox->itemText(item) : QString();
    if (part.isEmpty())
        return;
    // When the pending row is kept (the user declined to drop it empty), the box goes back to the
    // current workpiece. If none was chosen yet, findText gives -1 and the box shows nothing.
    if (!postPendingRow()) {
        workpieceBox->setCurrentIndex(workpieceBox->findText(m_part));
        return;
    }
    m_part = part;
    for (QPushButton* b : { insertButton, cancelInsertButton, deleteButton, refreshButton })
        b->setEnabled(true);
    reload();
}

void FilterZonesDialog::setRowCells(int row, const FilterZone& zone)
{
    // cells[c] goes into column c, so the array is laid out in grid column order.
    const QString cells[ColumnCount] = { zone.partId, QString::number(zone.index), zone.name,
        numberText(zone.thickness), numberText(zone.width), numberText(zone.upperLimit), numberText(zone.lowerLimit) };
    for (int c = 0; c < ColumnCount; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c == ColWorkpiece || c == ColNumber)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        zoneGrid->setItem(row, c, item);
    }
}

void FilterZonesDialog::reload()
{
    // Reloading forgets any pending row; the grid is rebuilt from the stored zones only.
    m_pendingRow = -1;
    m_zones = m_part.isEmpty() ? QList<FilterZone>() : m_store.zones(m_part);
    m_filling = true;
    {
        const QSignalBlocker block(zoneGrid);
        zoneGrid->setRowCount(static_cast<int>(m_zones.size()));
        for (int r = 0; r < m_zones.size(); ++r)
            setRowCells(r, m_zones[r]);
    }
    m_filling = false;
}

FilterZone FilterZonesDialog::zoneFromRow(int row, FilterZone base) const
{
    auto text = [this, row](int c) { return zoneGrid->item(row, c) ? zoneGrid->item(row, c)->text() : QString(); };
    base.name = text(ColName);
    base.thickness = numberOf(zoneGrid->item(row, ColThickness));
    base.width = numberOf(zoneGrid->item(row, ColWidth));
    base.upperLimit = numberOf(zoneGrid->item(row, ColUpperLimit));
    base.lowerLimit = numberOf(zoneGrid->item(row, ColLowerLimit));
    return base;
}

void FilterZonesDialog::cellChanged(int row, int column)
{
    // These guards skip the grid's own filling, any edit in the pending row (it is stored when
    // posted) and the read-only columns.
    if (m_filling || row == m_pendingRow || column == ColWorkpiece || column == ColNumber)
        return;
    // m_zones does not include the pending row, so grid rows below it are shifted by one. For
    // example, with the pending row at 2, grid row 3 is zone 2.
    const int zoneIndex = m_pendingRow >= 0 && row > m_pendingRow ? row - 1 : row;
    if (zoneIndex < 0 || zoneIndex >= m_zones.size())
        return;
    QTableWidgetItem* cell = zoneGrid->item(row, column);
    const auto field = numberField(column);
    // Only text that is not blank and not a finite number is put back; a cleared cell goes on to
    // the update as no value.
    if (field && cell && !cell->text().trimmed().isEmpty() && !numberOf(cell)) {
        // The editor commits what it holds when the user clicks away; a text
        // that is no finite number gives the cell back its stored value.
        const QSignalBlocker block(zoneGrid);
        cell->setText(numberText(m_zones[zoneIndex].*field));
        return;
    }
    const FilterZone changed = zoneFromRow(row, m_zones[zoneIndex]);
    // m_zones takes the change only when tellStoreOutcome reports success. After a failure the
    // grid still shows the typed text, but a later put-back or update starts from the stored zone.
    if (tellStoreOutcome(m_ui, m_store.update(changed)))
        m_zones[zoneIndex] = changed;
}

void FilterZonesDialog::insertZone()
{
    if (m_part.isEmpty() || m_pendingRow >= 0)
        return;
    // The new row opens at the current position; its number is shown now
    // and taken again when it is stored.
    const int at = std::max(0, zoneGrid->currentRow());
    FilterZone zone;
    zone.partId = m_part;
    zone.index = m_store.nextIndex(m_part);
    m_filling = true;
    {
        const QSignalBlocker block(zoneGrid);
        zoneGrid->insertRow(at);
        setRowCells(at, zone);
    }
    m_filling = false;
    m_pendingRow = at;
    focusPendingRow();
}

void FilterZonesDialog::focusPendingRow()
{
    if (m_pendingRow < 0)
        return;
    {
        // Not a departure from the row: nothing is stored by this move.
        const QSignalBlocker block(zoneGrid);
        zoneGrid->setCurrentCell(m_pendingRow, ColName);
    }
    zoneGrid->setFocus(Qt::OtherFocusReason);
    // The name cell's editor opens at once, so typing goes straight into the new zone.
    zoneGrid->editItem(zoneGrid->item(m_pendingRow, ColName));
}

bool FilterZonesDialog::postPendingRow()
{
    if (m_pendingRow < 0)
        return true;
    // The typing still in the cell's editor belongs to the row.
    for (auto* editor : zoneGrid->viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        QMetaObject::invokeMethod(zoneGrid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    const int row = m_pendingRow;
    // The row is read into an empty zone, so the index shown in the grid is not taken from it.
    FilterZone zone = zoneFromRow(row, FilterZone{});
    zone.partId = m_part;
    // A row counts as typed when any field holds a value. A row left wholly blank asks whether to
    // drop it; declining keeps the row and its editor, and returns false so the caller stops.
    const bool typed = !zone.name.isEmpty() || zone.thickness || zone.width || zone.upperLimit || zone.lowerLimit;
    if (!typed && !m_ui.askYesNo(UserText::program("DropEmptyZoneQuestion"), Msg::ConfirmCaption)) {
        focusPendingRow();
        return false;
    }
    // The pending row is given up whatever the insert's outcome. The reload then shows only what
    // was stored, so after a failed insert the typing is gone once its message is shown.
    m_pendingRow = -1;
    if (typed)
        tellStoreOutcome(m_ui, m_store.insert(zone));
    reload();
    return true;
}

void FilterZonesDialog::cancelInsert()
{
    if (m_pendingRow < 0)
        return;
    m_pendingRow = -1;
    reload();
}

void FilterZonesDialog::deleteZone()
{
    const int row = zoneGrid->currentRow();
    if (row < 0)
        return;
    if (row == m_pendingRow) {
        cancelInsert();
        return;
    }
    const int zoneIndex = m_pendingRow >= 0 && row > m_pendingRow ? row - 1 : row;
    if (zoneIndex < 0 || zoneIndex >= m_zones.size())
        return;
    // The zone is copied before posting because posting reloads m_zones and can shift the grid
    // rows.
    const FilterZone zone = m_zones[zoneIndex];
    if (!postPendingRow())
        return;
    if (!m_ui.askYesNo(Msg::DeleteFilterQuestion, Msg::ConfirmDeletionCaption))
        return;
    // The grid is rebuilt only when the removal was stored.
    if (tellStoreOutcome(m_ui, m_store.remove(zone)))
        reload();
}

void FilterZonesDialog::refresh()
{
    if (postPendingRow())
        reload();
}

// reject, Escape and the window's close all end here, so the pending row is posted first, and a
// declined drop keeps the dialog open.
void FilterZonesDialog::done(int result)
{
    if (!postPendingRow())
        return;
    QDialog::done(result);
}

void FilterZonesDialog::run(QWidget* parent, MeasurementDatabase& data, Interaction& ui)
{
    // The dialog runs modally and stores its changes as they are made, so its result is not
    // needed.
    FilterZonesDialog window(data, ui, parent);
    window.exec();
}
