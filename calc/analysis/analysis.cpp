// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/analysis.h"

namespace calc::analysis {

Variances Analysis::variancesOf(long double gE, long double gr) const
{
    Variances v;
    if (typeA)
        v.a = typeA->varianceOf(gE, gr);
    if (resolution)
        v.resolution = resolution->varianceOf(gE, gr);
    if (meterErrors)
        v.meters = meterErrors->varianceOf(gE, gr);
    return v;
}

Analysis analyze(const Controls& form, const NumberFormat& format, const Meters& meters)
{
    Analysis analysis;
    analysis.measurements = readMeasurements(form, format);
    if (!analysis.measurements.counted)
        return analysis;
    analysis.status = Status::NoFit;
    analysis.fit = fitLine(analysis.measurements.U, analysis.measurements.I);
    if (!analysis.fit)
        return analysis;
    analysis.status = Status::Ok;

    const LineFit& fit = *analysis.fit;
    analysis.typeA = typeA(fit);
    analysis.resolution = resolutionPart(fit, analysis.measurements);
    analysis.meterErrors = meterPart(fit, meters);
    for (const std::optional<Covariance>& part : {analysis.typeA, analysis.resolution, analysis.meterErrors})
        if (part)
            analysis.combined += *part;
    // Each with the gradient of its function of E and r (GUM 5.1.2).
    const auto quantity = [&](long double value, long double gE, long double gr) {
        return combine(value, analysis.variancesOf(gE, gr), fit.dof());
    };
    analysis.E = quantity(fit.E, 1, 0);
    analysis.r = quantity(fit.r, 0, 1);
    if (fit.r > 0) {
        const long double E = fit.E;
        const long double r = fit.r;
        analysis.Isc = quantity(E / r, 1 / r, -E / (r * r));
        analysis.Pmax = quantity(E * E / (4 * r), E / (2 * r), -E * E / (4 * r * r));
    }
    if (fit.Syy != 0)
        analysis.R2 = 1 - fit.SSE / fit.Syy;
    analysis.pairs = pairResults(analysis.measurements, format);
    return analysis;
}

}  // namespace calc::analysis
