/*
 * Keeps the files loaded during a run as a list with a current index, an arrival counter and the
 * arrival number of the one record whose unstored analysis it owns, and turns the current record
 * into what the main window shows. Saving goes through MeasurementDatabase: a record gets its file
 * number only when storeFile returns one. Records are found again by arrival number after each
 * user question, because the dialogs run event loops. saveResultText maps a save's result to the
 * user's message.
 */
#include "database/DataCache.h"

#include "database/MeasurementDatabase.h"

UserText saveResultText(SaveResult result)
{
    switch (result) {
    case SaveResult::Saved:
        return Msg::SaveDone;
    case SaveResult::Failed:
        return Msg::SaveFailed;
    case SaveResult::AlreadyStored:
        return UserText::program("RecordAlreadyStored");
    // A save that never started or was cancelled gets an empty text, so the caller shows nothing.
    case SaveResult::NothingToSave:
    case SaveResult::Cancelled:
        break;
    }
    return {};
}

void DataCache::reset()
{
    m_records.clear();
    m_current = -1;
    m_nextId = 1;
    // The owner is an arrival number, and numbering restarts at 1, so keeping it would let a later
    // record with the same number take an analysis that is not its own.
    m_unstoredAnalysisOwner = 0;
    m_open = true;
}

int DataCache::unsavedCount() const
{
    int n = 0;
    for (const CachedFile& f : m_records) {
        if (f.fileId == 0)
            ++n;
    }
    return n;
}

int DataCache::append(CachedFile file)
{
    file.id = m_nextId++;
    m_records.append(std::move(file));
    m_current = static_cast<int>(m_records.size()) - 1;
    m_open = true;
    return m_records.last().id;
}

const CachedFile* DataCache::current() const
{
    return valid() ? &m_records[m_current] : nullptr;
}

CachedFile* DataCache::current()
{
    return valid() ? &m_records[m_current] : nullptr;
}

void DataCache::first()
{
    if (valid())
        m_current = 0;
}

void DataCache::prior()
{
    if (valid() && m_current > 0)
        --m_current;
}

void DataCache::next()
{
    if (valid() && m_current + 1 < m_records.size())
        ++m_current;
}

void DataCache::last()
{
    if (valid())
        m_current = static_cast<int>(m_records.size()) - 1;
}

bool DataCache::appendReceivedFile(
    const QByteArray& bytes, const QString& fileName, const QString& note, const QString& instrumentId)
{
    // The name arrives as the instrument lists it, "FILE1.WAV": the last four
    // characters are the dot and the kind.
    CachedFile f;
    f.fileId = 0;
    // Received files are dated at midnight of today, so savedDateText shows the day alone.
    f.savedDate = QDateTime(m_today(), QTime(0, 0));
    f.instrumentId = instrumentId;
    // For "FILE1.WAV" (9 characters) the base is the first 5, "FILE1", and the kind the last 3,
    // "WAV". A name shorter than 4 gives an empty base instead of a negative count, and right(3)
    // then takes what there is.
    f.baseName = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    f.extension = fileName.right(3);
    f.note = note;
    f.bytes = bytes;
    append(std::move(f));
    return true;
}

void DataCache::appendRecalledFile(const CachedFile& stored)
{
    append(stored);
}

std::optional<ShownFile> DataCache::currentRecordToShow()
{
    const CachedFile* rec = current();
    if (!rec)
        return std::nullopt;
    // A record of exactly ReceiveBufferCapacity bytes still fits; only a larger one yields
    // nothing.
    if (rec->bytes.size() > ReceiveBufferCapacity)
        return std::nullopt;
    ShownFile shown;
    shown.bytes = rec->bytes;
    shown.fileName = rec->fullName();
    shown.explain = rec->note;
    shown.instrumentId = rec->instrumentId;
    shown.savedDate = rec->savedDate;
    shown.fileId = rec->fileId;
    return shown;
}

std::optional<ShownFile> DataCache::move(NavigatorButton button)
{
    // Without a current record (closed or empty cache) no button moves and nothing is shown.
    if (!current())
        return std::nullopt;
    switch (button) {
    case NavigatorButton::First:
        first();
        break;
    case NavigatorButton::Prior:
        prior();
        break;
    case NavigatorButton::Next:
        next();
        break;
    case NavigatorButton::Last:
        last();
        break;
    }
    return currentRecordToShow();
}

SaveResult DataCache::saveCurrentRecord(MeasurementDatabase& database, const std::function<bool()>& confirmNewFile)
{
    const CachedFile* rec = current();
    if (!rec)
        return SaveResult::NothingToSave;
    // The arrival number and the new-or-stored state are taken before the dialog; rec itself is
    // not used after it.
    const int recordId = rec->id;
    const bool isNew = rec->fileId == 0;
    if (isNew && confirmNewFile && !confirmNewFile())
        return SaveResult::Cancelled;

    // The save dialog runs an event loop: store only if the same record is
    // still the current one when it closes.
    CachedFile* target = current();
    if (!target || target->id != recordId)
        return SaveResult::NothingToSave;

    // Only a record that already has a file number is checked against the database; a new one has
    // no row to compare.
    if (!isNew && database.isStored(*target))
        return SaveResult::AlreadyStored;
    const bool carryAnalysis = isNew && target->id == m_unstoredAnalysisOwner;
    // A stored record is written again under its own number, and 0 asks for a new one. A result of
    // 0 means nothing was written, so the record keeps its number and the analysis owner stays.
    const int fileId = database.storeFile(*target, isNew ? 0 : target->fileId, nullptr, carryAnalysis);
    if (fileId == 0)
        return SaveResult::Failed;
    target->fileId = fileId;
    if (carryAnalysis)
        m_unstoredAnalysisOwner = 0;
    return SaveResult::Saved;
}

SaveAllOutcome DataCache::saveAllUnsaved(MeasurementDatabase& database, SaveAllPrompts& prompts)
{
    SaveAllOutcome outcome;
    // A closed cache counts as having nothing unsaved, even though it keeps its records.
    const int unsaved = m_open ? unsavedCount() : 0;
    if (unsaved == 0)
        return outcome;
    const std::optional<QString> description = prompts.askSharedDescription(unsaved);
    if (!description) {
        outcome.cancelled = true;
        return outcome;
    }
    // The records are found again by their arrival numbers: the question
    // and the progress window run event loops.
    QList<int> pending;
    // Only arrival numbers are kept, not pointers, so each record is found again after every event
    // loop.
    for (const CachedFile& f : std::as_const(m_records))
        if (f.fileId == 0)
            pending << f.id;
    int done = 0;
    for (const int recordId : std::as_const(pending)) {
        CachedFile* rec = nullptr;
        // Linear search by arrival number; a record no longer present is skipped but still counted
        // in the progress.
        for (CachedFile& f : m_records)
            if (f.id == recordId)
                rec = &f;
        if (rec && rec->fileId == 0) {
            CachedFile file = *rec;
            // Only the copy changes here; the record's note follows after a successful store, so a
            // failure leaves it as it was. Automatic thickness files (ATH, in any case) keep their
            // workpiece note, and an empty description changes nothing.
            if (!description->isEmpty() && file.extension.compare(QLatin1String("ATH"), Qt::CaseInsensitive) != 0)
                file.note = *description;
            // A nonzero number means the same file is already a stored row: the record takes that
            // number without writing anything.
            if (const int earlier = database.storedCopyOf(file)) {
                rec->fileId = earlier;
                ++outcome.alreadyStored;
            } else {
                const bool carryAnalysis = recordId == m_unstoredAnalysisOwner;
                QString error;
                if (const int fileId = database.storeFile(file, 0, &error, carryAnalysis)) {
                    rec->note = file.note;
                    rec->fileId = fileId;
                    if (carryAnalysis)
                        m_unstoredAnalysisOwner = 0;
                    ++outcome.stored;
                } else {
                    ++outcome.failed;
                    outcome.failedNames << file.fullName();
                    // Only the first refusal's text is kept; later ones are counted and named
                    // only.
                    if (outcome.firstError.isEmpty())
                        outcome.firstError = error;
                }
            }
        }
        ++done;
        // Stopping after the last file is not stopping early: with 3 pending, a false after the
        // third leaves stoppedEarly false.
        if (!prompts.progressed(done, static_cast<int>(pending.size())) && done < pending.size()) {
            outcome.stoppedEarly = true;
            break;
        }
    }
    return outcome;
}

bool DataCache::setCurrentRunWorkpiece(MeasurementDatabase& database, const QString& workpiece, QString* error)
{
    CachedFile* rec = current();
    if (!rec)
        return false;
    // A stored run's analysis lies under its number; that of a run not yet
    // stored under 0, when it is this record's.
    const int analysisFileId = rec->fileId != 0 ? rec->fileId : (rec->id == m_unstoredAnalysisOwner ? 0 : -1);
    // An unstored record that is not the analysis owner passes -1, an unstored owner passes 0, and
    // a stored one passes its file number. The note changes only when the database accepted the
    // change.
    if (!database.assignRunWorkpiece(*rec, workpiece, analysisFileId, error))
        return false;
    rec->note = workpiece;
    return true;
}

void DataCache::empty()
{
    // reset opens the cache, so close must come after it to leave it closed.
    reset();
    close();
}
