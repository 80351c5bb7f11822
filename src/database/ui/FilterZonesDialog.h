#pragma once
#include "database/FilterZoneStore.h"

#include <QDialog>

class Interaction;
class QComboBox;
class QPushButton;
class QTableWidget;
class MeasurementDatabase;

// "测厚滤波条件": the thickness filter zones of one workpiece. A zone is
// inserted as a new grid row carrying the workpiece number and the next zone
// number; the user types its name and four values, and the row is stored
// when the user leaves it (or refreshes, picks another workpiece or closes);
// a new row left empty is dropped only when the user agrees.
// Changes to a stored zone are written when a cell is edited.
class FilterZonesDialog : public QDialog {
    Q_OBJECT
public:
    enum Column { ColWorkpiece, ColNumber, ColName, ColThickness, ColWidth, ColUpperLimit, ColLowerLimit, ColumnCount };

    FilterZonesDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent = nullptr);
    ~FilterZonesDialog() override;

    // The main window's "测厚滤波条件(&F)": shows the window modally.
    static void run(QWidget* parent, MeasurementDatabase& data, Interaction& ui);

    QString chosenPart() const { return m_part; }
    // The zone rows shown (a pending new row is not among them).
    const QList<FilterZone>& zones() const { return m_zones; }
    bool hasPendingRow() const { return m_pendingRow >= 0; }

    QComboBox* workpieceBox = nullptr;
    QTableWidget* zoneGrid = nullptr;
    QPushButton* insertButton = nullptr;
    QPushButton* cancelInsertButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* refreshButton = nullptr;

    void chooseWorkpiece(int item);
    void insertZone();
    void cancelInsert();
    void deleteZone();
    void refresh();
    // Stores the pending new row if the user typed anything in it. A row left
    // empty is dropped only after asking; false when the user keeps it (the
    // focus is then back in its first cell) and the caller must not go on.
    bool postPendingRow();

protected:
    void done(int result) override;

private:
    void reload();
    void cellChanged(int row, int column);
    FilterZone zoneFromRow(int row, FilterZone base) const;
    void setRowCells(int row, const FilterZone& zone);
    // The keyboard focus into the pending row's first cell that takes typing.
    void focusPendingRow();

    Interaction& m_ui;
    FilterZoneStore m_store;
    QString m_part;
    QList<FilterZone> m_zones;
    int m_pendingRow = -1;
    bool m_filling = false;
};
