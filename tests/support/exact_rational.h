// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact rationals for the oracles of the analysis.

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <cstdint>

namespace testing_support {

using Rational = boost::multiprecision::cpp_rational;

// A double's exact value.
inline Rational exact(double x)
{
    int e = 0;
    const double m = std::frexp(x, &e);
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(m, 53));  // exact
    Rational r(mantissa);
    const int shift = e - 53;
    if (shift >= 0)
        r *= Rational(boost::multiprecision::cpp_int(1) << shift);
    else
        r /= Rational(boost::multiprecision::cpp_int(1) << -shift);
    return r;
}

// 10^k exactly.
inline Rational powerOfTen(int k)
{
    Rational p = 1;
    for (int j = 0; j < std::abs(k); ++j)
        p *= 10;
    return k >= 0 ? p : Rational(1 / p);
}

}  // namespace testing_support
