// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/estimate.h"

#include <cmath>

#include "calc/analysis/coverage.h"

namespace calc::analysis {

namespace {

std::optional<Extended> root(std::optional<Extended> variance)
{
    // An absent variance stays absent and is not taken as 0, so combine can tell a missing part
    // from a zero one.
    if (!variance)
        return std::nullopt;
    return squareRoot(largerOf<Extended>(*variance, 0.0L));  // rounding may leave -0 or a hair below
}

}  // namespace

Estimate combine(Extended value, const Variances& variances, int nu, Extended (*factor)(Extended dof))
{
    Estimate q;
    q.value = value;
    q.uA = root(variances.a);
    q.uRes = root(variances.resolution);
    q.uMeters = root(variances.meters);
    // One type B part is enough for uB; the missing one counts as 0.
    if (q.uRes || q.uMeters)
        q.uB = hypotenuse<Extended>(q.uRes.value_or(0), q.uMeters.value_or(0));
    if (!q.uA && !q.uB)
        return q;
    q.u = hypotenuse<Extended>(q.uA.value_or(0), q.uB.value_or(0));
    // The order matters: the degrees of freedom need u, and the factor needs them, infinite ones
    // included.
    q.dof = effectiveDof(*q.u, q.uA, nu, q.uB.has_value());
    q.k = factor(*q.dof);
    q.U95 = *q.k * *q.u;
    return q;
}

}  // namespace calc::analysis
