#pragma once
#include "database/WorkpieceStore.h"

#include <QDialog>

#include <array>
#include <optional>

class Interaction;

class QLineEdit;
class QPlainTextEdit;

// "工件基本信息" edit dialog: adds a workpiece or changes one. It opens with
// the fields it is given (the workpiece window gives empty ones for adding,
// the shown workpiece for changing); when changing, the number cannot be
// edited. A field taking the focus has its text selected. A change is
// stored only while the workpiece is still as it opened: when another user
// changed or deleted it meanwhile, the user is told and the dialog closes
// without storing, so that the workpiece window shows what is stored.
class WorkpieceEditDialog : public QDialog {
    Q_OBJECT
public:
    WorkpieceEditDialog(WorkpieceStore& store, Interaction& ui, WorkpieceEditMode mode, const WorkpieceRecord& shown,
        QWidget* parent = nullptr);

    // The eighteen texts in the column order of the workpiece table.
    WorkpieceRecord record() const;

    // One edit per field, EPartID .. EJCFangfa; the history is historyEdit.
    std::array<QLineEdit*, WorkpieceField::Count - 1> edits{};
    QPlainTextEdit* historyEdit = nullptr;

private:
    void storeRecord();

    WorkpieceStore& m_store;
    Interaction& m_ui;
    WorkpieceEditMode m_mode;
    std::optional<WorkpieceRecord> m_original; // a change: the record as it opened
};
