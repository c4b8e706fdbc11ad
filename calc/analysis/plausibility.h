// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "calc/analysis/analysis.h"

// Readings that look mistyped rather than measured: each a code here, in
// words in calc/report.
namespace calc::analysis {

enum class Implausible {
    CurrentHigh,  // a current above 20 A: typed in mA?
    RTiny,        // 0 < r < 0,001 Ω: currents typed in mA?
    Negative,     // a negative current or voltage
    EBelowMax,    // E below the largest voltage read
    RAtMostZero,  // r ≤ 0: the voltage does not fall as the current grows
    Swapped,      // the readings fit the meters' ranges only with U and I swapped
};

// "current-high", "r-tiny", "negative", "E-below-max", "r-at-most-0",
// "swapped".
const char* codeOf(Implausible flag);

// The flags of the readings that read, in the order above; r and E only
// with a fit.
std::vector<Implausible> implausibleReadings(const Analysis& analysis);

}  // namespace calc::analysis
