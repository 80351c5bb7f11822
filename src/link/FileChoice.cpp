/*
 * Checks the file list's selection and fills the download group from it, asking for a description
 * only for a single file.
 */
#include "link/FileChoice.h"

#include "link/DownloadPrompts.h"

FileChoiceVerdict confirmFileList(
    const QList<FileListItem>& selected, DescriptionPrompts& prompts, CommFileGroup& group)
{
    if (selected.isEmpty())
        return FileChoiceVerdict::NothingSelected;
    if (selected.size() > CommFileGroup::Capacity)
        return FileChoiceVerdict::TooMany;
    // Cleared only after both checks, so a refused selection leaves the group as it was.
    group.clear();
    if (selected.size() == 1) {
        const FileListItem& item = selected.first();
        const QString description
            = item.label.endsWith(QLatin1String("ATH")) ? prompts.askWorkpiece() : prompts.askDescription(item.label);
        // The item is added even without a description, so StayOpen leaves it in the group.
        group.add(item.position, item.label, description);
        return description.isEmpty() ? FileChoiceVerdict::StayOpen : FileChoiceVerdict::Confirmed;
    }
    for (const FileListItem& item : selected)
        group.add(item.position, item.label, item.label);
    return FileChoiceVerdict::Confirmed;
}
