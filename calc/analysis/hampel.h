// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "calc/extended.h"

namespace calc::analysis {

// Which values of a column lie close together, by the Hampel identifier:
// with M the median of the present values and MAD the median of |v - M|, a
// value is close when |v - M| ≤ 3 × 1.4826 × MAD, or, when MAD = 0, when it
// equals M.  With fewer than three values every one is close; an absent
// value never is.  A median of an even count is the mean of the middle two.
// A value within its own `reach` of M (in the values' units) is close too:
// values that the readings' digits cannot tell apart.
std::vector<bool> hampelClose(const std::vector<std::optional<std::int64_t>>& values,
                              const std::vector<Extended>& reach = {});

}  // namespace calc::analysis
