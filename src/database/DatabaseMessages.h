#pragma once

// Numbers of the message-table texts that the database windows and their
// logic show. The language file supplies the words.
namespace DbMsg {
inline constexpr int NavigatorFirstHint = 0; // 0..3: first, prior, next, last
inline constexpr int InformationCaption = 8;
inline constexpr int ClearQuestion = 37;
inline constexpr int QuestionCaption = 38;
inline constexpr int SaveDone = 40;
inline constexpr int SaveCaption = 41;
inline constexpr int SaveFailed = 42;
// Grid titles of the stored files: FileID, date, (instrument: fixed text),
// name, kind, note, bytes.
inline constexpr int TitleFileId = 53;
inline constexpr int TitleDate = 54;
inline constexpr int TitleFileName = 55;
inline constexpr int TitleFileExt = 56;
inline constexpr int TitleExplain = 57;
inline constexpr int TitleReceivedPack = 58;
// Filter choices: all, parameter sets, A-scans, thickness, automatic thickness.
inline constexpr int FilterItems[5] = {59, 60, 61, 62, 162};
// Sort choices: automatic, by storage time, by file name, by file kind.
inline constexpr int SortItems[4] = {63, 64, 65, 66};
inline constexpr int WarningCaption = 68;
inline constexpr int DescriptionEmpty = 69;
// A stored or cached file larger than the received-file buffer.
inline constexpr int FileTooLarge = 71;
inline constexpr int RecallNothing = 85;
inline constexpr int RecallCaption = 86;
inline constexpr int NothingSelected = 87;
inline constexpr int NothingSelectedCaption = 88;
inline constexpr int DeleteOneQuestion = 89;
inline constexpr int DeleteCaption = 90;
inline constexpr int DeleteAllQuestionHead = 91;
inline constexpr int DeleteAllQuestionTail = 92;
// Workpiece and filter windows.
inline constexpr int PartNotChosen = 169;
inline constexpr int FilterColumnTitles[7] = {170, 171, 172, 173, 174, 175, 176};
inline constexpr int DeleteZoneQuestion = 177;
inline constexpr int DetailValueTitle = 179;
inline constexpr int DeletePartQuestion = 191;
inline constexpr int PartRequiredMissing = 192;
inline constexpr int PartNumberExists = 193;
} // namespace DbMsg
