#pragma once
#include <QString>

struct DecodedFile;
struct ProgramState;

// The current file and its display, as the commands that put a file on
// display see them: the shared state (the file's bytes and name, what was
// decoded from it, the screen pictures) and the ways of showing it. The
// main window implements it and decides how each part of a file is shown.
class FileDisplay {
public:
    virtual ~FileDisplay() = default;

    virtual ProgramState& state() = 0;
    // Decodes the current file (its model selected by the caller) and shows
    // it; false when no decoder handles the name.
    virtual bool decodeAndShow(const QString& name) = 0;
    // Copies a decoded file onto the pages, the chart and the screen panel.
    virtual void showDecodedFile(const DecodedFile& decoded) = 0;
    // A recording frame while the recording plays: its texts and its trace
    // on the screen; the chart and the grids follow with showDecodedFile
    // when the playback pauses or ends.
    virtual void showRecordingFrame(const DecodedFile& decoded) = 0;
    // Empties what the previous file showed.
    virtual void clearDisplay() = 0;
    // The current file could not be shown: empty pages and screen, the file
    // named on the parameter page, `reason` on the screen and the status bar.
    virtual void showRefusedFile(const QString& reason) = 0;
};
