#pragma once
#include <numbers>

// Numbers the instrument family's arithmetic is built on, each defined once.

// The instrument stores lengths in millimetres; a file set to inches is shown
// in lengths divided by this.
inline constexpr double MillimetresPerInch = 25.4;

// The instruments compute with pi rounded to a fixed number of decimals, and
// what they show depends on the rounding, so each use keeps the one the
// instrument has:
// - seven decimals: the probe angle in radians on the parameter page and the
//   DGS reference formulas;
inline constexpr double PiSevenDecimals = 3.1415927;
// - eight decimals: degrees turned into radians when the screen is drawn
//   (skip legs, the beam angle in the wedge).
inline constexpr double PiEightDecimals = 3.14159265;
// - two decimals: a tank's circumference from its diameter in the thickness
//   results and their report.
inline constexpr double PiTwoDecimals = 3.14;
// Pi in full, for geometry the program works out itself (the demonstration files).
inline constexpr double Pi = std::numbers::pi;

// The base of the natural logarithm as the instruments' curve arithmetic
// rounds it: DAC curves are fitted and drawn with this value.
inline constexpr double EulerFiveDecimals = 2.71828;
