// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/analysis/measurements.h"
#include "calc/number_format.h"

namespace calc::analysis {

// One pair as a run shows it in its cells, and whether its values are close
// to the others of their column.
struct PairResult {
    int p = 0;
    int i = 0;
    int k = 0;
    // The cell's value in four-decimal units (×10000); none where the run
    // leaves the cell empty.
    std::optional<std::int64_t> emf;
    std::optional<std::int64_t> resistance;
    bool closeEmf = false;
    bool closeResistance = false;
};

// Every pair of rows 1..m in the run's order, when every row is a point;
// otherwise none.  A pair whose value a run would fail on is shown empty.
// Close values by the Hampel identifier, and also where the readings'
// rounding to their last digits could move a value as far as the median; a
// pair holding a reading left out (`excluded`) is never close and counts
// for neither the median nor the MAD.
std::vector<PairResult> pairResults(const Measurements& measurements, const std::set<int>& excluded = {});

// A pair's value as its cell shows it; empty for none.
std::string pairCellText(const std::optional<std::int64_t>& value, const NumberFormat& format);

}  // namespace calc::analysis
