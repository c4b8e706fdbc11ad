// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/quantity.h"

#include <cmath>

#include "calc/analysis/coverage.h"
#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"

namespace calc::analysis {

namespace {

// Combines the type A and type B variances into one uncertainty, widens it by the coverage factor
// and words the result. Each step feeds the next: u and uA give the degrees of freedom, these give
// k, and k·u gives U95.
std::optional<long double> root(std::optional<long double> variance)
{
    if (!variance)
        return std::nullopt;
    return std::sqrt(std::fmax(*variance, 0.0L));  // rounding may leave -0 or a hair below
}

}  // namespace

Quantity combine(long double value, std::optional<long double> varianceA, std::optional<long double> varianceB,
                 int nu, const NumberFormat& format)
{
    Quantity q;
    q.value = value;
    q.uA = root(varianceA);
    q.uB = root(varianceB);
    if (!q.uA && !q.uB)
        return q;
    // An absent part counts as 0 here: 3 and 4 give 5, 3 alone gives 3.
    q.u = std::hypot(q.uA.value_or(0), q.uB.value_or(0));
    q.dof = effectiveDof(*q.u, q.uA, nu, q.uB.has_value());
    q.k = coverageFactor(*q.dof);
    q.U95 = *q.k * *q.u;
    // Beyond the doubles only the text is left out; the numbers stay.
    const std::optional<double> shownValue = tryStoreDouble(value);
    const std::optional<double> shownU95 = tryStoreDouble(*q.U95);
    if (shownValue && shownU95)
        q.text = roundedResult(*shownValue, *shownU95, format);
    return q;
}

}  // namespace calc::analysis
