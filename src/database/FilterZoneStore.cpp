/*
 * Checks a filter zone's name before handing inserts and updates to MeasurementDatabase, and turns
 * its failures into StoreOutcome values. Reads and removals are passed on unchanged.
 */
#include "database/FilterZoneStore.h"

#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"

namespace {

// The zone name as typed, without the control characters a paste can bring;
// nothing when it does not fit its column.
std::optional<QString> zoneName(const QString& typed)
{
    // The length is checked after control characters are removed, so a paste of 50 characters plus
    // a NUL still fits.
    const QString name = typedText(typed);
    if (storedTextLength(name) <= ShortTextLimit)
        return name;
    return std::nullopt;
}

StoreOutcome nameTooLong()
{
    return StoreOutcome::textTooLong(DbMsg::FilterColumnTitles[2], ShortTextLimit);
}

} // namespace

FilterZoneStore::FilterZoneStore(MeasurementDatabase& data)
    : m_data(data)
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

StoreOutcome FilterZoneStore::insert(FilterZone& zone)
{
    const std::optional<QString> name = zoneName(zone.name);
    if (!name)
        return nameTooLong();
    // The engine gets a copy with the cleaned name. The caller's zone becomes that copy only after
    // the insert succeeds, so a failure leaves it as it was.
    FilterZone stored = zone;
    stored.name = *name;
    QString error;
    if (!m_data.insertZone(stored, &error))
        return StoreOutcome::engineFailed(error);
    zone = stored;
    return {};
}

StoreOutcome FilterZoneStore::update(const FilterZone& zone)
{
    const std::optional<QString> name = zoneName(zone.name);
    if (!name)
        return nameTooLong();
    FilterZone stored = zone;
    stored.name = *name;
    QString error;
    if (!m_data.updateZone(stored, &error))
        return StoreOutcome::engineFailed(error);
    return {};
}

// No name check, since a removal does not write the name.
StoreOutcome FilterZoneStore::remove(const FilterZone& zone)
{
    QString error;
    if (!m_data.removeZone(zone, &error))
        return StoreOutcome::engineFailed(error);
    return {};
}
