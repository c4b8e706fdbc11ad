// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/line_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace calc::analysis {

std::optional<LineFit> fitLine(const std::vector<double>& U, const std::vector<double>& I)
{
    const std::size_t n = U.size();
    if (n < 2 || I.size() != n)
        return std::nullopt;

    // Two passes: the means first, then sums of products of deviations from
    // them.  With at most seven readings of a few significant digits each,
    // every deviation is exact or nearly so in the 64-bit mantissa, and the
    // sums lose nothing like the cancellation of Σx² - n·x̄², so the results
    // are good to far more digits than any reading has.
    LineFit fit;
    fit.n = static_cast<int>(n);
    for (std::size_t j = 0; j < n; ++j) {
        fit.meanI += I[j];
        fit.meanU += U[j];
    }
    fit.meanI /= static_cast<Extended>(n);
    fit.meanU /= static_cast<Extended>(n);
    for (std::size_t j = 0; j < n; ++j) {
        const Extended dI = I[j] - fit.meanI;
        const Extended dU = U[j] - fit.meanU;
        fit.Sxx += dI * dI;
        fit.Sxy += dI * dU;
        fit.Syy += dU * dU;
    }
    if (fit.Sxx == 0)
        return std::nullopt;
    fit.r = -fit.Sxy / fit.Sxx;
    fit.E = fit.meanU + fit.r * fit.meanI;
    Extended scale = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const Extended residual = U[j] - fit.at(I[j]);
        fit.SSE += residual * residual;
        scale = std::max({scale, magnitudeOf(static_cast<Extended>(U[j])), magnitudeOf(fit.r * I[j])});
    }
    // The readings are decimal texts stored as doubles, each a part in 10^16
    // off.  Points that lie on a line as typed scatter about it by that much
    // and no more: a scatter within a few units of the doubles' last place is
    // the storing, not the measurement, and counts as none.
    const Extended storing = 8 * std::numeric_limits<double>::epsilon() * scale;
    if (fit.SSE <= static_cast<Extended>(n) * storing * storing)
        fit.SSE = 0;
    return fit;
}

}  // namespace calc::analysis
