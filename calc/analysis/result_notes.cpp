// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/result_notes.h"

#include <algorithm>
#include <cmath>

namespace calc::analysis {

namespace {

// Derives the notes and the correlation shown beside a fit from the finished analysis and, where
// it has run, the Monte Carlo. resultNotes asks the two helpers here once the status is Ok, and it
// appends in the order of the enum.
bool anEndUnsettled(const Analysis& analysis, const LineMonteCarlo& monteCarlo)
{
    return std::any_of(allQuantities.begin(), allQuantities.end(), [&](Quantity q) {
        const std::optional<MonteCarloQuantity>& mc = monteCarlo.of(q);
        // A quantity lacking either its estimate or its Monte Carlo result raises no note.
        return analysis.estimate(q) && mc && !(mc->result.lowSettled && mc->result.highSettled);
    });
}

// Whether r's interval reaches 0 Ω: the Monte Carlo's once it has run, the
// GUM's until then.
bool resistanceReachesZero(const Analysis& analysis, const std::optional<LineMonteCarlo>& monteCarlo)
{
    const Estimate& r = analysis.r();
    if (!(r.value > 0))
        return true;
    // An interval that starts at exactly 0 counts as reaching it.
    if (monteCarlo && monteCarlo->of(Quantity::r))
        return !(monteCarlo->of(Quantity::r)->result.low > 0);
    // r = 0.5 with U95 = 0.6 reaches down to −0.1, so true; without a U95 the answer is false.
    return r.U95 && !(r.value - *r.U95 > 0);
}

}  // namespace

const char* codeOf(ResultNote note)
{
    switch (note) {
    case ResultNote::TwoReadings: return "two-readings";
    case ResultNote::OneDegree: return "one-degree";
    case ResultNote::MonteCarloUnsettled: return "mc-unsettled";
    case ResultNote::ResistanceNotPositive: return "r-not-positive";
    }
    return "";
}

std::vector<ResultNote> resultNotes(const Analysis& analysis, const std::optional<LineMonteCarlo>& monteCarlo)
{
    std::vector<ResultNote> notes;
    if (analysis.status != Status::Ok)
        return notes;
    if (analysis.fitted.n() == 2)
        notes.push_back(ResultNote::TwoReadings);
    if (analysis.fitted.n() == 3)
        notes.push_back(ResultNote::OneDegree);
    if (monteCarlo && anEndUnsettled(analysis, *monteCarlo))
        notes.push_back(ResultNote::MonteCarloUnsettled);
    if (resistanceReachesZero(analysis, monteCarlo))
        notes.push_back(ResultNote::ResistanceNotPositive);
    return notes;
}

std::optional<Extended> correlationOfEr(const Analysis& analysis)
{
    const Covariance& c = analysis.combined;
    if (analysis.status != Status::Ok || !(c.varE > 0) || !(c.varR > 0))
        return std::nullopt;
    // The roots are taken one by one because the product of two small variances could underflow.
    // Variances 0.0004 and 0.01 with covariance −0.0018 give −0.0018 / (0.02 · 0.1) = −0.9.
    const Extended rho = c.cov / (squareRoot(c.varE) * squareRoot(c.varR));
    if (!isFinite(rho))
        return std::nullopt;
    // Rounding may carry it a hair past ±1.
    return std::clamp(rho, Extended(-1), Extended(1));
}

}  // namespace calc::analysis
