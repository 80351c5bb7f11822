#pragma once
#include "data/CurrentFile.h"
#include "data/Dispatch.h"
#include "display/AScanScreen.h"

#include <QString>

// The state the windows share for the whole run: the current file and what
// was decoded from it and the instrument-screen pictures. The main window
// owns one; the connected instrument's identifier lives with the link.
struct ProgramState {
    CurrentFile file;   // ReceiveBuffer, ReceiveLength, fileName, description
    DecodedFile shown;  // the records and texts of the file on display
    AScanScreen screen; // gridImage, screenImage, outputImage, emptyImage
};
