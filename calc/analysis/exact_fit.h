// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "calc/analysis/decimal_rounding.h"
#include "calc/analysis/measurements.h"
#include "calc/analysis/quantities.h"

// The least-squares line through the readings as typed, exactly: a decimal
// is a rational, and so are Ū, Ī, Sxx, Sxy, r = −Sxy/Sxx and E = Ū + r·Ī,
// and every quantity of the line.  A value is rounded on these, so that a
// tie (E = 631/400 = 1,5775) is decided by the rule, not by the last bit of
// a double.
namespace calc::analysis {

struct ExactLine {
    Rational E;
    Rational r;
};

// A quantity's exact value, as the quantities' table gives it.
struct ExactValue {
    Rational value;
};

// A decimal in the C form ("-1.25e-3", ".5", "7."); nothing for any other
// text.
std::optional<Rational> exactDecimal(std::string_view text);

// Nothing where a reading was too long to be kept exactly, or where every
// current is the same.
std::optional<ExactLine> exactFit(const Measurements& fitted);

// The quantity's exact value on the fit; nothing where the fit has none or
// the line gives it no value.
std::optional<Rational> exactFitValue(const Measurements& fitted, Quantity q);

}  // namespace calc::analysis
