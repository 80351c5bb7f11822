#pragma once
#include "database/FilterZone.h"

#include <QList>
#include <QString>

#include <optional>

class Interaction;
class MeasurementDatabase;

// The filter zones of the workpieces (tabPartFilter).
class FilterZoneStore {
public:
    FilterZoneStore(MeasurementDatabase& data, Interaction& ui);

    QList<FilterZone> zones(const QString& partId) const;
    // The number a new zone of the workpiece gets: its largest index plus 1,
    // 1 for a workpiece without zones.
    int nextIndex(const QString& partId) const;
    // Stores a new zone; its index is taken when it is written, under the
    // write lock, so two programs never give two zones one number. Sets the
    // zone's rowId and index. The name loses its control characters; a name
    // longer than its column is refused with a message. A failure of the
    // engine shows its error.
    bool insert(FilterZone& zone);
    // Writes the name and the four numbers of a stored zone (the name as insert takes it).
    bool update(const FilterZone& zone);
    // Asks (message 177) and deletes the zone.
    bool remove(const FilterZone& zone);

private:
    MeasurementDatabase& m_data;
    Interaction& m_ui;
};
