#pragma once
#include <QString>

#include <array>

// The fields of a workpiece (storage tank or vessel) record, in the column
// order of tabPartInfo. All are text of at most 50 characters except the
// history, which has no bound.
namespace WorkpieceField {
enum : int {
    Number = 0, // the workpiece number, the key the zones and analysed runs refer to
    Name,
    Material,
    HeatTreatment,
    SurfaceRoughness,
    ResponsibleUnit,
    Client,
    OperatingCompany,
    Diameter, // mm
    Height,   // mm
    WallThickness,
    Volume,
    InServiceSince,
    LastOverhaul,
    CorrosionProtection,
    InspectedArea,
    InspectionMethod,
    History, // the one memo field
    Count
};
} // namespace WorkpieceField
inline constexpr int WorkpieceTextLimit = 50;

struct WorkpieceRecord {
    std::array<QString, WorkpieceField::Count> fields;
    QString& operator[](int f) { return fields[f]; }
    const QString& operator[](int f) const { return fields[f]; }
};

// Column name of a field, and the message-table number of its caption.
QString workpieceColumnName(int field);
int workpieceCaptionMessage(int field);
// A field as the detail grid shows it: diameter and height as numbers in
// general format; a diameter or height that is not a number as typed.
QString workpieceDisplayText(int field, const QString& stored);
