/*
 * Lays the map's points out in rows of ValuesPerRow values, three columns each, through m_shown, a
 * list of point indexes rebuilt by setDefectsOnly. Cell (row, column) shows value row*ValuesPerRow
 * + column/3, and column%3 chooses thickness, X or Y; with six values per row, column 7 of row 2
 * is value 14's X.
 */
#include "thickness/ui/ResultGridModel.h"

#include "thickness/map/ThicknessResult.h"

#include <QBrush>
#include <QColor>

ResultGridModel::ResultGridModel(const ThicknessMap& map, QObject* parent)
    : QAbstractTableModel(parent)
    , m_map(map)
{
    // Fills m_shown with every point before the first rowCount.
    setDefectsOnly(false);
}

void ResultGridModel::setHeadings(const QStringList& thicknessXY)
{
    m_headings = thicknessXY;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ResultGridModel::setDefectsOnly(bool on)
{
    // A reset rather than row signals, since the whole row layout changes.
    beginResetModel();
    m_defectsOnly = on;
    m_shown.clear();
    for (int i = 0; i < m_map.points.size(); ++i)
        if (!on || m_map.points[i].defect)
            m_shown << i;
    endResetModel();
}

int ResultGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Rounds up: 13 values give 3 rows, the last holding one value.
    return static_cast<int>((m_shown.size() + ValuesPerRow - 1) / ValuesPerRow);
}

int ResultGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3 * ValuesPerRow;
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    const qsizetype n = static_cast<qsizetype>(index.row()) * ValuesPerRow + column / 3;
    // Cells past the last value in the final row stay empty.
    if (n >= m_shown.size())
        return {};
    const MapPoint& p = m_map.points[m_shown[n]];
    // Only the thickness cell of each value is coloured.
    if (role == Qt::BackgroundRole && column % 3 == 0)
        return QBrush(p.defect ? QColor(255, 0, 0) : QColor(166, 202, 240));
    if (role != Qt::DisplayRole)
        return {};
    const double v = column % 3 == 0 ? p.thickness : column % 3 == 1 ? p.x : p.y;
    return valueText(v);
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Every group of three columns repeats the same three headings.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section % 3);
    return QAbstractTableModel::headerData(section, orientation, role);
}
