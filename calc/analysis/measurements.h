// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/controls.h"
#include "calc/extended.h"
#include "calc/number_format.h"

namespace calc::analysis {

// The readings the analysis works on, as the window holds them now.
struct Measurements {
    // The count field reads as 2..7.
    bool counted = false;
    int m = 0;
    // Rows 1..m whose U and I both read as stored doubles, in row order.
    std::vector<int> rows;
    std::vector<double> U;
    std::vector<double> I;
    // The resolution of each reading as typed: one unit of its last digit.
    std::vector<Extended> resU;
    std::vector<Extended> resI;
    // Each reading as typed, in the C form ("-1.25e-3"), where it is short
    // enough to be taken exactly (exact_fit.h); empty otherwise.
    std::vector<std::string> typedU;
    std::vector<std::string> typedI;
    [[nodiscard]] int n() const { return static_cast<int>(rows.size()); }
    // Every row 1..m is a point, as a run would read them.
    [[nodiscard]] bool everyRow() const { return counted && n() == m; }
};

// Reads the count and the rows from the fields; a text that is empty or does
// not read leaves its row out.  Never raises and writes nothing.
Measurements readMeasurements(const Controls& form, const NumberFormat& format);

}  // namespace calc::analysis
