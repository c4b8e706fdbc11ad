// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/monte_carlo_floor.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "calc/analysis/symmetric_uniform.h"

namespace bench {

// Each trial shifts the fitted readings by drawn meter errors, refits the line by least squares,
// adds the type A scatter to its two coefficients and stores four outputs; the statistics follow
// once all trials are in. The analysis must hold a fit and its type A part, both dereferenced
// unchecked, and both meters must be of a class, or std::get throws.
double plainMonteCarlo(const calc::analysis::Analysis& analysis, std::size_t trials)
{
    using calc::analysis::symmetricUniform;
    const calc::analysis::Measurements& m = analysis.fitted;
    const std::size_t n = m.U.size();
    const double dU = static_cast<double>(analysis.meters.voltmeter.halfWidth());
    const double dI = static_cast<double>(analysis.meters.ammeter.halfWidth());
    // Class meters, as the floor's model has them.
    const double rangeU = *std::get<calc::analysis::ClassMeter>(analysis.meters.voltmeter.accuracy).range;
    const double rangeI = *std::get<calc::analysis::ClassMeter>(analysis.meters.ammeter.accuracy).range;
    const auto& c = *analysis.typeA;
    // L0, L1 and L2 form the Cholesky factor of the covariance of E and r: L0 * L1 gives back cov
    // and L1² + L2² gives varR. varE must be above zero, since it divides.
    const double L0 = static_cast<double>(std::sqrt(c.varE));
    const double L1 = static_cast<double>(c.cov / std::sqrt(c.varE));
    const double L2 = static_cast<double>(std::sqrt(c.varR - c.cov * c.cov / c.varE));
    const int nu = analysis.fit->dof();
    // The fixed seed repeats the same draws on every call.
    boost::random::mt19937_64 generator(1);
    boost::random::normal_distribution<double> normal;
    std::array<std::vector<double>, 4> out;
    for (auto& o : out)
        o.resize(trials);
    std::vector<double> U(n);
    std::vector<double> I(n);
    for (std::size_t t = 0; t < trials; ++t) {
        // The end errors are drawn once a trial and shared by all its readings, so one meter's
        // errors stay correlated; only the rounding is drawn anew for each reading.
        const double e0U = dU * symmetricUniform(generator);
        const double e1U = dU * symmetricUniform(generator);
        const double e0I = dI * symmetricUniform(generator);
        const double e1I = dI * symmetricUniform(generator);
        double meanU = 0;
        double meanI = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const double sU = m.U[j] / rangeU;
            const double sI = m.I[j] / rangeI;
            // The meter's error runs linearly between its two ends: 1.5 on a range of 6 gives sU =
            // 0.25, so 0.75 of e0U and 0.25 of e1U.
            U[j] =
                m.U[j] - (e0U * (1 - sU) + e1U * sU) - static_cast<double>(m.resU[j]) / 2 * symmetricUniform(generator);
            I[j] =
                m.I[j] - (e0I * (1 - sI) + e1I * sI) - static_cast<double>(m.resI[j]) / 2 * symmetricUniform(generator);
            meanU += U[j];
            meanI += I[j];
        }
        const double z1 = normal(generator);
        const double z2 = normal(generator);
        double chi = 0;
        for (int k = 0; k < nu; ++k) {
            const double z = normal(generator);
            chi += z * z;
        }
        meanU /= static_cast<double>(n);
        meanI /= static_cast<double>(n);
        double Sxx = 0;
        double Sxy = 0;
        for (std::size_t j = 0; j < n; ++j) {
            Sxx += (I[j] - meanI) * (I[j] - meanI);
            Sxy += (I[j] - meanI) * (U[j] - meanU);
        }
        // Dividing by one chi-square for both coefficients turns the normals into a joint Student
        // t with nu degrees of freedom.
        const double scale = std::sqrt(nu / chi);
        // The line falls as U = E − r·I, so r is the slope negated. z1 enters both r and E, which
        // carries their covariance.
        const double r = -Sxy / Sxx + scale * (L1 * z1 + L2 * z2);
        const double E = meanU - Sxy / Sxx * meanI + scale * L0 * z1;
        const bool positive = r > 0;
        out[0][t] = E;
        out[1][t] = r;
        // Infinity still orders above every finite value, so the quantiles stay defined when r is
        // not positive.
        out[2][t] = positive ? E / r : std::numeric_limits<double>::infinity();
        out[3][t] = positive ? E * E / (4 * r) : std::numeric_limits<double>::infinity();
    }
    double sink = 0;
    for (std::vector<double>& values : out) {
        double sum = 0;
        for (const double v : values)
            sum += v;
        const double mean = sum / static_cast<double>(trials);
        double squares = 0;
        for (const double v : values)
            squares += (v - mean) * (v - mean);
        // A fortieth is cut from each end for a 95 % interval: 1000 trials give indexes 25 and
        // 975. Under 40 trials, high would be the end iterator.
        const auto low = values.begin() + static_cast<std::ptrdiff_t>(trials / 40);
        const auto high = values.begin() + static_cast<std::ptrdiff_t>(trials - trials / 40);
        std::nth_element(values.begin(), low, values.end());
        // Everything after low is already no smaller than it, so the second search can start there
        // and leaves *low in place.
        std::nth_element(low + 1, high, values.end());
        sink += *low + *high + mean + std::sqrt(squares / static_cast<double>(trials - 1));
    }
    return sink;
}

}  // namespace bench
