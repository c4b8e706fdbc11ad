// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// a / b in extended precision.  A zero divisor raises EZeroDivide, or
// EInvalidOp when the dividend is zero as well.
Extended divide(Extended a, Extended b);

// The 64-bit integer nearest to x, halves to even; EInvalidOp when the result
// lies outside the 64-bit range (or x is not a number).
std::int64_t ScaleRound(Extended x);

}  // namespace calc
