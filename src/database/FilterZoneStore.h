#pragma once
#include "database/DatabaseOutcome.h"
#include "database/FilterZone.h"

#include <QList>
#include <QString>

#include <optional>

class MeasurementDatabase;

// The filter zones of the workpieces (tabPartFilter).
class FilterZoneStore {
public:
    explicit FilterZoneStore(MeasurementDatabase& data);

    QList<FilterZone> zones(const QString& partId) const;
    // The number a new zone of the workpiece gets: its largest index plus 1,
    // 1 for a workpiece without zones.
    int nextIndex(const QString& partId) const;
    // Stores a new zone; its index is taken when it is written, under the
    // write lock, so two programs never give two zones one number. Sets the
    // zone's rowId and index. The name loses its control characters; a name
    // longer than its column is refused (TextTooLong), and so is what the
    // engine refuses (EngineFailed).
    StoreOutcome insert(FilterZone& zone);
    // Writes the name and the four numbers of a stored zone (the name as insert takes it).
    StoreOutcome update(const FilterZone& zone);
    // Deletes the zone, after the user agreed (message 177).
    StoreOutcome remove(const FilterZone& zone);

private:
    MeasurementDatabase& m_data;
};
