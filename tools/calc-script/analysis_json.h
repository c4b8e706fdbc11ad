// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"

namespace calcscript {

// The analysis as one JSON object of finite numbers and valid UTF-8:
// numbers as shortest round-trip doubles, null where a value is undefined
// (an infinite ν_eff included) or beyond the doubles (with the quantity's
// "reason").
// With the Monte Carlo, each quantity gets its results and its text by
// them.
std::string analysisJson(const calc::analysis::Analysis& analysis,
                         const std::optional<calc::analysis::LineMonteCarlo>& mc, const calc::NumberFormat& format);

}  // namespace calcscript
