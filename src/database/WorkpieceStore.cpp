#include "database/WorkpieceStore.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"

WorkpieceStore::WorkpieceStore(MeasurementDatabase& data, Interaction& ui)
    : m_data(data)
    , m_ui(ui)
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

bool WorkpieceStore::save(WorkpieceEditMode mode, const WorkpieceRecord& typed)
{
    WorkpieceRecord record;
    for (int f = 0; f < WorkpieceField::Count; ++f)
        record[f] = typedText(typed[f], f == WorkpieceField::History);
    for (int f : { WorkpieceField::Number, WorkpieceField::Name, WorkpieceField::Diameter, WorkpieceField::Height }) {
        if (record[f].isEmpty()) {
            m_ui.showMessage(Msg::WorkpieceFieldsRequired, Msg::InformationCaption, MessageIcon::Information);
            return false;
        }
    }
    for (int f = 0; f < WorkpieceField::History; ++f) {
        if (storedTextLength(record[f]) > WorkpieceTextLimit) {
            m_ui.showMessage(UserText::program("TextTooLong")
                                 .arg(UserText::numbered(workpieceCaptionMessage(f)))
                                 .arg(WorkpieceTextLimit),
                Msg::InformationCaption, MessageIcon::Information);
            return false;
        }
    }
    if (mode == WorkpieceEditMode::Add && find(record[WorkpieceField::Number])) {
        m_ui.showMessage(Msg::WorkpieceNumberExists, Msg::InformationCaption, MessageIcon::Information);
        return false;
    }

    QString error;
    const bool stored = m_data.writeWorkpiece(record, mode == WorkpieceEditMode::Change, &error);
    // Another user of a shared database stored the same number first.
    if (!stored && mode == WorkpieceEditMode::Add && find(record[WorkpieceField::Number]))
        m_ui.showMessage(Msg::WorkpieceNumberExists, Msg::InformationCaption, MessageIcon::Information);
    else if (!stored)
        m_ui.showError(error);
    return stored;
}

bool WorkpieceStore::remove(const QString& partId)
{
    if (partId.isEmpty()) {
        m_ui.showMessage(Msg::NothingToDelete, Msg::DeleteCaption, MessageIcon::Information);
        return false;
    }
    if (!m_ui.askYesNo(Msg::DeleteWorkpieceQuestion, Msg::ConfirmDeletionCaption))
        return false;
    QString error;
    const bool removed = m_data.removeWorkpiece(partId, &error);
    if (!removed)
        m_ui.showError(error);
    return removed;
}
