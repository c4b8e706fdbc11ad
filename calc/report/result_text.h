// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/analysis/quantities.h"
#include "calc/analysis/rounded_result.h"
#include "calc/number_format.h"

// A quantity's result as a text: the value rounded on its exact value, the
// fit of the readings as typed, and the uncertainty as the GUM or the
// Monte Carlo gives it.
namespace calc::report {

// "value ± U95" as roundedResult writes it; nothing without an estimate with
// an expanded uncertainty above 0, or where either is beyond the doubles.
std::optional<std::string> resultText(const analysis::Analysis& analysis, analysis::Quantity q,
                                      const NumberFormat& format);

// The text by the Monte Carlo as well: "value ± U95" where it validates the
// GUM interval; otherwise "value +a −b" from its interval ("value ± a" where
// its halves round alike), or "value, не менее low" where the interval has
// no upper end, or none that settled (coverageResult).
std::optional<std::string> resultText(const analysis::Analysis& analysis, analysis::Quantity q,
                                      const analysis::MonteCarloQuantity& mc, const NumberFormat& format);

// The Monte Carlo's interval, "[low; high]" or "[low; ∞)"; nothing where it
// has no ends to show.
std::optional<std::string> intervalText(const analysis::Analysis& analysis, analysis::Quantity q,
                                        const analysis::MonteCarloQuantity& mc, const NumberFormat& format);

// The text a quantity is shown with: its result text, or the value to four
// significant digits where it has none.
std::string shownValue(const analysis::Analysis& analysis, analysis::Quantity q, const NumberFormat& format);

// The ends of a Monte Carlo interval as the texts take them, each end that
// did not settle with the place its noise leaves settled; nothing where its
// lower end is beyond the doubles or never settled anywhere.
std::optional<analysis::CoverageEnds> coverageEndsOf(const analysis::MonteCarloResult& result);

}  // namespace calc::report
