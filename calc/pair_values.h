// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "calc/controls.h"

namespace calc {

// The readings of rows 1..7 as stored doubles, indexed by row (0 unused).
using RowValues = std::array<double, maxRows + 1>;

// What a pair of rows gives for one column: usable when the currents differ
// and the value, stored as a double, is positive; held as a four-decimal
// value, which is 0 for an unusable pair and may be 0 for a usable one too
// small to show.
struct PairValue {
    bool usable = false;
    std::int64_t fourDecimal = 0;
};

// The EMF and the internal resistance that rows i and k imply, from two
// points on U = EMF - I*r over a common denominator.  EOverflow when the
// value does not fit a double, EInvalidOp when it is too large to hold.
PairValue pairEmf(const RowValues& U, const RowValues& I, int i, int k);
PairValue pairResistance(const RowValues& U, const RowValues& I, int i, int k);

}  // namespace calc
