// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calc/analysis/estimate.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/number_format.h"

namespace calc::report {

// "value ± U95" as roundedResult writes it; nothing without an expanded
// uncertainty above 0, or where either is beyond the doubles.
std::optional<std::string> resultText(const analysis::Estimate& q, const NumberFormat& format);

// The text by the Monte Carlo as well: "value ± U95" where it validates the
// GUM interval; otherwise "value +a −b" from its interval ("value ± a" where
// its halves round alike), or "value, не менее low" where the interval has
// no upper end.
std::optional<std::string> resultText(const analysis::Estimate& q, const analysis::MonteCarloQuantity& mc,
                                      const NumberFormat& format);

// The text a quantity is shown with: its result text, or the value to four
// significant digits where it has none.
std::string shownValue(const analysis::Estimate& q, const NumberFormat& format);

}  // namespace calc::report
