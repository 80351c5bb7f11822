#pragma once
#include <QString>

// The program's version as its programs print it (--version) and the About
// window shows it: major.minor.release; the build number stays inside.
inline QString programVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(TAVRINE_VERSION_MAJOR).arg(TAVRINE_VERSION_MINOR).arg(TAVRINE_VERSION_PATCH);
}
