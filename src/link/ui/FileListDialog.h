#pragma once
#include "link/CommFileGroup.h"
#include "link/Directory.h"

#include <QDialog>
#include <QList>

class DescriptionPrompts;
class Interaction;
class OkCancelButtons;
class QListWidget;

// "文件列表": the instrument's downloadable files; the user selects one or
// more. The list keeps its items (and selection) from one download to the
// next until the directory has been read again.
class FileListDialog : public QDialog {
    Q_OBJECT
public:
    FileListDialog(Interaction& ui, DescriptionPrompts& descriptions, QWidget* parent = nullptr);

    // Refills the list when `items` differ from those shown.
    void setItems(const QList<FileListItem>& items);
    // Shows the list modally; true with `group` filled when confirmed.
    bool choose(CommFileGroup& group);

    QListWidget* fileList = nullptr; // lstbFileName
    OkCancelButtons* okCancel = nullptr;

    void confirmChoice();
    const CommFileGroup& group() const { return m_group; }

private:
    Interaction& m_ui;
    DescriptionPrompts& m_descriptions;
    QList<FileListItem> m_items;
    CommFileGroup m_group;
};
