// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>
#include <string_view>

#include "calc/soft_extended.h"

namespace calc {

// The arithmetic of the calculation is done in the x87 extended format: a
// 64-bit mantissa, rounding to nearest with ties to even.  GCC's long double
// on x86-64 is exactly that format; where long double is another one
// (WebAssembly's is binary128), the same format in software.
#if LDBL_MANT_DIG == 64 && !defined(CALC_SOFTWARE_EXTENDED)
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

static_assert(std::numeric_limits<Extended>::digits == 64, "the calculation needs a 64-bit mantissa");
static_assert(std::numeric_limits<Extended>::is_iec559);

// What the calculation asks of its numbers, for both kinds of them.
inline bool isNaN(long double x)
{
    return std::isnan(x);
}
inline bool isNaN(SoftExtended x)
{
    return x.isNaN();
}
inline bool isInfinite(long double x)
{
    return std::isinf(x);
}
inline bool isInfinite(SoftExtended x)
{
    return x.isInfinite();
}
inline bool isFinite(long double x)
{
    return std::isfinite(x);
}
inline bool isFinite(SoftExtended x)
{
    return isfinite(x);
}
inline long double magnitudeOf(long double x)
{
    return std::fabs(x);
}
inline SoftExtended magnitudeOf(SoftExtended x)
{
    return fabs(x);
}
inline long double squareRoot(long double x)
{
    return std::sqrt(x);
}
inline SoftExtended squareRoot(SoftExtended x)
{
    return sqrt(x);
}
inline long double roundedDown(long double x)
{
    return std::floor(x);
}
inline SoftExtended roundedDown(SoftExtended x)
{
    return floor(x);
}
inline long double withSignOf(long double magnitude, long double sign)
{
    return std::copysign(magnitude, sign);
}
inline SoftExtended withSignOf(SoftExtended magnitude, SoftExtended sign)
{
    return copysign(magnitude, sign);
}
// The larger, a NaN counting as missing, as fmax has it.
template <typename Number>
Number largerOf(Number a, Number b)
{
    if (isNaN(a))
        return b;
    if (isNaN(b))
        return a;
    return a < b ? b : a;
}
// √(a² + b²), the same on every machine (the C library's hypot is not):
// the squares cannot overflow for the uncertainties of readings.
template <typename Number>
Number hypotenuse(Number a, Number b)
{
    return squareRoot(a * a + b * b);
}
// The nearest integer, halves to even.  rint rounds in the current mode,
// which is never changed from round-to-nearest-even.  Unlike nearbyint it
// may raise the inexact flag, which nothing reads, and it costs a fraction
// of saving and restoring the floating-point environment.
inline long double nearestInteger(long double x)
{
    return std::rint(x);
}
inline SoftExtended nearestInteger(SoftExtended x)
{
    return rint(x);
}

// The decimal digits (no leading zero, at least one) × 10^exponent10,
// correctly rounded.
template <typename Number>
Number extendedFromDecimal(bool negative, std::string_view digits, long long exponent10);
template <>
long double extendedFromDecimal<long double>(bool negative, std::string_view digits, long long exponent10);
template <>
inline SoftExtended extendedFromDecimal<SoftExtended>(bool negative, std::string_view digits, long long exponent10)
{
    return softExtendedFromDecimal(negative, digits, exponent10);
}

// The first `count` significant digits of a finite non-zero |x|, correctly
// rounded, ties to even.
LeadingDigits leadingDigitsOf(long double x, int count);

// 10^exponent, correctly rounded: the C library's pow is not, alike on
// every machine.
inline Extended extendedPowerOfTen(long long exponent)
{
    return extendedFromDecimal<Extended>(false, "1", exponent);
}

// ⌊log₁₀ |x|⌋ exactly, of a finite non-zero x: the place of its first
// significant digit.  Thirty digits cannot round up to the next power: no
// extended value lies that close below one.
inline int decimalExponentOf(Extended x)
{
    return leadingDigitsOf(x, 30).exponent10;
}

}  // namespace calc
