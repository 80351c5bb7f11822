#pragma once
#include "config/ModelRegistry.h"

#include <QByteArray>
#include <QString>

// What the link remembers about the instrument it is connected to, shared by
// the connection and the exchanges that follow it (download, screen copy,
// keypad, upload).
struct LinkSession {
    static constexpr int IdentifierLength = 12;

    // The identifier bytes of the last identify reply; the disconnect
    // request sends them back unchanged.
    QByteArray identifierBytes;
    // The same 12 bytes taken as characters: no terminator, no trimming.
    QString instrumentId;
    // The model of the connected instrument. The program's current model
    // follows whatever file is shown (a recalled file may come from another
    // instrument); the exchanges with the instrument take their slot count
    // and model class from here instead.
    InstrumentModel connectedModel;
    // The next identify reply starts a firmware upgrade instead of a connect.
    bool upgradePending = false;
    // The instrument's file directory was read since the last connect.
    bool directoryRead = false;
    // The instrument repeats the file number (and page) of a page request
    // in its reply: learnt from the first reply to a page 0 that names the
    // file asked for, and kept until the next connect.
    bool pageRepliesNameRequest = false;
};
