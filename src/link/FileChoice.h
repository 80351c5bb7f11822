#pragma once
#include "link/CommFileGroup.h"
#include "link/Directory.h"

#include <QList>

class DescriptionPrompts;

enum class FileChoiceVerdict {
    NothingSelected, // message 67, the list stays open
    TooMany,         // more files than a download can hold, the list stays open
    StayOpen,        // one file whose description was not given
    Confirmed,       // `group` filled
};

// The file list's "确定": fills the group from the selected items (in list
// order). One file asks for its description (a workpiece for an "ATH" file)
// and needs one; several files take their labels as descriptions.
FileChoiceVerdict confirmFileList(
    const QList<FileListItem>& selected, DescriptionPrompts& prompts, CommFileGroup& group);
