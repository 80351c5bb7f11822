#pragma once
#include <QByteArray>
#include <QMetaType>
#include <QString>

// How the exchanges with the instrument end, as values. The link reports
// these and nothing else: it shows no message and writes no status text.
// Whoever drives it (the main window, tavrine-tool, tests) turns them into
// its own words: message boxes and status panels, or a reason on the
// terminal and an exit status.

// How an attempt to connect ended.
enum class ConnectOutcome {
    // The instrument answered with its identifier; the model is chosen. The
    // connection counts as made once the wait window has closed
    // (ConnectionState::Connected).
    Connected,
    // No good answer to the identify request after the allowed tries.
    NoAnswer,
    // Something answered, but not with an instrument's identifier (a device
    // that echoes what it is sent, a modem, another instrument family).
    NotAnInstrument,
    // The user cancelled the wait.
    Cancelled,
    // The port went away while the instrument was being asked.
    PortLost,
};

struct ConnectResult {
    ConnectOutcome outcome = ConnectOutcome::NoAnswer;
    QString port;         // the port the attempt used
    QString instrumentId; // Connected: the 12-character identifier
    QString reason;       // PortLost: the port's own words for what happened
};

// How a download ended.
enum class DownloadOutcome {
    // Every chosen file was read and handed to the sink.
    Complete,
    // The user declined at the Note window or closed the file list; nothing
    // was read and the data cache is as it was.
    NotStarted,
    // The instrument announced no pages for the file asked for.
    Empty,
    // The file announced more than the received-file buffer holds.
    TooLarge,
    // No good answer to a page request after the allowed tries.
    NoAnswer,
    // The page asked for arrived damaged (its checksum did not fit) at the
    // last of the allowed tries; it was not kept.
    DamagedPage,
    // The user cancelled while files were read.
    Cancelled,
    // The port went away; the connection reports it.
    PortLost,
    // Another exchange was under way (a key press, a screen refresh); nothing
    // was asked or read, and LinkProtocol::requestRefused has said so.
    LinkBusy,
};

// The end of a download and where it stopped. For every outcome but Complete
// and NotStarted, `fileNumber` and `page` are those of the request out when
// it ended (the directory is file number FileSlotCount) and `fileName` the
// list label of that file ("" for the directory). Files handed to the sink
// before it stay there: `filesKept` says how many.
struct DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::Complete;
    int fileNumber = -1;
    int page = -1;
    QString fileName;
    int filesKept = 0;
};

// One page reply of a paged read: `page` is the page that answered, counted
// from 0, `pageTotal` the pages the file announced (0 until page 0 has
// answered).
struct TransferProgress {
    int fileNumber = 0;
    int page = 0;
    int pageTotal = 0;
};

// How a screen copy ended.
enum class ScreenCopyOutcome {
    // The screen's bytes arrived whole.
    Complete,
    // The instrument announced no pages.
    Empty,
    // More pages than the received-file buffer holds.
    TooLarge,
    // No good answer to a page request after the allowed tries.
    NoAnswer,
    // The user cancelled while the pages came.
    Cancelled,
    // The port went away; the connection reports it.
    PortLost,
    // Another exchange was under way; nothing was read, and
    // LinkProtocol::requestRefused has said so.
    LinkBusy,
};

struct ScreenCopyResult {
    ScreenCopyOutcome outcome = ScreenCopyOutcome::Complete;
    QByteArray pixels; // Complete: the screen's raw pixels
};

Q_DECLARE_METATYPE(ConnectResult)
Q_DECLARE_METATYPE(DownloadResult)
Q_DECLARE_METATYPE(TransferProgress)
Q_DECLARE_METATYPE(ScreenCopyResult)
