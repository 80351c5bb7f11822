/*
 * Checks a typed workpiece record and stores it through MeasurementDatabase, which does all
 * reading and writing. list, partIds and find pass straight through to it. save cleans every field
 * and keeps the original number on a checked change. It then refuses missing required fields,
 * over-long texts and a duplicate number before anything is written.
 */
#include "database/WorkpieceStore.h"

#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"

WorkpieceStore::WorkpieceStore(MeasurementDatabase& data)
    : m_data(data)
{
}

QList<WorkpieceRecord> WorkpieceStore::list() const
{
    return m_data.workpieces();
}

QStringList WorkpieceStore::partIds() const
{
    return m_data.workpieceNumbers();
}

std::optional<WorkpieceRecord> WorkpieceStore::find(const QString& partId) const
{
    return m_data.workpiece(partId);
}

StoreOutcome WorkpieceStore::save(
    WorkpieceEditMode mode, const WorkpieceRecord& typed, const std::optional<WorkpieceRecord>& original)
{
    // A checked change needs both Change mode and the record as first read; a change without
    // original falls through to the plain overwrite in writeWorkpiece.
    const bool checkedChange = mode == WorkpieceEditMode::Change && original;
    WorkpieceRecord record;
    for (int f = 0; f < WorkpieceField::Count; ++f)
        record[f] = typedText(typed[f], f == WorkpieceField::History);
    // A change never moves a record to another number: the zones and runs
    // refer to it as stored, even with characters a typed number would lose.
    if (checkedChange)
        record[WorkpieceField::Number] = (*original)[WorkpieceField::Number];
    // The required fields are checked after cleaning, so a field holding only control characters
    // counts as empty.
    for (int f : { WorkpieceField::Number, WorkpieceField::Name, WorkpieceField::Diameter, WorkpieceField::Height }) {
        if (record[f].isEmpty())
            return StoreOutcome::refused(StoreStatus::FieldsRequired);
    }
    // History is the last field before Count, so every field except it is held to the 50-character
    // limit, measured by storedTextLength rather than by the string's size.
    for (int f = 0; f < WorkpieceField::History; ++f) {
        if (storedTextLength(record[f]) > WorkpieceTextLimit)
            return StoreOutcome::textTooLong(UserText::numbered(workpieceCaptionMessage(f)), WorkpieceTextLimit);
    }
    // The same lookup is repeated after a failed write, to tell a number stored meanwhile apart
    // from any other engine failure.
    if (mode == WorkpieceEditMode::Add && find(record[WorkpieceField::Number]))
        return StoreOutcome::refused(StoreStatus::NumberExists);

    if (checkedChange)
        return m_data.changeWorkpiece(*original, record);

    QString error;
    if (!m_data.writeWorkpiece(record, mode == WorkpieceEditMode::Change, &error)) {
        // Another user of a shared database stored the same number first.
        if (mode == WorkpieceEditMode::Add && find(record[WorkpieceField::Number]))
            return StoreOutcome::refused(StoreStatus::NumberExists);
        return StoreOutcome::engineFailed(error);
    }
    return {};
}

StoreOutcome WorkpieceStore::remove(const QString& partId)
{
    QString error;
    if (!m_data.removeWorkpiece(partId, &error))
        return StoreOutcome::engineFailed(error);
    return {};
}
