// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calc/analysis/decimal_rounding.h"
#include "calc/extended.h"
#include "calc/number_format.h"

namespace calc::analysis {

// Every text here is rounded on an exact value: a double's own, or the
// rational a value stands for (exactFitValue).  Ties go to even; a bound
// is rounded away from the value, never toward it.  Never finer than the
// value's 17th significant digit: where it is a double, the digits below
// belong to the double, not to the value.  None of them raises.

// "value ± U95" as a report gives it: U95 to two significant digits when its
// first one is 1 or 2, otherwise to one, the decimal place chosen from U95
// before it is rounded (0,096 gives 0,10); the value rounded to the same
// place.  Plain notation with the separator of the settings while the larger
// of |value| and U95 lies in 10⁻⁴..10⁶, otherwise the physicist's form
// "(1,60 ± 0,12)·10¹⁵".  At most 40 characters: where the value cannot show
// the digits down to U95's place (the 17 digits, or that length), it is
// rounded where it can, and U95 rounded up to that place, so that it never
// shows less than it is.  Nothing unless U95 > 0 and finite, and the value
// finite.
std::optional<std::string> roundedResult(const Rational& value, double U95, const NumberFormat& format);
std::optional<std::string> roundedResult(double value, double U95, const NumberFormat& format);

// A coverage interval [low, high] about a value, as a Monte Carlo gives it.
// An end that did not settle carries the place of the smallest power of ten
// at or above its noise: its digits below that place are not known.
struct CoverageEnds {
    double low = 0;
    std::optional<double> high;  // none: no upper end
    std::optional<int> lowUnsettledAt;
    std::optional<int> highUnsettledAt;
};

// The result by a coverage interval that is not symmetric about the value:
// "value +a −b", each half to its own one or two significant digits by the
// U95 rule and rounded up from the value as shown, so that the ends shown
// hold the interval; the value rounded at the finer of the two places.
// "value ± a" where the halves round alike; the minus sign U+2212; the
// physicist's form "(v +a −b)·10ⁿ" outside 10⁻⁴..10⁶.  An unsettled end's
// half is rounded no finer than its place; where that is above the upper
// half's first digit, the upper end is not known, and so:
// "value, не менее low" without an upper end: the value where the U95 rule
// puts value − low, low rounded down there, or at its own first one or two
// digits where they are finer, and never finer than an unsettled low end
// allows.  Nothing unless low < value < high and the ends are finite.
std::optional<std::string> coverageResult(const Rational& value, const CoverageEnds& ends, const NumberFormat& format);

// "[low; high]" of a coverage interval about value, both ends rounded
// outward where the U95 rule puts the smaller of value − low and
// high − value, the lower end at its own first digits where they are finer
// (as in "не менее"), an unsettled end no finer than its place; "[low; ∞)"
// without an upper end (or an unknown one, as coverageResult decides),
// rounded where it puts value − low.  The separator between the ends is
// "; " whatever the decimal separator.  Nothing unless low < value < high
// and the ends are finite.
std::optional<std::string> intervalResult(const Rational& value, const CoverageEnds& ends, const NumberFormat& format);

// The decimal place the U95 rule rounds an uncertainty u > 0 at, 10^place
// being its last digit shown: two digits for a leading 1 or 2, otherwise
// one (0,096 gives -2, 0,35 gives -1).
int uncertaintyPlace(double u);
int uncertaintyPlace(const Rational& u);

// The place of the smallest power of ten at or above noise > 0: the first
// place whose digit the noise leaves settled.
int placeAtOrAbove(double noise);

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
std::string significantDigits(Extended x, int digits, char separator);

}  // namespace calc::analysis
