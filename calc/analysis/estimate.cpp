// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/estimate.h"

#include <cmath>

#include "calc/analysis/coverage.h"

namespace calc::analysis {

namespace {

std::optional<long double> root(std::optional<long double> variance)
{
    if (!variance)
        return std::nullopt;
    return std::sqrt(std::fmax(*variance, 0.0L));  // rounding may leave -0 or a hair below
}

}  // namespace

Estimate combine(long double value, const Variances& variances, int nu, long double (*factor)(long double dof))
{
    Estimate q;
    q.value = value;
    q.uA = root(variances.a);
    q.uRes = root(variances.resolution);
    q.uMeters = root(variances.meters);
    if (q.uRes || q.uMeters)
        q.uB = std::hypot(q.uRes.value_or(0), q.uMeters.value_or(0));
    if (!q.uA && !q.uB)
        return q;
    q.u = std::hypot(q.uA.value_or(0), q.uB.value_or(0));
    q.dof = effectiveDof(*q.u, q.uA, nu, q.uB.has_value());
    q.k = factor(*q.dof);
    q.U95 = *q.k * *q.u;
    return q;
}

}  // namespace calc::analysis
