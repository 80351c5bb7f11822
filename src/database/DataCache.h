#pragma once
#include "config/UserText.h"
#include "database/CachedFile.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class MeasurementDatabase;

// The buttons of the main window's record navigator.
enum class NavigatorButton { First, Prior, Next, Last };

enum class SaveResult {
    NothingToSave, // the cache has no current record
    Cancelled,     // the user did not confirm storing a new file
    Saved,         // row written and the record's file number set (message 40)
    Failed,        // nothing written, the record unchanged (message 42)
    AlreadyStored, // the database holds this record already: nothing written
};

// What the user is told after "存入", under the caption "save data":
// stored, not stored, or stored before; nothing for a save that did not
// start or was cancelled.
UserText saveResultText(SaveResult result);

// What "save all unsaved files" did, for the one summary at its end.
struct SaveAllOutcome {
    bool cancelled = false; // the user declined the question: nothing stored
    int stored = 0;         // written as new rows
    int alreadyStored = 0;  // the same file was in the database already: skipped
    int failed = 0;         // refused by the database: still unsaved
    QStringList failedNames;
    QString firstError;        // the engine's text of the first refusal
    bool stoppedEarly = false; // the user stopped it while it ran; the rest stays unsaved
};

// The questions of "save all unsaved files"; the main window answers with a
// dialog and a progress window, tests with scripted answers.
class SaveAllPrompts {
public:
    virtual ~SaveAllPrompts() = default;
    // Asked once before anything is stored, with the number of unsaved files:
    // the description for all of them, an empty text to keep each file's own,
    // nothing when the user cancels.
    virtual std::optional<QString> askSharedDescription(int unsavedCount) = 0;
    // After each file; false when the user stops the rest.
    virtual bool progressed(int done, int total) = 0;
};

// The data cache: the files loaded during this run (received from the
// instrument, read from disk or recalled from the database), in arrival
// order, with one current record (the file on screen). Nothing of it is
// stored until the user saves a record into the measurement database, and
// it works without a database, so downloaded files can always be seen.
//
// The main window's two counters are read from here, so they can never
// disagree with the records: position() is the 1-based place of the current
// record and count() the number of records, both 0 when the cache is empty
// or closed. unsavedCount() is the number of records not yet stored (a file
// gets its file number only when it is stored or recalled).
class DataCache {
public:
    DataCache() = default;

    // Empty and open, as at start.
    void reset();
    // A closed cache keeps its records but the navigator is inactive and the
    // counters read 0; the clear command leaves it closed until a file arrives.
    void close() { m_open = false; }
    void open() { m_open = true; }
    bool isOpen() const { return m_open; }

    int count() const { return m_open ? static_cast<int>(m_records.size()) : 0; }
    int position() const { return m_open ? m_current + 1 : 0; }
    int unsavedCount() const;

    // Adds a record at the end, numbers it, opens the cache and makes the
    // new record current. Returns its arrival number.
    int append(CachedFile file);

    const CachedFile* current() const;
    CachedFile* current();
    const QList<CachedFile>& records() const { return m_records; }

    // The navigator's buttons; each does nothing on a closed or empty cache.
    void first();
    void prior();
    void next();
    void last();

    // Adds a file received from the instrument or read from disk: today's
    // date, file number 0, name and kind split from `fileName` ("FILE1.WAV"),
    // the identifier of the instrument that made it. The new record becomes
    // current; both counters and unsavedCount() follow. The caller then
    // selects the model and has the file decoded from its own buffer. Always true.
    bool appendReceivedFile(
        const QByteArray& bytes, const QString& fileName, const QString& note, const QString& instrumentId);
    // Adds a file recalled from the database (it keeps its file number and date).
    void appendRecalledFile(const CachedFile& stored);

    // The current record, ready to be shown: the caller selects the model of
    // its instrument, copies the bytes into the received-file buffer, sets the
    // current file's name and note and calls dispatchFile with fileName.
    // Nothing without a current record, nor for a record larger than the
    // buffer (the caller then tells the user: message 71).
    std::optional<ShownFile> currentRecordToShow();
    // Moves the current record as the navigator's button says, then as currentRecordToShow.
    std::optional<ShownFile> move(NavigatorButton button);

    // "存入": stores the current record in `database`. A record already
    // stored or recalled whose row is still in the database is not stored a
    // second time (AlreadyStored); one whose row has gone is written
    // again under its file number without asking. A new record asks
    // `confirmNewFile` (the save dialog) and gets the largest file number
    // plus 1. The row and the record's file number are written together or
    // not at all. An empty `confirmNewFile` stores without asking (scripted
    // use). Nothing is shown: the caller says what saveResultText says.
    SaveResult saveCurrentRecord(MeasurementDatabase& database, const std::function<bool()>& confirmNewFile);

    // Stores every record not yet stored, each in its own transaction (with
    // the analysis the record carries), after one question for a shared
    // description. The description replaces the note of every file but a
    // crawler run, whose note names its workpiece; each file keeps its
    // name. A record that is the same file as a stored row (name, kind,
    // instrument and bytes: downloaded again) is not stored twice: it takes
    // that row's number and is counted. Nothing is shown: the caller sums up.
    SaveAllOutcome saveAllUnsaved(MeasurementDatabase& database, SaveAllPrompts& prompts);

    // A crawler run analysed before it was stored keeps its analysis under
    // file number 0; the cache remembers whose it is, so that storing that
    // record carries the analysis with it (and no other record takes it).
    void setUnstoredAnalysisOwner(int recordId) { m_unstoredAnalysisOwner = recordId; }
    int unstoredAnalysisOwner() const { return m_unstoredAnalysisOwner; }

    // The workpiece of the crawler run on display, chosen by the user after
    // the run arrived (a run downloaded among other files has its label as
    // its note): the record's note, its stored row and its analysis rows
    // take it together. False, with the engine's text, when nothing changed.
    bool setCurrentRunWorkpiece(MeasurementDatabase& database, const QString& workpiece, QString* error = nullptr);

    // Empties the cache and closes it, so the navigator is inactive until the
    // next file arrives: "清除" after the user agreed (message 37), and before
    // a download.
    void empty();

    // Today's date for files as they arrive; tests give a fixed day.
    void setTodaySource(std::function<QDate()> today) { m_today = std::move(today); }

private:
    bool valid() const { return m_open && m_current >= 0 && m_current < m_records.size(); }

    QList<CachedFile> m_records;
    int m_current = -1;
    int m_nextId = 1;
    int m_unstoredAnalysisOwner = 0; // CachedFile::id, 0: none
    bool m_open = true;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};
