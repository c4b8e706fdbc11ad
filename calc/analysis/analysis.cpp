// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/analysis.h"

#include <algorithm>
#include <cmath>

#include "calc/analysis/outliers.h"

namespace calc::analysis {

// Turns the window's readings and meters into one Analysis. Both analyze overloads read the
// measurements and check each meter against the largest reading of its kind, then hand over to
// analyzeChecked, which fits the line, adds up the covariance parts and derives the estimates,
// stopping early with the status reached so far. The order matters: the readings' results need the
// fit, and variancesOf, which evaluates each stored part for a gradient, needs the parts in place
// before any estimate is combined.
Variances Analysis::variancesOf(Extended gE, Extended gr) const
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

namespace {

// The largest |U| and |I| read: what a meter's range must reach.
struct Largest {
    double U = 0;
    double I = 0;
};

// Magnitudes, so readings of −3 and 2 give 3; without readings both stay 0.
Largest largestReadings(const Measurements& m)
{
    Largest largest;
    for (std::size_t j = 0; j < m.U.size(); ++j) {
        largest.U = std::max(largest.U, std::fabs(m.U[j]));
        largest.I = std::max(largest.I, std::fabs(m.I[j]));
    }
    return largest;
}

// The readings in the fit.
Measurements fittedOf(const Measurements& all, const std::set<int>& excluded)
{
    Measurements fitted;
    fitted.counted = all.counted;
    fitted.m = all.m;
    for (std::size_t j = 0; j < all.rows.size(); ++j) {
        // Exclusion goes by row number, not by position: with rows 1, 3, 4 read and row 3
        // excluded, it is the element at j = 1 that is skipped.
        if (excluded.count(all.rows[j]) != 0)
            continue;
        fitted.rows.push_back(all.rows[j]);
        fitted.U.push_back(all.U[j]);
        fitted.I.push_back(all.I[j]);
        fitted.resU.push_back(all.resU[j]);
        fitted.resI.push_back(all.resI[j]);
        fitted.typedU.push_back(all.typedU[j]);
        fitted.typedI.push_back(all.typedI[j]);
    }
    return fitted;
}

std::vector<ReadingResult> readingResults(const Analysis& analysis)
{
    std::vector<ReadingResult> readings;
    std::vector<PointCheck> checks;
    if (analysis.fit)
        checks = checkPoints(*analysis.fit, analysis.fitted);
    // A second cursor, into the fitted readings, which keep the order of all. With rows 1, 2, 3
    // and row 2 left out, fitted holds 1, 3: at row 2 the cursor already points at 3, so row 2 is
    // not included and the cursor waits for row 3.
    std::size_t inFit = 0;
    const Measurements& all = analysis.measurements;
    for (std::size_t j = 0; j < all.rows.size(); ++j) {
        ReadingResult reading;
        reading.row = all.rows[j];
        reading.included = inFit < analysis.fitted.rows.size() && analysis.fitted.rows[inFit] == reading.row;
        if (reading.included && analysis.fit) {
            const PointCheck& check = checks[inFit];
            reading.residual = check.residual;
            reading.t = check.t;
            reading.suspect = check.suspect;
        } else if (analysis.fit) {
            // A reading left out had no part in the fit, so it gets its plain distance from the
            // line, and no t.
            reading.residual = all.U[j] - analysis.fit->at(all.I[j]);
        }
        inFit += reading.included ? 1 : 0;
        readings.push_back(reading);
    }
    return readings;
}

Analysis analyzeChecked(Analysis analysis, const std::set<int>& excluded)
{
    // Only a meter that passed its check is copied; otherwise it stays unset and meterPart sees it
    // so.
    if (analysis.voltmeterCheck.state == MeterState::Ok)
        analysis.meters.voltmeter = analysis.voltmeterCheck.meter;
    if (analysis.ammeterCheck.state == MeterState::Ok)
        analysis.meters.ammeter = analysis.ammeterCheck.meter;
    if (!analysis.measurements.counted)
        return analysis;
    // Set before fitting, so that the early return below already carries it.
    analysis.status = Status::NoFit;
    analysis.fitted = fittedOf(analysis.measurements, excluded);
    analysis.fit = fitLine(analysis.fitted.U, analysis.fitted.I);
    // Ahead of the test for a fit: without a line the readings are still listed, with no
    // residuals.
    analysis.readings = readingResults(analysis);
    if (!analysis.fit)
        return analysis;
    analysis.status = Status::Ok;

    const LineFit& fit = *analysis.fit;
    analysis.typeA = typeA(fit);
    analysis.resolution = resolutionPart(fit, analysis.fitted);
    analysis.meterErrors = meterPart(fit, analysis.fitted, analysis.meters);
    for (const std::optional<Covariance>& part : {analysis.typeA, analysis.resolution, analysis.meterErrors})
        if (part)
            analysis.combined += *part;
    // Each with the gradient of its function of E and r (GUM 5.1.2).
    for (const Quantity q : allQuantities)
        if (const std::optional<ValueAndGradient> at = definitionOf(q).atFit(fit.E, fit.r))
            analysis.estimates[indexOf(q)] = combine(at->value, analysis.variancesOf(at->dE, at->dr), fit.dof());
    // With equal voltages Syy is 0 and the quotient has no meaning, so R2 stays empty. SSE = 1
    // with Syy = 100 gives 0,99.
    if (fit.Syy != 0)
        analysis.R2 = 1 - fit.SSE / fit.Syy;
    // Given all the measurements and not the fitted ones, since rows left out of the fit remain in
    // the pairs.
    analysis.pairs = pairResults(analysis.measurements, excluded);
    return analysis;
}

}  // namespace

Analysis analyze(const Controls& form, const NumberFormat& format, const Meters& meters, const std::set<int>& excluded)
{
    Analysis analysis;
    analysis.measurements = readMeasurements(form, format);
    const Largest largest = largestReadings(analysis.measurements);
    analysis.voltmeterCheck = checkMeter(meters.voltmeter, largest.U);
    analysis.ammeterCheck = checkMeter(meters.ammeter, largest.I);
    return analyzeChecked(std::move(analysis), excluded);
}

Analysis analyze(const Controls& form, const NumberFormat& format, const MeterEntries& meters,
                 const std::set<int>& excluded)
{
    Analysis analysis;
    analysis.measurements = readMeasurements(form, format);
    const Largest largest = largestReadings(analysis.measurements);
    analysis.voltmeterCheck = checkMeter(meters.voltmeter, format, largest.U);
    analysis.ammeterCheck = checkMeter(meters.ammeter, format, largest.I);
    return analyzeChecked(std::move(analysis), excluded);
}

}  // namespace calc::analysis
