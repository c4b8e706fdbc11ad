// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/coverage.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <array>
#include <cmath>
#include <cstddef>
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
    if (std::isinf(dof)) {
        static const long double normal =
            boost::math::quantile(boost::math::normal_distribution<long double>(), twoSided95);
        return normal;
    }
    // The quantile takes microseconds; the few degrees of freedom a window
    // goes through are remembered, so that each keystroke costs one look-up.
    struct Known {
        long double whole = -1;
        long double factor = 0;
    };
    thread_local std::array<Known, 8> known{};
    thread_local std::size_t next = 0;
    const long double whole = std::floor(dof);
    for (const Known& k : known)
        if (k.whole == whole)
            return k.factor;
    const long double factor =
        boost::math::quantile(boost::math::students_t_distribution<long double>(whole), twoSided95);
    known[next] = {whole, factor};
    next = (next + 1) % known.size();
    return factor;
}

}  // namespace calc::analysis
