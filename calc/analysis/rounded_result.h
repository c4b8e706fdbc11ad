// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calc/number_format.h"

namespace calc::analysis {

// Every text here is rounded on the exact binary value of the double, to
// nearest with ties to even, and never finer than its 17th significant
// digit: the digits below that belong to the double, not to the value.  None
// of them raises.

// "value ± U95" as a report gives it: U95 to two significant digits when its
// first one is 1 or 2, otherwise to one, the decimal place chosen from U95
// before it is rounded (0,096 gives 0,10); the value rounded to the same
// place.  Plain notation with the separator of the settings while the larger
// of |value| and U95 lies in 10⁻⁴..10⁶, otherwise the physicist's form
// "(1,60 ± 0,12)·10¹⁵".  At most 40 characters: where the value cannot show
// the digits down to U95's place (the 17 digits, or that length), it is
// rounded where it can, and U95 rounded up to that place, so that it never
// shows less than it is.  Nothing unless U95 > 0 and both are finite.
std::optional<std::string> roundedResult(double value, double U95, const NumberFormat& format);

// "value +a −b" for an interval [value − b, value + a] that is not
// symmetric: a and b rounded by the U95 rule applied to the smaller one, the
// value to the same place, the minus sign U+2212; the physicist's form
// "(v +a −b)·10ⁿ" outside 10⁻⁴..10⁶; "value ± a" where the two round alike.
// Nothing unless both are above 0 and all three finite.
std::optional<std::string> asymmetricResult(double value, double plus, double minus, const NumberFormat& format);

// "value, не менее low" for an interval without an upper end: both rounded
// where the U95 rule puts value − low.
std::optional<std::string> lowerBoundResult(double value, double low, const NumberFormat& format);

// "[low; high]" of a coverage interval about value, both ends rounded
// where the U95 rule puts the smaller of value − low and high − value;
// "[low; ∞)" without an upper end, rounded where it puts value − low.  The
// separator between the ends is "; " whatever the decimal separator.
// Nothing unless low < value < high and all are finite.
std::optional<std::string> intervalResult(double value, double low, std::optional<double> high,
                                          const NumberFormat& format);

// The decimal place the U95 rule rounds an uncertainty u > 0 at, 10^place
// being its last digit shown: two digits for a leading 1 or 2, otherwise
// one (0,096 gives -2, 0,35 gives -1).
int uncertaintyPlace(double u);

// x rounded to a multiple of 10^place, in plain notation with max(0, -place)
// decimals: roundedAtPlace(0.125, -2) gives "0.12", roundedAtPlace(1234.5, 1)
// gives "1230".
std::string roundedAtPlace(double x, int place, char separator);

// The same, in the physicist's form "1,2345·10⁸" from |x| ≥ 10⁶ on, so that
// a value of any size stays a short text.
std::string readableAtPlace(double x, int place, char separator);

// x to `digits` significant digits: plain for 10⁻⁴ ≤ |x| < 10⁶ ("0,0026",
// "55733"), "1,2·10⁻⁵" outside; "0" for zero and for what is not finite.
std::string significantDigits(double x, int digits, char separator);
// An extended value the same way once stored as a double; "слишком велико"
// for one beyond the doubles.
std::string significantDigits(long double x, int digits, char separator);

}  // namespace calc::analysis
