// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <limits>

namespace testing_support {

// a / b in long double, where a zero divisor gives what the x87 unit gives
// with its exception masked, without dividing: the sanitizers stop on that.
inline long double maskedQuotient(long double a, long double b)
{
    if (b != 0 || std::isnan(b))
        return a / b;
    if (a == 0 || std::isnan(a))
        return std::numeric_limits<long double>::quiet_NaN();
    return std::signbit(a) != std::signbit(b) ? -std::numeric_limits<long double>::infinity()
                                              : std::numeric_limits<long double>::infinity();
}

}  // namespace testing_support
