#pragma once
#include "config/UserText.h"

#include <QString>

// How the database's operations end, as values: the database and the
// classes around it never talk to the user. The windows, the main window's
// commands and the command-line tool each turn an outcome into their own
// words (a message box, a line on the terminal), as they do the link's.

// Opening the database file. A file that cannot be opened, is no database
// or cannot take the tables leaves the engine's own words and the path.
struct DatabaseOpenOutcome {
    bool opened = false;
    QString path;
    QString engineText;

    explicit operator bool() const { return opened; }
};

// What the general error box shows for a database file that did not open:
// the engine's words, then the path on a line of its own.
QString openFailureText(const DatabaseOpenOutcome& outcome);

// A write of stored data the user asked for (a workpiece, a filter zone,
// deleting stored files): done, refused before it reached the engine by the
// program's own rules (with what the user must change), or refused by the
// engine (with its words, shown as they are).
enum class StoreStatus {
    Done,
    NothingChosen,  // no stored file or workpiece chosen to work on
    FieldsRequired, // a workpiece without number, name, diameter or height
    TextTooLong,    // `field` takes at most `limit` characters
    NumberExists,   // a new workpiece under a number that is taken
    // A change to a record another user of the shared database changed or
    // deleted after this user opened it: nothing was written.
    ChangedByAnother,
    RemovedByAnother,
    EngineFailed, // `engineText`; nothing was changed
};

struct StoreOutcome {
    StoreStatus status = StoreStatus::Done;
    UserText field;     // TextTooLong: the caption of the field
    int limit = 0;      // TextTooLong: the field's length in characters
    QString engineText; // EngineFailed

    static StoreOutcome refused(StoreStatus status) { return { status, {}, 0, {} }; }
    static StoreOutcome engineFailed(const QString& text) { return { StoreStatus::EngineFailed, {}, 0, text }; }
    static StoreOutcome textTooLong(const UserText& field, int limit)
    {
        return { StoreStatus::TextTooLong, field, limit, {} };
    }

    bool ok() const { return status == StoreStatus::Done; }
    // The user worked on a record that is no longer the stored one: what
    // the window shows of it must be read again.
    bool outdated() const { return status == StoreStatus::ChangedByAnother || status == StoreStatus::RemovedByAnother; }
    explicit operator bool() const { return ok(); }
};

// The words of a write the program's rules refused, and their caption
// (nothing chosen: "delete"; the others: "information"); empty for Done and
// for EngineFailed, whose engine text goes to the general error box as it is.
UserText refusalText(const StoreOutcome& outcome);
Msg refusalCaption(const StoreOutcome& outcome);
