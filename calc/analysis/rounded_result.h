#pragma once

#include <optional>
#include <string>

#include "number_format.h"

namespace calc::analysis {

// "value ± U95" as a report gives it: U95 to two significant digits when its
// first one is 1 or 2, otherwise to one, the decimal place chosen from U95
// before it is rounded (0,096 gives 0,10); the value rounded to the same
// place, to nearest with ties to even on its exact binary value.  Plain
// notation with the separator of the settings.  Nothing unless U95 > 0.
std::optional<std::string> roundedResult(double value, double U95, const NumberFormat& format);

// The exact value of x rounded to a multiple of 10^place, ties to even, in
// plain notation with max(0, -place) decimals: roundedAtPlace(0.125, -2)
// gives "0.12", roundedAtPlace(1234.5, 1) gives "1230".
std::string roundedAtPlace(double x, int place, char separator);

// x to `digits` significant digits, in plain notation: "0,0026", "55733".
std::string significantDigits(double x, int digits, char separator);

}  // namespace calc::analysis
