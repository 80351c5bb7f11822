#include "database/WorkpieceRecord.h"

#include <QLocale>

namespace {

const char* const ColumnNames[WorkpieceField::Count]
    = { "PartID", "PartName", "Material", "Heat", "Face", "FUnit", "WUnit", "SUnit", "Diameter", "Height", "Thickness",
          "Rongji", "TCTime", "DXTime", "FFCuoshi", "JCBuwei", "JCFangfa", "LSQingkuang" };

// Message numbers (MessageGroup[n]) of the field captions, by field in table
// order: workpiece number, name, material, heat treatment, surface roughness,
// responsible unit, client, then operating company .. history (180..190).
const int CaptionMessages[WorkpieceField::Count]
    = { 170, 178, 138, 139, 140, 135, 136, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190 };

} // namespace

QString workpieceColumnName(int field)
{
    return field >= 0 && field < WorkpieceField::Count ? QString::fromLatin1(ColumnNames[field]) : QString();
}

int workpieceCaptionMessage(int field)
{
    return field >= 0 && field < WorkpieceField::Count ? CaptionMessages[field] : -1;
}

QString workpieceDisplayText(int field, const QString& stored)
{
    if (field != WorkpieceField::Diameter && field != WorkpieceField::Height)
        return stored;
    bool ok = false;
    const double v = QLocale::c().toDouble(stored.trimmed(), &ok);
    return ok ? QString::number(v, 'g', 15) : stored;
}
