// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/outliers.h"

#include <boost/math/distributions/students_t.hpp>

#include <array>
#include <cmath>
#include <limits>

#include "calc/controls.h"

namespace calc::analysis {

double suspectThreshold(int n)
{
    const auto threshold = [](int count) {
        return boost::math::quantile(boost::math::students_t_distribution<double>(count - 3), 1 - 0.025 / count);
    };
    // Worked out once for the counts the window holds: the analysis runs on
    // every keystroke, and each quantile costs a tenth of it.
    static const std::array<double, maxRows + 1> forCount = [&threshold] {
        std::array<double, maxRows + 1> t{};
        for (int count = 4; count <= maxRows; ++count)
            t[static_cast<std::size_t>(count)] = threshold(count);
        return t;
    }();
    return n >= 4 && n <= maxRows ? forCount[static_cast<std::size_t>(n)] : threshold(n);
}

std::vector<PointCheck> checkPoints(const LineFit& fit, const Measurements& points)
{
    const std::vector<double>& U = points.U;
    const std::vector<double>& I = points.I;
    std::vector<PointCheck> checks(U.size());
    for (std::size_t j = 0; j < U.size(); ++j)
        checks[j].residual = U[j] - fit.at(I[j]);
    const int n = fit.n;
    if (n < 4)
        return checks;
    const double critical = suspectThreshold(n);
    for (std::size_t j = 0; j < U.size(); ++j) {
        const Extended e = fit.SSE == 0 ? 0 : checks[j].residual;  // no scatter: every point on the line
        const Extended d = I[j] - fit.meanI;
        const Extended h = 1.0L / n + d * d / fit.Sxx;
        // A point the line must pass through (the only one at its current)
        // tells nothing about the others.
        if (1 - h < 1e-12L)
            continue;
        const Extended rest = (fit.SSE - e * e / (1 - h)) / (n - 3);
        if (e == 0)
            checks[j].t = 0;
        else if (rest > 0)
            checks[j].t = e / (squareRoot(rest) * squareRoot(1 - h));
        else  // the others lie on a line exactly: this one is off it
            checks[j].t = withSignOf(std::numeric_limits<Extended>::infinity(), e);
        const Extended digit = points.resU[j] + magnitudeOf(fit.r) * points.resI[j];
        checks[j].suspect = magnitudeOf(*checks[j].t) > critical && magnitudeOf(checks[j].residual) > digit;
    }
    return checks;
}

}  // namespace calc::analysis
