// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <limits>

namespace calc {

// The arithmetic of the calculation is done in the x87 extended format: a
// 64-bit mantissa, rounding to nearest with ties to even.  GCC's long double
// on x86-64 is exactly that format.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64, "the calculation needs long double with a 64-bit mantissa");
static_assert(std::numeric_limits<Extended>::is_iec559);

}  // namespace calc
