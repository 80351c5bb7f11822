#pragma once
#include "database/DatabaseOutcome.h"
#include "database/WorkpieceRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class MeasurementDatabase;

// What the workpiece edit dialog does with its OK button.
enum class WorkpieceEditMode { Add = 0, Change = 1, Delete = 2 };

// The workpiece records, with the rules a typed record must keep. The
// workpiece windows ask the questions and tell the outcomes.
class WorkpieceStore {
public:
    explicit WorkpieceStore(MeasurementDatabase& data);

    // Every record in workpiece-number order.
    QList<WorkpieceRecord> list() const;
    QStringList partIds() const;
    std::optional<WorkpieceRecord> find(const QString& partId) const;

    // The edit dialog's OK. Control characters are taken out of the typed
    // texts (line breaks stay in the history). Number, name, diameter or
    // height empty: FieldsRequired (message 192). A text longer than its
    // column: TextTooLong with the field's caption. Adding a number that
    // exists: NumberExists (message 193). Changing replaces the record under
    // its number (the filter zones and analysed runs that refer to the number
    // stay); the old record is removed and the new one written in one
    // transaction, so a failure leaves the old record in place
    // (EngineFailed). Done when stored (the dialog closes).
    //
    // A change given `original`, the record as the user read it when the
    // dialog opened, is stored under the original's number only while the
    // stored record is still that one: another PC may have changed it
    // (ChangedByAnother) or deleted it (RemovedByAnother) meanwhile, and
    // then nothing is written. Without it the record under the number is
    // replaced whatever it holds.
    StoreOutcome save(WorkpieceEditMode mode, const WorkpieceRecord& record,
        const std::optional<WorkpieceRecord>& original = std::nullopt);

    // The workpiece window's delete, after the user agreed (message 191):
    // removes the workpiece's analysed values, analysis groups, filter zones
    // and record, in that order, in one transaction.
    StoreOutcome remove(const QString& partId);

private:
    MeasurementDatabase& m_data;
};
