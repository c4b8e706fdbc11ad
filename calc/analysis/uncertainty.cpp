// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/uncertainty.h"

#include <cmath>

namespace calc::analysis {

namespace {

// The standard uncertainty of a rounding to a multiple of `resolution`.
long double roundingUncertainty(long double resolution)
{
    return resolution / (2 * std::sqrt(3.0L));
}

}  // namespace

std::optional<Covariance> typeA(const LineFit& fit)
{
    if (fit.dof() < 1)
        return std::nullopt;
    const long double s2 = fit.SSE / fit.dof();
    const long double n = fit.n;
    return Covariance{s2 * (1 / n + fit.meanI * fit.meanI / fit.Sxx), s2 / fit.Sxx, s2 * fit.meanI / fit.Sxx};
}

Covariance resolutionPart(const LineFit& fit, const Measurements& measurements)
{
    // r̂ = −Σd_iU_i/Sxx and Ê = Ū + r̂Ī with d_i = I_i − Ī: ∂r̂/∂U_i = −d_i/Sxx,
    // ∂Ê/∂U_i = 1/n − Īd_i/Sxx.
    Covariance part;
    const long double n = fit.n;
    for (std::size_t j = 0; j < measurements.U.size(); ++j) {
        const long double uU = roundingUncertainty(measurements.resU[j]);
        const long double uI = roundingUncertainty(measurements.resI[j]);
        const long double v = uU * uU + fit.r * fit.r * uI * uI;
        const long double d = measurements.I[j] - fit.meanI;
        const long double aE = 1 / n - fit.meanI * d / fit.Sxx;
        const long double ar = -d / fit.Sxx;
        part.varE += aE * aE * v;
        part.varR += ar * ar * v;
        part.cov += aE * ar * v;
    }
    return part;
}

std::optional<Covariance> meterPart(const LineFit& fit, const Meters& meters)
{
    if (!meters.anySet())
        return std::nullopt;
    const long double E = fit.E;
    const long double r = fit.r;
    Covariance part;
    if (meters.voltmeter.isSet()) {
        const long double D2 = meters.voltmeter.halfWidth() * meters.voltmeter.halfWidth() / 3;  // Δ_U²/3
        const long double N = *meters.voltmeter.range;
        part.varE += D2 * (1 - 2 * E / N + 2 * E * E / (N * N));
        part.varR += 2 * r * r * D2 / (N * N);
        part.cov += r * D2 * (2 * E / (N * N) - 1 / N);
    }
    if (meters.ammeter.isSet()) {
        const long double D2 = meters.ammeter.halfWidth() * meters.ammeter.halfWidth() / 3;  // Δ_I²/3
        const long double N = *meters.ammeter.range;
        part.varE += r * r * D2;
        part.varR += 2 * r * r * D2 / (N * N);
        part.cov += r * r * D2 / N;
    }
    return part;
}

}  // namespace calc::analysis
