/*
 * Formats doubles for display without exponent form, showing a non-finite value as "-" and a
 * negative zero as zero.
 */
#include "data/NumberText.h"

#include <QLocale>

#include <cmath>

namespace {
const QString NotANumberText = QStringLiteral("-");
}

QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return NotANumberText;
    if (value == 0)
        value = 0; // no "-0"
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString fixedDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        return NotANumberText;
    // With 2 decimals the threshold is 0.005, so -0.004, which would print as "-0.00", becomes 0.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0; // "-0.00" reads "0.00"
    return QString::number(value, 'f', decimals);
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}
