#include "database/FilterZoneStore.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"

namespace {

// The zone name as typed, or nothing when it does not fit its column (the
// user is told).
std::optional<QString> zoneName(const QString& typed, Interaction& ui)
{
    const QString name = typedText(typed);
    if (storedTextLength(name) <= ShortTextLimit)
        return name;
    ui.showMessage(UserText::program("TextTooLong").arg(DbMsg::FilterColumnTitles[2]).arg(ShortTextLimit),
        Msg::InformationCaption, MessageIcon::Information);
    return std::nullopt;
}

} // namespace

FilterZoneStore::FilterZoneStore(MeasurementDatabase& data, Interaction& ui)
    : m_data(data)
    , m_ui(ui)
{
}

QList<FilterZone> FilterZoneStore::zones(const QString& partId) const
{
    return m_data.filterZones(partId);
}

int FilterZoneStore::nextIndex(const QString& partId) const
{
    return m_data.nextZoneIndex(partId);
}

bool FilterZoneStore::insert(FilterZone& zone)
{
    const std::optional<QString> name = zoneName(zone.name, m_ui);
    if (!name)
        return false;
    FilterZone stored = zone;
    stored.name = *name;
    QString error;
    if (!m_data.insertZone(stored, &error)) {
        m_ui.showError(error);
        return false;
    }
    zone = stored;
    return true;
}

bool FilterZoneStore::update(const FilterZone& zone)
{
    const std::optional<QString> name = zoneName(zone.name, m_ui);
    if (!name)
        return false;
    FilterZone stored = zone;
    stored.name = *name;
    QString error;
    if (!m_data.updateZone(stored, &error)) {
        m_ui.showError(error);
        return false;
    }
    return true;
}

bool FilterZoneStore::remove(const FilterZone& zone)
{
    if (!m_ui.askYesNo(Msg::DeleteFilterQuestion, Msg::ConfirmDeletionCaption))
        return false;
    QString error;
    if (!m_data.removeZone(zone, &error)) {
        m_ui.showError(error);
        return false;
    }
    return true;
}
