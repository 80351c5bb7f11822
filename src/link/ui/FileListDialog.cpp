/*
 * Fills the file list dialog from directory items and turns the user's selection into a file
 * group. setItems must run before choose. choose blocks in exec until confirmChoice accepts, and
 * only then copies the group that confirmChoice filled into m_group. Each row carries its item's
 * position under Qt::UserRole. Rows are added in m_items order, so row i stands for m_items[i],
 * and confirmChoice relies on that match.
 */
#include "link/ui/FileListDialog.h"

#include "config/Interaction.h"
#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"
#include "link/DownloadPrompts.h"
#include "link/FileChoice.h"

#include <QListWidget>
#include <QVBoxLayout>

FileListDialog::FileListDialog(Interaction& ui, DescriptionPrompts& descriptions, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
    , m_descriptions(descriptions)
{
    setObjectName(QStringLiteral("FormFileList"));
    setWindowTitle(QStringLiteral("文件列表"));
    fileList = new QListWidget(this);
    fileList->setObjectName(QStringLiteral("lstbFileName"));
    fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont mono = fileList->font();
    mono.setFamily(QStringLiteral("monospace")); // grouped labels keep their blanks aligned
    mono.setStyleHint(QFont::TypeWriter);
    fileList->setFont(mono);
    okCancel = new OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileList);
    layout->addWidget(okCancel);
    resize(300, 400);
    connect(okCancel, &QDialogButtonBox::accepted, this, &FileListDialog::confirmChoice);
    connect(fileList, &QListWidget::itemDoubleClicked, this, &FileListDialog::confirmChoice);
    setWindowTitle(translateWindow(this, QStringLiteral("FormFileList")));
}

void FileListDialog::setItems(const QList<FileListItem>& items)
{
    const auto same
        = [](const FileListItem& a, const FileListItem& b) { return a.position == b.position && a.label == b.label; };
    // Skips the refill when the same items are already shown, so the user's earlier selection
    // survives into the next download. The count check still refills a list whose rows were
    // cleared elsewhere.
    if (items.size() == m_items.size() && std::equal(items.begin(), items.end(), m_items.begin(), same)
        && fileList->count() == items.size())
        return;
    m_items = items;
    fileList->clear();
    for (const FileListItem& item : items) {
        auto* row = new QListWidgetItem(item.label, fileList);
        row->setData(Qt::UserRole, item.position);
    }
}

bool FileListDialog::choose(CommFileGroup& group)
{
    if (exec() != QDialog::Accepted)
        return false;
    group = m_group;
    return true;
}

void FileListDialog::confirmChoice()
{
    // The files the user selected, from the top; not the item that happens
    // to have the focus, which may be one the user has just deselected.
    QList<FileListItem> selected;
    for (int i = 0; i < fileList->count(); ++i)
        if (fileList->item(i)->isSelected())
            selected << m_items.value(i);
    // confirmFileList makes the decision and fills m_group. On every verdict except Confirmed the
    // dialog stays open, and exec in choose keeps waiting.
    switch (confirmFileList(selected, m_descriptions, m_group)) {
    case FileChoiceVerdict::NothingSelected:
        m_ui.showMessage(Msg::ChooseFilesToDownload, Msg::WarningCaption, MessageIcon::Information);
        return;
    case FileChoiceVerdict::TooMany:
        m_ui.showMessage(UserText::program("TooManyFilesChosen").arg(CommFileGroup::Capacity), Msg::WarningCaption,
            MessageIcon::Information);
        return;
    case FileChoiceVerdict::StayOpen:
        return;
    case FileChoiceVerdict::Confirmed:
        accept();
        return;
    }
}
