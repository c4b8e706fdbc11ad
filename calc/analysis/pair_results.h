// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    std::string emf;         // the cell's text; empty where the run leaves it so
    std::string resistance;
    bool closeEmf = false;
    bool closeResistance = false;
};

// Every pair of rows 1..m in the run's order, when every row is a point;
// otherwise none.  A pair whose value a run would fail on is shown empty.
std::vector<PairResult> pairResults(const Measurements& measurements, const NumberFormat& format);

}  // namespace calc::analysis
