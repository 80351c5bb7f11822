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
    StoreOutcome save(WorkpieceEditMode mode, const WorkpieceRecord& record);

    // The workpiece window's delete, after the user agreed (message 191):
    // removes the workpiece's analysed values, analysis groups, filter zones
    // and record, in that order, in one transaction.
    StoreOutcome remove(const QString& partId);

private:
    MeasurementDatabase& m_data;
};
