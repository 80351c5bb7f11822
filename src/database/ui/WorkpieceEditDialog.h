#pragma once
#include "database/WorkpieceStore.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPlainTextEdit;

// "工件基本信息" edit dialog: adds a workpiece or changes one. It opens with
// the fields it is given (the workpiece window gives empty ones for adding,
// the shown workpiece for changing); when changing, the number cannot be
// edited. A field taking the focus has its text selected.
class WorkpieceEditDialog : public QDialog {
    Q_OBJECT
public:
    WorkpieceEditDialog(
        WorkpieceStore& store, PartEditMode mode, const PartInfoRecord& shown, QWidget* parent = nullptr);

    // The eighteen texts in the column order of the workpiece table.
    PartInfoRecord record() const;

    // One edit per field, EPartID .. EJCFangfa; the history is MLSQingkuang.
    std::array<QLineEdit*, PartField::Count - 1> edits{};
    QPlainTextEdit* MLSQingkuang = nullptr;

private:
    void btnYesClick();

    WorkpieceStore& m_store;
    PartEditMode m_mode;
};
