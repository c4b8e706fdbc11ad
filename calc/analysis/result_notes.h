// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/extended.h"

// What the data cannot carry, said beside the results: each note a code
// here, in words in calc/report.
namespace calc::analysis {

enum class ResultNote {
    TwoReadings,            // no scatter to estimate: only the meters and the resolution
    OneDegree,              // three readings: the scatter has one degree of freedom
    MonteCarloUnsettled,    // an end did not settle within the trials allowed
    ResistanceNotPositive,  // r's interval reaches 0 Ω: Isc and Pmax have no upper bound
};

// "two-readings", "one-degree", "mc-unsettled", "r-not-positive".
const char* codeOf(ResultNote note);

// The notes of a fit, in the order above; the Monte Carlo's once it has
// run.  None without a fit.
std::vector<ResultNote> resultNotes(const Analysis& analysis, const std::optional<LineMonteCarlo>& monteCarlo);

// The correlation of E and r in their combined covariance (GUM 5.2.2);
// none where either variance is 0.
std::optional<Extended> correlationOfEr(const Analysis& analysis);

}  // namespace calc::analysis
