// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>

#include "calc/extended.h"

// The arithmetic faults the x87 unit would trap on, detected by hand: the
// build never relies on floating-point exception flags.
namespace calc {

// Rounds an extended value to a double as storing it would; a value too large
// for a double raises EOverflow.
double storeDouble(Extended x);

// The same rounding where a value that is not a number or too large for a
// double is an ordinary state: nothing then.
std::optional<double> tryStoreDouble(Extended x);

// The same for the analysis's numbers, which are long double on every
// machine: where Extended is long double, the function above takes them.
template <std::same_as<long double> Number>
std::optional<double> tryStoreDouble(Number x)
{
    // Halfway between the largest double and 2^1024, exact in both formats.
    if (std::isnan(x) || std::fabs(x) >= 0x1.fffffffffffff8p1023L)
        return std::nullopt;
    return static_cast<double>(x);
}

// a / b in extended precision.  A zero divisor raises EZeroDivide, or
// EInvalidOp when the dividend is zero as well.
Extended divide(Extended a, Extended b);

// The 64-bit integer nearest to x, halves to even; EInvalidOp when the result
// lies outside the 64-bit range (or x is not a number).
std::int64_t ScaleRound(Extended x);

}  // namespace calc
