// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/uncertainty.h"

#include <cmath>

namespace calc::analysis {

namespace {

// What a variance σ² of every point gives for E, r and their covariance.
Covariance throughTheFit(const LineFit& fit, long double pointVariance)
{
    const long double n = fit.n;
    return {pointVariance * (1 / n + fit.meanI * fit.meanI / fit.Sxx), pointVariance / fit.Sxx,
            pointVariance * fit.meanI / fit.Sxx};
}

// The standard uncertainty of a uniform distribution over ±Δ.
long double uniformStandardUncertainty(const Meter& meter)
{
    return meter.halfWidth() / std::sqrt(3.0L);
}

}  // namespace

std::optional<Covariance> typeA(const LineFit& fit)
{
    if (fit.dof() < 1)
        return std::nullopt;
    return throughTheFit(fit, fit.SSE / fit.dof());
}

std::optional<Covariance> typeB(const LineFit& fit, const Meters& meters)
{
    if (!meters.anySet())
        return std::nullopt;
    const long double uU = uniformStandardUncertainty(meters.voltmeter);
    const long double uI = uniformStandardUncertainty(meters.ammeter);
    return throughTheFit(fit, uU * uU + fit.r * fit.r * uI * uI);
}

}  // namespace calc::analysis
