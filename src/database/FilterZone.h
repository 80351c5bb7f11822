#pragma once
#include <QString>

#include <optional>

// One thickness filter zone of a workpiece (tabPartFilter). The result
// window lays the zones of a workpiece side by side in index order from
// position 0, so the order in which they were inserted is their order on the wall.
struct FilterZone {
    qint64 rowId = 0; // 0 for a zone not stored yet
    QString partId;
    int index = 0;                    // from 1 within one workpiece
    QString name;                     // zone name
    std::optional<double> thickness;  // plate thickness, mm
    std::optional<double> width;      // plate width, mm
    std::optional<double> upperLimit; // upper filter limit, mm
    std::optional<double> lowerLimit; // lower filter limit, mm
};
