// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"

namespace calc::report {

// The numbers behind a result's text: the estimate and the GUM's U95, and
// the ends of the interval the text stands for (value ± U95, or the Monte
// Carlo's where it does not confirm it), none where an end is absent or did
// not settle.
struct ResultNumbers {
    std::optional<double> value;
    std::optional<double> U95;
    std::optional<double> low;
    std::optional<double> high;
};

ResultNumbers resultNumbers(const analysis::Analysis& analysis, analysis::Quantity q,
                            const std::optional<analysis::MonteCarloQuantity>& monteCarlo);

}  // namespace calc::report
