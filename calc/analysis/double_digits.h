// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calc/analysis/decimal_rounding.h"

// A double's digits rounded to nearest, ties to even, without rationals:
// printf's %e and %f write the exact value rounded so (glibc's and musl's
// alike, in the default rounding mode), the digits roundedTo gives the
// double as a rational.  For the texts every keystroke redraws (the residuals, t, the
// notes), where a rational costs microseconds apiece.
namespace calc::analysis {

// x ≠ 0, finite, to `digits` (1 to 17) significant digits; none otherwise.
std::optional<Rounded> nearestSignificant(double x, int digits);

// Finite x rounded to 10^place for place −17 to −1; none otherwise.
std::optional<Rounded> nearestAtPlace(double x, int place);

}  // namespace calc::analysis
