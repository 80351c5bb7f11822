#include "database/ui/FilterZonesDialog.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"
#include "database/WorkpieceStore.h"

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

namespace {

// The zone name takes at most 50 characters; the four values take numbers only.
class ZoneCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        if (index.column() == FilterZonesDialog::ColCode) {
            e->setMaxLength(PartInfoTextLimit);
        } else {
            auto* v = new QDoubleValidator(e);
            v->setLocale(QLocale::c());
            v->setNotation(QDoubleValidator::StandardNotation);
            e->setValidator(v);
        }
        (void)option;
        return e;
    }
};

QString numberText(const std::optional<double>& v)
{
    return v ? QString::number(*v, 'g', 15) : QString();
}

std::optional<double> numberOf(const QTableWidgetItem* item)
{
    if (!item || item->text().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(item->text().trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

FilterZonesDialog::FilterZonesDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
    , m_store(data, ui)
{
    setObjectName(QStringLiteral("FormFilter"));
    setWindowTitle(QStringLiteral("测厚滤波条件"));

    auto* label = new QLabel(QStringLiteral("工件编号："), this);
    label->setObjectName(QStringLiteral("Label1"));
    cmbPartID = new QComboBox(this);
    cmbPartID->setObjectName(QStringLiteral("cmbPartID"));
    cmbPartID->addItems(WorkpieceStore(data, ui).partIds());
    cmbPartID->setCurrentIndex(-1);
    cmbPartID->setMinimumContentsLength(16);
    connect(cmbPartID, &QComboBox::activated, this, &FilterZonesDialog::cmbPartIDClick);

    grid = new QTableWidget(0, ColumnCount, this);
    grid->setObjectName(QStringLiteral("DBGridFilter"));
    QStringList titles;
    for (Msg msg : DbMsg::FilterColumnTitles)
        titles << MessageTable(msg);
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(96);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setItemDelegate(new ZoneCellDelegate(grid));
    connect(grid, &QTableWidget::cellChanged, this, &FilterZonesDialog::cellChanged);
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (m_pendingRow >= 0 && previousRow == m_pendingRow && row != m_pendingRow)
            postPendingRow();
    });

    btnInsert = button(QStringLiteral("btnInsert"), QStringLiteral("插入条件"), this);
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("取消插入"), this);
    btnDelete = button(QStringLiteral("btnDelete"), QStringLiteral("删除条件"), this);
    btnRefresh = button(QStringLiteral("btnRefresh"), QStringLiteral("刷新显示"), this);
    QPushButton* btnExit = button(QStringLiteral("btnExit"), QStringLiteral("退出"), this);
    for (QPushButton* b : { btnInsert, btnCancel, btnDelete, btnRefresh })
        b->setEnabled(false);
    connect(btnInsert, &QPushButton::clicked, this, &FilterZonesDialog::btnInsertClick);
    connect(btnCancel, &QPushButton::clicked, this, &FilterZonesDialog::btnCancelClick);
    connect(btnDelete, &QPushButton::clicked, this, &FilterZonesDialog::btnDeleteClick);
    connect(btnRefresh, &QPushButton::clicked, this, &FilterZonesDialog::btnRefreshClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(cmbPartID);
    top->addStretch();
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : { btnInsert, btnCancel, btnDelete, btnRefresh })
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid);
    layout->addLayout(bar);
    resize(720, 380);

    setWindowTitle(TranslateWindow(this, QStringLiteral("FormFilter")));
}

FilterZonesDialog::~FilterZonesDialog()
{
    // The grid goes after this part of the window: its last signals find nobody.
    grid->disconnect(this);
}

void FilterZonesDialog::cmbPartIDClick(int item)
{
    const QString part = item >= 0 ? cmbPartID->itemText(item) : QString();
    if (part.isEmpty())
        return;
    if (!postPendingRow()) {
        cmbPartID->setCurrentIndex(cmbPartID->findText(m_part));
        return;
    }
    m_part = part;
    for (QPushButton* b : { btnInsert, btnCancel, btnDelete, btnRefresh })
        b->setEnabled(true);
    reload();
}

void FilterZonesDialog::setRowCells(int row, const FilterZone& zone)
{
    const QString cells[ColumnCount] = { zone.PartID, QString::number(zone.Index), zone.Code,
        numberText(zone.Thickness), numberText(zone.Width), numberText(zone.HighLimite), numberText(zone.LowLimite) };
    for (int c = 0; c < ColumnCount; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c == ColPartID || c == ColIndex)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, c, item);
    }
}

void FilterZonesDialog::reload()
{
    m_pendingRow = -1;
    m_zones = m_part.isEmpty() ? QList<FilterZone>() : m_store.zones(m_part);
    m_filling = true;
    {
        const QSignalBlocker block(grid);
        grid->setRowCount(static_cast<int>(m_zones.size()));
        for (int r = 0; r < m_zones.size(); ++r)
            setRowCells(r, m_zones[r]);
    }
    m_filling = false;
}

FilterZone FilterZonesDialog::zoneFromRow(int row, FilterZone base) const
{
    auto text = [this, row](int c) { return grid->item(row, c) ? grid->item(row, c)->text() : QString(); };
    base.Code = text(ColCode);
    base.Thickness = numberOf(grid->item(row, ColThickness));
    base.Width = numberOf(grid->item(row, ColWidth));
    base.HighLimite = numberOf(grid->item(row, ColHighLimite));
    base.LowLimite = numberOf(grid->item(row, ColLowLimite));
    return base;
}

void FilterZonesDialog::cellChanged(int row, int column)
{
    if (m_filling || row == m_pendingRow || column == ColPartID || column == ColIndex)
        return;
    const int zoneIndex = m_pendingRow >= 0 && row > m_pendingRow ? row - 1 : row;
    if (zoneIndex < 0 || zoneIndex >= m_zones.size())
        return;
    const FilterZone changed = zoneFromRow(row, m_zones[zoneIndex]);
    if (m_store.update(changed))
        m_zones[zoneIndex] = changed;
}

void FilterZonesDialog::btnInsertClick()
{
    if (m_part.isEmpty() || m_pendingRow >= 0)
        return;
    // The new row opens at the current position; its number is shown now
    // and taken again when it is stored.
    const int at = std::max(0, grid->currentRow());
    FilterZone zone;
    zone.PartID = m_part;
    zone.Index = m_store.nextIndex(m_part);
    m_filling = true;
    {
        const QSignalBlocker block(grid);
        grid->insertRow(at);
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
        const QSignalBlocker block(grid);
        grid->setCurrentCell(m_pendingRow, ColCode);
    }
    grid->setFocus(Qt::OtherFocusReason);
    grid->editItem(grid->item(m_pendingRow, ColCode));
}

bool FilterZonesDialog::postPendingRow()
{
    if (m_pendingRow < 0)
        return true;
    // The typing still in the cell's editor belongs to the row.
    for (auto* editor : grid->viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        QMetaObject::invokeMethod(grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    const int row = m_pendingRow;
    FilterZone zone = zoneFromRow(row, FilterZone{});
    zone.PartID = m_part;
    const bool typed = !zone.Code.isEmpty() || zone.Thickness || zone.Width || zone.HighLimite || zone.LowLimite;
    if (!typed && !m_ui.askYesNo(ProgramText("DropEmptyZoneQuestion"), Msg::ConfirmCaption)) {
        focusPendingRow();
        return false;
    }
    m_pendingRow = -1;
    if (typed)
        m_store.insert(zone);
    reload();
    return true;
}

void FilterZonesDialog::btnCancelClick()
{
    if (m_pendingRow < 0)
        return;
    m_pendingRow = -1;
    reload();
}

void FilterZonesDialog::btnDeleteClick()
{
    const int row = grid->currentRow();
    if (row < 0)
        return;
    if (row == m_pendingRow) {
        btnCancelClick();
        return;
    }
    const int zoneIndex = m_pendingRow >= 0 && row > m_pendingRow ? row - 1 : row;
    if (zoneIndex < 0 || zoneIndex >= m_zones.size())
        return;
    const FilterZone zone = m_zones[zoneIndex];
    if (!postPendingRow())
        return;
    if (m_store.remove(zone))
        reload();
}

void FilterZonesDialog::btnRefreshClick()
{
    if (postPendingRow())
        reload();
}

void FilterZonesDialog::done(int result)
{
    if (!postPendingRow())
        return;
    QDialog::done(result);
}

void FilterZonesDialog::run(QWidget* parent, MeasurementDatabase& data, Interaction& ui)
{
    FilterZonesDialog window(data, ui, parent);
    window.exec();
}
