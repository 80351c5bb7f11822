#pragma once
#include <QString>

// The designed captions of the data pages' field labels cxlParaName1..30,
// in the instrument's own language: 1..16 the parameter page (10..12 name
// the three DAC lines until a file renames them), 17 and 18 the conclusion
// page's memos, 19..30 the report header fields of the settings page. The
// language files translate them by the same names; the windows and the
// reports made without a window read them here.
inline constexpr int FieldCaptionCount = 30;
QString DesignedFieldCaption(int number); // "" outside 1..30
inline QString FieldCaptionName(int number)
{
    return QStringLiteral("cxlParaName%1").arg(number);
}
