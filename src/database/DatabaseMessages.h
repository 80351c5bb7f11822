#pragma once
#include "config/Messages.h"

// Runs of messages that the database windows read by position.
namespace DbMsg {
// Filter choices of the stored files, by the filter's index: all, parameter
// sets, A-scans, thickness, automatic thickness.
inline constexpr Msg FilterItems[5]
    = { Msg::AllFiles, Msg::ParameterSets, Msg::AScans, Msg::ThicknessFiles, Msg::AutomaticThicknessFiles };
// Sort choices, by the sort's index: automatic, by storage time, by file name, by file kind.
inline constexpr Msg SortItems[4]
    = { Msg::SortAutomatic, Msg::SortByDateSaved, Msg::SortByFileName, Msg::SortByFileType };
// Column titles of the filter conditions, in column order.
inline constexpr Msg FilterColumnTitles[7] = { Msg::WorkpieceNumberTitle, Msg::FilterIndexTitle, Msg::FilterCodeTitle,
    Msg::FilterThicknessTitle, Msg::FilterWidthTitle, Msg::FilterUpperLimitTitle, Msg::FilterLowerLimitTitle };
} // namespace DbMsg
