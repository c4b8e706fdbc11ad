// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/coverage.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <limits>

namespace calc::analysis {

long double effectiveDof(long double u, std::optional<long double> uA, int nu, bool typeBPresent)
{
    constexpr long double infinite = std::numeric_limits<long double>::infinity();
    if (!uA)
        return infinite;
    if (*uA > 0) {
        const long double ratio = u / *uA;
        return nu * (ratio * ratio) * (ratio * ratio);
    }
    return typeBPresent ? infinite : nu;
}

long double coverageFactor(long double dof)
{
    constexpr long double twoSided95 = 0.975L;
    // Student's quantile differs from the normal one by about 2,4/ν: from
    // 10¹⁸ degrees of freedom on, by less than a double's last digit.
    if (std::isinf(dof) || dof > 1e18L) {
        static const long double normal =
            boost::math::quantile(boost::math::normal_distribution<long double>(), twoSided95);
        return normal;
    }
    // At the fractional degrees of freedom themselves (GUM G.4.1, note 1):
    // flooring them would treble k for ν_eff = 1,995.
    return boost::math::quantile(boost::math::students_t_distribution<long double>(dof), twoSided95);
}

long double coverageFactorToDraw(long double dof)
{
    if (std::isinf(dof) || dof > 1e18L)
        return coverageFactor(dof);
    // Boost computes a double in extended precision unless told not to.
    using InDoubles = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
    return boost::math::quantile(
        boost::math::students_t_distribution<double, InDoubles>(static_cast<double>(dof)), 0.975);
}

}  // namespace calc::analysis
