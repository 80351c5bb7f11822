#pragma once
#include "database/WorkpieceStore.h"

#include <QDialog>

#include <optional>

class Interaction;
class QTableWidget;

// "工件基本信息": the list of workpieces and the full record of the one
// selected, with add, change and delete.
class WorkpiecesDialog : public QDialog {
    Q_OBJECT
public:
    WorkpiecesDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent = nullptr);

    // The main window's "工件信息(&I)": shows the window modally.
    static void run(QWidget* parent, MeasurementDatabase& data, Interaction& ui);

    // Re-reads the list (keeping the selected row where it can) and the detail.
    void refreshList();
    // Shows the record of the list's current row in the detail grid.
    void showDetail();
    // The workpiece shown in the detail grid, if any.
    const std::optional<WorkpieceRecord>& shownRecord() const { return m_shown; }

    QTableWidget* workpieceGrid = nullptr; // number, name, material
    QTableWidget* detailGrid = nullptr;    // captions and values of every field

protected:
    // The list is read again whenever the window becomes active: another
    // window or another program may have changed the workpieces meanwhile.
    void changeEvent(QEvent* event) override;

private:
    void edit(WorkpieceEditMode mode);
    void deleteShown();

    Interaction& m_ui;
    WorkpieceStore m_store;
    std::optional<WorkpieceRecord> m_shown;
};
