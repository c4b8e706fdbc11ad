// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/number_format.h"
#include "calc/report/table.h"

namespace calc::report {

// The fit results as a report lists them, one quantity a row: its name with
// the unit, the result's text, the Monte Carlo's coverage interval, then
// the budget: u_A, u from the resolution, u from the meters, u, ν_eff and
// k.  The result's text is "value ± U95" until the Monte Carlo has run, and
// then as it decides (resultText); its interval is "…" until then.  Cells
// that do not apply hold "—"; ν_eff is rounded down, to a tenth below 10,
// whole up to 1 000 and "∞" beyond.  Then R² and the number of points.
struct ResultRow {
    std::string quantity;
    std::vector<std::string> cells;
};

// The rows of a fitted line: one a quantity, then R² and the count.
inline constexpr std::size_t resultRowCount = analysis::quantityCount + 2;

std::vector<std::string> resultColumns();
std::vector<ResultRow> resultRows(const analysis::Analysis& analysis,
                                  const std::optional<analysis::LineMonteCarlo>& monteCarlo,
                                  const NumberFormat& format);
// The same rows as a table, under resultColumns().
Table resultsTable(const analysis::Analysis& analysis, const std::optional<analysis::LineMonteCarlo>& monteCarlo,
                   const NumberFormat& format);

// The text that stands for a Monte Carlo still running.
inline const std::string monteCarloPending = "…";

}  // namespace calc::report
