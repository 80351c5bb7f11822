#pragma once
#include "thickness/map/ThicknessMap.h"

#include <QAbstractTableModel>
#include <QStringList>

// The values of a run six to a row, each as thickness, X and Y, under the
// headings of the columns (the view's header, so they stay in sight while the
// values scroll); a thickness cell red for a defect, sky blue otherwise. All
// the values or only the defects, packed. A model rather than a grid of items,
// so a run of 36,000 values opens at once.
class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ValuesPerRow = 6;

    explicit ResultGridModel(const ThicknessMap& map, QObject* parent = nullptr);

    void setHeadings(const QStringList& thicknessXY); // the three headings of a value
    void setDefectsOnly(bool on);
    bool defectsOnly() const { return m_defectsOnly; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ThicknessMap& m_map;
    QStringList m_headings;
    bool m_defectsOnly = false;
    QList<int> m_shown; // indexes of the points shown, in order
};
