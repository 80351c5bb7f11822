#pragma once
#include <QString>

// The shortest decimal text of a value, never in exponent form ("156.8",
// "5920", "0.2331"). A value that is not finite shows as "-": a file can
// never make a page read "nan" or "inf".
QString plainNumber(double value);
// A value with a fixed number of decimals ("0.00" style), the same guard.
QString fixedDecimals(double value, int decimals);
// The value when it is finite, else `fallback`.
double finiteOr(double value, double fallback);
