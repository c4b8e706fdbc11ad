// SPDX-License-Identifier: GPL-3.0-or-later
// Student's coverage factor against an independent quantile in 50 digits.

// GCC takes a limb of Boost's 50-digit numbers for uninitialized once their
// quantile is inlined; it is not.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <limits>

#include "calc/analysis/coverage.h"

namespace {

using calc::analysis::coverageFactor;

// The extended factor against Student's quantile in 50 digits, on both sides
// of 50 degrees of freedom, where the extended tail's Newton step gives way
// to the expansion in 1/ν: to within three units of the last extended digit
// (Boost's extended quantile itself is up to eight off).
TEST(Coverage, FactorAgainstAFiftyDigitQuantile)
{
    using Fifty = boost::multiprecision::cpp_bin_float_50;
    const Fifty p = Fifty(975) / 1000;
    for (const long double dof : {1.0L,       1.0001L, 1.3L,     1.995L,     2.0L,   3.005L, 4.0L,       7.5L,
                                  19.604383L, 30.0L,   49.99L,   50.0L,      50.01L, 64.3L,  109.49157L, 223.026L,
                                  497.88L,    999.0L,  7636.34L, 826565.07L, 1e9L,   1e15L,  9.9e17L}) {
        const Fifty exact = boost::math::quantile(boost::math::students_t_distribution<Fifty>(Fifty(dof)), p);
        const long double k = coverageFactor(dof);
        const Fifty off = abs(Fifty(k) - exact) / exact;
        EXPECT_LE(off.convert_to<double>(), 3 * std::numeric_limits<long double>::epsilon())
            << static_cast<double>(dof) << ": " << off.convert_to<double>();
    }
}

}  // namespace
