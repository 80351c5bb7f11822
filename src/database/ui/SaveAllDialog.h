#pragma once
#include "database/DataCache.h"

#include <QDialog>

class QLineEdit;
class QProgressDialog;

// "Save all unsaved files": one question before a whole download is stored,
// with a field for a description that all the files share (left empty, each
// keeps its own), and a progress window while they are written.
class SaveAllDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxLength = 16; // as the note typed for one file

    SaveAllDialog(int unsavedCount, QWidget* parent = nullptr);
    QLineEdit* descriptionEdit = nullptr;
};

// The main window's answers to the questions of storing the whole cache.
class SaveAllWindowPrompts : public SaveAllPrompts {
public:
    explicit SaveAllWindowPrompts(QWidget* parent);
    ~SaveAllWindowPrompts() override;
    std::optional<QString> askSharedDescription(int unsavedCount) override;
    bool progressed(int done, int total) override;

private:
    QWidget* m_parent;
    QProgressDialog* m_progress = nullptr;
};
