#pragma once
#include "database/WorkpieceRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Interaction;
class MeasurementDatabase;

// What the workpiece edit dialog does with its OK button.
enum class WorkpieceEditMode { Add = 0, Change = 1, Delete = 2 };

// The workpiece records. Messages and questions go through the Interaction.
class WorkpieceStore {
public:
    WorkpieceStore(MeasurementDatabase& data, Interaction& ui);

    // Every record in workpiece-number order.
    QList<WorkpieceRecord> list() const;
    QStringList partIds() const;
    std::optional<WorkpieceRecord> find(const QString& partId) const;

    // The edit dialog's OK. Control characters are taken out of the typed
    // texts (line breaks stay in the history). Number, name, diameter or
    // height empty: message 192. A text longer than its column: refused with
    // the field's name. Adding a number that exists: message 193. Changing replaces the
    // record under its number (the filter zones and analysed runs that refer
    // to the number stay); the old record is removed and the new one written
    // in one transaction, so a failure leaves the old record in place and
    // shows the engine's error. True when stored (the dialog closes).
    bool save(WorkpieceEditMode mode, const WorkpieceRecord& record);

    // The workpiece window's delete: empty number, message 87; asks (message
    // 191); on Yes removes the workpiece's analysed values, analysis groups,
    // filter zones and record, in that order, in one transaction.
    bool remove(const QString& partId);

private:
    MeasurementDatabase& m_data;
    Interaction& m_ui;
};
