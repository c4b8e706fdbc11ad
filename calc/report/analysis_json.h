// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/report/report_header.h"

namespace calc::report {

// The analysis as one JSON object of finite numbers and valid UTF-8:
// numbers as shortest round-trip doubles, null where a value is undefined
// (an infinite ν_eff included) or beyond the doubles (with the quantity's
// "reason").
// With the Monte Carlo, each quantity gets its results and its text by
// them.  Last come the readings that look mistyped ("flags", where there
// are readings) and whose work it is ("header").
std::string analysisJson(const calc::analysis::Analysis& analysis,
                         const std::optional<calc::analysis::LineMonteCarlo>& mc,
                         const calc::report::ReportHeader& header, const calc::NumberFormat& format);

}  // namespace calc::report
