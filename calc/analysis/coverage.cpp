// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/coverage.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

namespace calc::analysis {

Extended effectiveDof(Extended u, std::optional<Extended> uA, int nu, bool typeBPresent)
{
    constexpr Extended infinite = std::numeric_limits<Extended>::infinity();
    if (!uA)
        return infinite;
    if (*uA > 0) {
        const Extended ratio = u / *uA;
        return nu * (ratio * ratio) * (ratio * ratio);
    }
    return typeBPresent ? infinite : nu;
}

namespace {

// Student's 97,5 % quantile for many degrees of freedom, by its expansion in
// 1/ν about the normal quantile x = 1,959963984540054…:
// t = x + c₁/ν + c₂/ν² + … + c₁₂/ν¹².  c₁ … c₅ are the polynomials
// g₁ … g₅ of the Fisher–Cornish expansion at x (Abramowitz and Stegun
// 26.7.5 to g₄): g₁ = (x³ + x)/4, g₂ = (5x⁵ + 16x³ + 3x)/96,
// g₃ = (3x⁷ + 19x⁵ + 17x³ − 15x)/384,
// g₄ = (79x⁹ + 776x⁷ + 1482x⁵ − 1920x³ − 945x)/92160,
// g₅ = (27x¹¹ + 339x⁹ + 930x⁷ − 1782x⁵ − 765x³ + 17955x)/368640, each
// worked out to 25 digits.  c₆ … c₁₂ are fitted to the quantile computed
// to 80 digits (mpmath's regularised incomplete beta, solved for the tail
// 0,025) at ν from 10³ to 5·10⁵; fits over other ranges agree to 20 digits.
// The first term left out, some 524/ν¹³, is below an extended number's
// last digit from 50 degrees of freedom on.  A test checks the whole
// against Boost's quantile in 50 digits.  In doubles, for what is only
// drawn, it is as close as a double can be.
template <class Number>
Number studentQuantileForMany(Number dof)
{
    static const Number c[] = {
        2.372271230298562775245388L,  2.822498615739611803925874L,  2.555849679507723325777918L,
        1.589534053393823540791015L,  0.7328982119816056978763007L, 0.6274804609510735570717681L,
        0.1288128535961974837487773L, -1.71392818262352180223075L,  1.942521386983895307486861L,
        14.20050596207249224870945L,  -30.25668939725217978129667L, -152.7835408969588831549021L,
    };
    static const Number x = 1.959963984540054235524594L;
    const Number s = 1 / dof;
    Number sum = 0;  // Horner's scheme, from the smallest term up
    for (std::size_t j = std::size(c); j-- > 0;)
        sum = (sum + c[j]) * s;
    return x + sum;
}

}  // namespace

Extended coverageFactor(Extended dof)
{
    // Boost's functions in the machine's long double: the x87 format, or
    // binary128 rounded back to it.
    constexpr long double twoSided95 = 0.975L;
    // Student's quantile differs from the normal one by about 2,4/ν: from
    // 10¹⁸ degrees of freedom on, by less than a double's last digit.
    if (isInfinite(dof) || dof > 1e18L) {
        static const Extended normal =
            boost::math::quantile(boost::math::normal_distribution<long double>(), twoSided95);
        return normal;
    }
    // At the fractional degrees of freedom themselves (GUM G.4.1, note 1):
    // flooring them would treble k for ν_eff = 1,995.  What has none is
    // Boost's to refuse.
    if (!(dof > 0))
        return boost::math::quantile(boost::math::students_t_distribution<long double>(static_cast<long double>(dof)),
                                     twoSided95);
    if (dof >= 50)
        return studentQuantileForMany(dof);
    // The quantile in doubles, then one Newton step on the extended upper
    // tail Q(t): k = t₀ + (Q(t₀) − 0,025)/f(t₀).  The start is within a few
    // units of a double's last digit, so the step leaves an error of their
    // square, and the density need only be known to a double's digits.  The
    // upper tail rather than the distribution function, since an extended
    // number's last digit is forty times finer at 0,025 than at 0,975.
    // Boost's extended quantile gets no closer (a few units of the last
    // extended digit) in three times the time, and the analysis takes four
    // of these on every keystroke.
    using InDoubles = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
    const boost::math::students_t_distribution<double, InDoubles> inDoubles(static_cast<double>(dof));
    const double start = boost::math::quantile(inDoubles, 0.975);
    const Extended tail = boost::math::cdf(boost::math::complement(
        boost::math::students_t_distribution<long double>(static_cast<long double>(dof)), start));
    const Extended upperTail = 0.025L;
    return start + (tail - upperTail) / boost::math::pdf(inDoubles, start);
}

Extended coverageFactorToDraw(Extended dof)
{
    if (isInfinite(dof) || dof > 1e18L)
        return coverageFactor(dof);
    // With meters the band's samples have thousands of degrees of freedom,
    // each its own: there the expansion is a dozen steps of Horner's scheme
    // where Boost's quantile iterates (the plot's model: 20 µs, from 60).
    if (dof >= 50)
        return studentQuantileForMany(static_cast<double>(dof));
    // With type A alone every sample has the fit's own ν: its factor once.
    thread_local struct {
        Extended dof = -1;
        Extended factor = 0;
    } last;
    if (!(dof == last.dof)) {
        // Boost computes a double in extended precision unless told not to.
        using InDoubles = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
        last.factor = boost::math::quantile(
            boost::math::students_t_distribution<double, InDoubles>(static_cast<double>(dof)), 0.975);
        last.dof = dof;
    }
    return last.factor;
}

}  // namespace calc::analysis
