// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/line_monte_carlo.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calc/analysis/symmetric_uniform.h"
#include "calc/checked_math.h"

namespace calc::analysis {

namespace {

constexpr double infinite = std::numeric_limits<double>::infinity();

// FNV-1a over the shortest texts of the inputs: the same readings give the
// same numbers on every machine.
std::uint64_t seedOf(const Analysis& analysis)
{
    std::uint64_t hash = 1469598103934665603ULL;
    const auto add = [&hash](double x) {
        std::array<char, 32> text{};
        const auto end = std::to_chars(text.data(), text.data() + text.size(), x).ptr;
        for (const char* c = text.data(); c != end; ++c) {
            hash ^= static_cast<unsigned char>(*c);
            hash *= 1099511628211ULL;
        }
        hash ^= ';';
        hash *= 1099511628211ULL;
    };
    const Measurements& m = analysis.fitted;
    for (std::size_t j = 0; j < m.U.size(); ++j) {
        add(m.U[j]);
        add(m.I[j]);
        add(static_cast<double>(m.resU[j]));
        add(static_cast<double>(m.resI[j]));
    }
    for (const Meter& meter : {analysis.meters.voltmeter, analysis.meters.ammeter}) {
        add(meter.isSet() ? *meter.accuracyClass : 0);
        add(meter.isSet() ? *meter.range : 0);
    }
    return hash;
}

MonteCarloQuantity checked(const MonteCarloResult& result, const Quantity& gum)
{
    MonteCarloQuantity q{result, false};
    const std::optional<double> U95 = gum.U95 ? tryStoreDouble(*gum.U95) : std::nullopt;
    if (U95 && result.high) {
        // JCGM 101 8.2: the GUM interval y ± U95 against the Monte Carlo
        // one, to the digits the result shows.
        const long double delta = shownTolerance(*U95);
        q.validated = std::fabs(gum.value - *gum.U95 - result.low) <= delta &&
                      std::fabs(gum.value + *gum.U95 - *result.high) <= delta;
    }
    return q;
}

}  // namespace

bool sameMonteCarloInputs(const Analysis& a, const Analysis& b)
{
    const auto sameMeter = [](const Meter& x, const Meter& y) {
        return x.isSet() == y.isSet() && (!x.isSet() || (*x.accuracyClass == *y.accuracyClass && *x.range == *y.range));
    };
    const Measurements& x = a.fitted;
    const Measurements& y = b.fitted;
    return a.status == b.status && x.U == y.U && x.I == y.I && x.resU == y.resU && x.resI == y.resI &&
           sameMeter(a.meters.voltmeter, b.meters.voltmeter) && sameMeter(a.meters.ammeter, b.meters.ammeter);
}

std::optional<LineMonteCarlo> lineMonteCarlo(const Analysis& analysis, std::size_t maxTrials, std::size_t block,
                                             const std::stop_token& stop)
{
    if (analysis.status != Status::Ok)
        return std::nullopt;
    const Measurements& m = analysis.fitted;
    const std::size_t n = m.U.size();
    boost::random::mt19937_64 generator(seedOf(analysis));
    const auto unit = [](boost::random::mt19937_64& g) { return symmetricUniform(g); };
    boost::random::normal_distribution<double> normal;

    // The type A part: Cov_A = L·Lᵀ, and the χ² of its degrees of freedom.
    const int nu = analysis.fit->dof();
    std::array<double, 3> L{};  // l11, l21, l22
    const bool typeA = analysis.typeA && analysis.typeA->varE > 0 && analysis.typeA->varR > 0;
    if (typeA) {
        const auto& c = *analysis.typeA;
        L[0] = static_cast<double>(std::sqrt(c.varE));
        L[1] = static_cast<double>(c.cov / std::sqrt(c.varE));
        L[2] = static_cast<double>(std::sqrt(std::fmax(c.varR - c.cov * c.cov / c.varE, 0.0L)));
    }

    struct MeterDraw {
        bool set;
        double delta;
        double range;
    };
    const auto drawOf = [](const Meter& meter) {
        return MeterDraw{meter.isSet(), static_cast<double>(meter.halfWidth()), meter.isSet() ? *meter.range : 1};
    };
    const MeterDraw voltmeter = drawOf(analysis.meters.voltmeter);
    const MeterDraw ammeter = drawOf(analysis.meters.ammeter);

    // Per reading, its place on each meter's scale, x/X_N, and half its
    // resolution: what a trial needs of it, worked out once.
    struct Reading {
        double U, I, scaleU, scaleI, halfResU, halfResI;
    };
    std::vector<Reading> readings(n);
    for (std::size_t j = 0; j < n; ++j)
        readings[j] = {m.U[j],
                       m.I[j],
                       m.U[j] / voltmeter.range,
                       m.I[j] / ammeter.range,
                       static_cast<double>(m.resU[j]) / 2,
                       static_cast<double>(m.resI[j]) / 2};

    std::vector<double> U(n);
    std::vector<double> I(n);
    const Trial trial = [&](std::vector<double>& out) {
        const double e0U = voltmeter.set ? voltmeter.delta * unit(generator) : 0;
        const double e1U = voltmeter.set ? voltmeter.delta * unit(generator) : 0;
        const double e0I = ammeter.set ? ammeter.delta * unit(generator) : 0;
        const double e1I = ammeter.set ? ammeter.delta * unit(generator) : 0;
        double meanU = 0;
        double meanI = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const Reading& x = readings[j];
            const double qU = x.halfResU * unit(generator);
            const double qI = x.halfResI * unit(generator);
            U[j] = x.U - (e0U * (1 - x.scaleU) + e1U * x.scaleU) - qU;
            I[j] = x.I - (e0I * (1 - x.scaleI) + e1I * x.scaleI) - qI;
            meanU += U[j];
            meanI += I[j];
        }
        meanU /= static_cast<double>(n);
        meanI /= static_cast<double>(n);
        double Sxx = 0;
        double Sxy = 0;
        for (std::size_t j = 0; j < n; ++j) {
            Sxx += (I[j] - meanI) * (I[j] - meanI);
            Sxy += (I[j] - meanI) * (U[j] - meanU);
        }
        // Currents so close that their spread underflows draw no line: such
        // a trial gives no value, as one that overflows gives none.
        if (!(Sxx > 0)) {
            std::fill(out.begin(), out.end(), infinite);
            return;
        }
        double r = -Sxy / Sxx;
        double E = meanU + r * meanI;
        if (typeA) {
            const double z1 = normal(generator);
            const double z2 = normal(generator);
            // χ² with ν degrees of freedom, by its definition: the sum of ν
            // squared standard normals (ν = n − 2 ≤ 5), cheaper here than
            // Boost's gamma draw.
            double chiSquared = 0;
            for (int j = 0; j < nu; ++j) {
                const double z = normal(generator);
                chiSquared += z * z;
            }
            const double scale = chiSquared > 0 ? std::sqrt(nu / chiSquared) : infinite;
            E += scale * L[0] * z1;
            r += scale * (L[1] * z1 + L[2] * z2);
        }
        // Readings near the ends of the doubles may overflow the sums: such
        // a trial gives no value, as one with r ≤ 0 gives no Isc.
        if (!std::isfinite(E) || !std::isfinite(r)) {
            std::fill(out.begin(), out.end(), infinite);
            return;
        }
        out[0] = E;
        out[1] = r;
        out[2] = infinite;
        out[3] = infinite;
        if (r > 0) {
            const double Isc = E / r;
            const double Pmax = E * E / (4 * r);
            if (std::isfinite(Isc))
                out[2] = Isc;
            if (std::isfinite(Pmax))
                out[3] = Pmax;
        }
    };
    // Each settles to the digits its results are shown to: its GUM
    // interval's, which it is checked against, and its own interval's about
    // the GUM estimate.  E and r settle whole, unless their type A part has
    // no variance (a Student t of ν ≤ 2, three or four readings); Isc and
    // Pmax only at the ends of their intervals.
    const bool withoutVariance = typeA && nu <= 2;
    const auto settling = [](const std::optional<Quantity>& q, bool endsOnly) {
        Settling s{endsOnly, std::nullopt, std::nullopt};
        if (q) {
            s.shownAbout = tryStoreDouble(q->value);
            if (const std::optional<double> U95 = q->U95 ? tryStoreDouble(*q->U95) : std::nullopt)
                s.tolerance = shownTolerance(*U95);
        }
        return s;
    };
    const std::optional<MonteCarloRun> run =
        adaptiveMonteCarlo({settling(analysis.E, withoutVariance), settling(analysis.r, withoutVariance),
                            settling(analysis.Isc, true), settling(analysis.Pmax, true)},
                           trial, block, maxTrials, stop);
    if (!run)
        return std::nullopt;

    LineMonteCarlo result;
    result.trials = run->trials;
    result.E = checked(run->outputs[0], analysis.E);
    result.r = checked(run->outputs[1], analysis.r);
    if (analysis.Isc)
        result.Isc = checked(run->outputs[2], *analysis.Isc);
    if (analysis.Pmax)
        result.Pmax = checked(run->outputs[3], *analysis.Pmax);
    return result;
}

}  // namespace calc::analysis
