// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "calc/extended.h"
#include "calc/number_format.h"

namespace calc::analysis {

// The resolution of a reading as typed: one unit of its last digit, "1,47"
// 0,01 and "2" 1; with an exponent, the last digit of the mantissa in its
// scale, "1,5e-3" 0,0001.  The reading's own rounding to that digit is a
// source of uncertainty (GUM F.2.2.1).  Nothing for a text that does not
// read as a number.
std::optional<Extended> readingResolution(std::string_view text, const NumberFormat& format);

// The same as a power of ten: the place of the last digit typed, -2 for
// "1,47", 0 for "2", -4 for "1,5e-3".
std::optional<long> readingLastPlace(std::string_view text, const NumberFormat& format);

}  // namespace calc::analysis
