// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/analysis.h"

namespace calc::analysis {

namespace {

// The parts of the variance of a function of E and r with gradient (gE, gr).
struct Parts {
    std::optional<long double> a;
    std::optional<long double> b;
};

Parts partsOf(const Analysis& analysis, long double gE, long double gr)
{
    Parts parts;
    if (analysis.typeA)
        parts.a = analysis.typeA->varianceOf(gE, gr);
    if (analysis.typeB)
        parts.b = analysis.typeB->varianceOf(gE, gr);
    return parts;
}

Quantity quantityOf(const Analysis& analysis, long double value, long double gE, long double gr,
                    const NumberFormat& format)
{
    const Parts parts = partsOf(analysis, gE, gr);
    return combine(value, parts.a, parts.b, analysis.fit->dof(), format);
}

}  // namespace

std::optional<long double> Analysis::lineVariance(long double I) const
{
    if (!typeA && !typeB)
        return std::nullopt;
    // U = E - r·I
    const Parts parts = partsOf(*this, 1, -I);
    return parts.a.value_or(0) + parts.b.value_or(0);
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
    analysis.typeB = typeB(fit, meters);
    analysis.E = quantityOf(analysis, fit.E, 1, 0, format);
    analysis.r = quantityOf(analysis, fit.r, 0, 1, format);
    if (fit.r > 0) {
        const long double E = fit.E;
        const long double r = fit.r;
        analysis.Isc = quantityOf(analysis, E / r, 1 / r, -E / (r * r), format);
        analysis.Pmax = quantityOf(analysis, E * E / (4 * r), E / (2 * r), -E * E / (4 * r * r), format);
    }
    if (fit.Syy != 0)
        analysis.R2 = 1 - fit.SSE / fit.Syy;
    analysis.pairs = pairResults(analysis.measurements, format);
    return analysis;
}

}  // namespace calc::analysis
