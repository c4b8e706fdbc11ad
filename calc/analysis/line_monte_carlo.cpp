// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/line_monte_carlo.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calc/analysis/symmetric_uniform.h"
#include "calc/checked_math.h"
#include "calc/shortest_text.h"

namespace calc::analysis {

namespace {

constexpr double infinite = std::numeric_limits<double>::infinity();

// FNV-1a over the shortest texts of the inputs: the same readings give the
// same numbers on every machine.
std::uint64_t seedOf(const Analysis& analysis)
{
    std::uint64_t hash = 1469598103934665603ULL;
    const auto add = [&hash](double x) {
        for (const char c : shortestText(x)) {
            hash ^= static_cast<unsigned char>(c);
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
        if (!meter.isSet()) {
            add(0);
            add(0);
            continue;
        }
        std::visit(Visitor{[&](const ClassMeter& c) {
                               add(*c.accuracyClass);
                               add(*c.range);
                           },
                           [&](const DigitalMeter& d) {
                               add(-1);  // no class is below 0
                               add(*d.percent);
                               add(*d.digits);
                           }},
                   meter.accuracy);
    }
    return hash;
}

MonteCarloQuantity checked(const MonteCarloResult& result, const Estimate& gum)
{
    MonteCarloQuantity q{result, false};
    const std::optional<double> U95 = gum.U95 ? tryStoreDouble(*gum.U95) : std::nullopt;
    if (U95 && result.high && result.lowSettled && result.highSettled) {
        // JCGM 101 8.2: the GUM interval y ± U95 against the Monte Carlo
        // one, to the digits the result shows; only ends that settled can
        // tell.
        const Extended delta = shownTolerance(*U95);
        q.validated = magnitudeOf(gum.value - *gum.U95 - result.low) <= delta &&
                      magnitudeOf(gum.value + *gum.U95 - *result.high) <= delta;
    }
    return q;
}

}  // namespace

bool sameMonteCarloInputs(const Analysis& a, const Analysis& b)
{
    const auto sameMeter = [](const Meter& x, const Meter& y) {
        if (x.isSet() != y.isSet())
            return false;
        return !x.isSet() || x.accuracy == y.accuracy;
    };
    const Measurements& x = a.fitted;
    const Measurements& y = b.fitted;
    return a.status == b.status && x.U == y.U && x.I == y.I && x.resU == y.resU && x.resI == y.resI &&
           sameMeter(a.meters.voltmeter, b.meters.voltmeter) && sameMeter(a.meters.ammeter, b.meters.ammeter);
}

namespace {

// One trial of the line's Monte Carlo: the readings' rounding errors and
// the meters' errors drawn, the readings corrected for them, the line fitted
// through them, the type A part added, and each quantity of the line.  The
// draws come in a fixed order, so that the same readings give the same
// numbers everywhere: a class meter's ends and each reading's rounding,
// the type A part, then a digital meter's scale and range errors.
class LineTrial {
public:
    explicit LineTrial(const Analysis& analysis);
    void operator()(std::vector<double>& out);

private:
    struct MeterDraw {
        bool set;
        double delta;
        double range;
    };
    // A digital meter: its scale error's half width a/100, and each range's
    // zero error's b·res with the readings on it.
    struct DigitalDraw {
        bool set = false;
        double scale = 0;
        std::vector<double> zeroOfRange;
        std::vector<std::size_t> rangeOf;  // of each reading
    };
    // Per reading, its place on each meter's scale, x/X_N, and half its
    // resolution: what a trial needs of it, worked out once.
    struct Reading {
        double U, I, scaleU, scaleI, halfResU, halfResI;
    };
    struct TypeADraw {
        double z1 = 0;
        double z2 = 0;
        double scale = 0;
    };
    static DigitalDraw digitalOf(const Meter& meter, const std::vector<Extended>& resolutions);
    // The readings less a class meter's errors and their rounding errors.
    void drawReadings();
    TypeADraw drawTypeA();
    void drawDigital(const DigitalDraw& meter, std::vector<double>& corrected, bool voltage);
    // The corrected readings' line, by centred sums; false where their
    // currents are too close for a spread the doubles hold.
    bool fitCorrected(double& E, double& r) const;

    boost::random::mt19937_64 generator_;
    boost::random::normal_distribution<double> normal_;
    int nu_;
    bool typeA_;
    std::array<double, 3> L_{};  // l11, l21, l22
    MeterDraw voltmeter_;
    MeterDraw ammeter_;
    DigitalDraw digitalVoltmeter_;
    DigitalDraw digitalAmmeter_;
    std::vector<Reading> readings_;
    std::vector<double> U_;
    std::vector<double> I_;
};

LineTrial::DigitalDraw LineTrial::digitalOf(const Meter& meter, const std::vector<Extended>& resolutions)
{
    DigitalDraw draw;
    if (!meter.isSet())
        return draw;
    std::visit(Visitor{[](const ClassMeter&) {},
                       [&](const DigitalMeter& d) {
                           draw.set = true;
                           draw.scale = *d.percent / 100;
                           std::vector<Extended> ranges;
                           for (const Extended res : resolutions) {
                               auto at = std::find(ranges.begin(), ranges.end(), res);
                               if (at == ranges.end()) {
                                   ranges.push_back(res);
                                   draw.zeroOfRange.push_back(static_cast<double>(*d.digits * res));
                                   at = ranges.end() - 1;
                               }
                               draw.rangeOf.push_back(static_cast<std::size_t>(at - ranges.begin()));
                           }
                       }},
               meter.accuracy);
    return draw;
}

LineTrial::LineTrial(const Analysis& analysis)
    : generator_(seedOf(analysis)),
      nu_(analysis.fit->dof()),
      typeA_(analysis.typeA && analysis.typeA->varE > 0 && analysis.typeA->varR > 0)
{
    if (typeA_) {
        const auto& c = *analysis.typeA;
        L_[0] = static_cast<double>(squareRoot(c.varE));
        L_[1] = static_cast<double>(c.cov / squareRoot(c.varE));
        L_[2] = static_cast<double>(squareRoot(largerOf<Extended>(c.varR - c.cov * c.cov / c.varE, 0.0L)));
    }
    // A class meter's error, the same at every reading of its scale.
    const auto drawOf = [](const Meter& meter) {
        const MeterDraw none{false, 0, 1};
        if (!meter.isSet())
            return none;
        return std::visit(Visitor{[&](const ClassMeter& c) {
                                      return MeterDraw{true, static_cast<double>(meter.halfWidth()), *c.range};
                                  },
                                  [&](const DigitalMeter&) { return none; }},
                          meter.accuracy);
    };
    voltmeter_ = drawOf(analysis.meters.voltmeter);
    ammeter_ = drawOf(analysis.meters.ammeter);
    const Measurements& m = analysis.fitted;
    digitalVoltmeter_ = digitalOf(analysis.meters.voltmeter, m.resU);
    digitalAmmeter_ = digitalOf(analysis.meters.ammeter, m.resI);
    for (std::size_t j = 0; j < m.U.size(); ++j)
        readings_.push_back({m.U[j], m.I[j], m.U[j] / voltmeter_.range, m.I[j] / ammeter_.range,
                             static_cast<double>(m.resU[j]) / 2, static_cast<double>(m.resI[j]) / 2});
    U_.resize(readings_.size());
    I_.resize(readings_.size());
}

void LineTrial::drawReadings()
{
    const auto unit = [this] { return symmetricUniform(generator_); };
    const double e0U = voltmeter_.set ? voltmeter_.delta * unit() : 0;
    const double e1U = voltmeter_.set ? voltmeter_.delta * unit() : 0;
    const double e0I = ammeter_.set ? ammeter_.delta * unit() : 0;
    const double e1I = ammeter_.set ? ammeter_.delta * unit() : 0;
    for (std::size_t j = 0; j < readings_.size(); ++j) {
        const Reading& x = readings_[j];
        const double qU = x.halfResU * unit();
        const double qI = x.halfResI * unit();
        U_[j] = x.U - (e0U * (1 - x.scaleU) + e1U * x.scaleU) - qU;
        I_[j] = x.I - (e0I * (1 - x.scaleI) + e1I * x.scaleI) - qI;
    }
}

LineTrial::TypeADraw LineTrial::drawTypeA()
{
    TypeADraw draw;
    draw.z1 = normal_(generator_);
    draw.z2 = normal_(generator_);
    // χ² with ν degrees of freedom, by its definition: the sum of ν squared
    // standard normals (ν = n − 2 ≤ 5), cheaper here than Boost's gamma
    // draw.
    double chiSquared = 0;
    for (int j = 0; j < nu_; ++j) {
        const double z = normal_(generator_);
        chiSquared += z * z;
    }
    draw.scale = chiSquared > 0 ? std::sqrt(nu_ / chiSquared) : infinite;
    return draw;
}

// x_true = x − g·x − z: the scale error of every reading, the zero error of
// its range.
void LineTrial::drawDigital(const DigitalDraw& meter, std::vector<double>& corrected, bool voltage)
{
    if (!meter.set)
        return;
    const double g = meter.scale * symmetricUniform(generator_);
    std::array<double, maxRows> zero{};
    for (std::size_t k = 0; k < meter.zeroOfRange.size(); ++k)
        zero[k] = meter.zeroOfRange[k] * symmetricUniform(generator_);
    for (std::size_t j = 0; j < readings_.size(); ++j) {
        const double x = voltage ? readings_[j].U : readings_[j].I;
        corrected[j] -= g * x + zero[meter.rangeOf[j]];
    }
}

bool LineTrial::fitCorrected(double& E, double& r) const
{
    const std::size_t n = readings_.size();
    double meanU = 0;
    double meanI = 0;
    for (std::size_t j = 0; j < n; ++j) {
        meanU += U_[j];
        meanI += I_[j];
    }
    meanU /= static_cast<double>(n);
    meanI /= static_cast<double>(n);
    double Sxx = 0;
    double Sxy = 0;
    for (std::size_t j = 0; j < n; ++j) {
        Sxx += (I_[j] - meanI) * (I_[j] - meanI);
        Sxy += (I_[j] - meanI) * (U_[j] - meanU);
    }
    if (!(Sxx > 0))
        return false;
    r = -Sxy / Sxx;
    E = meanU + r * meanI;
    return true;
}

void LineTrial::operator()(std::vector<double>& out)
{
    drawReadings();
    const TypeADraw a = typeA_ ? drawTypeA() : TypeADraw{};
    drawDigital(digitalVoltmeter_, U_, true);
    drawDigital(digitalAmmeter_, I_, false);
    double E = 0;
    double r = 0;
    // Currents so close that their spread underflows draw no line: such a
    // trial gives no value, as one that overflows gives none.
    if (!fitCorrected(E, r)) {
        std::fill(out.begin(), out.end(), infinite);
        return;
    }
    if (typeA_) {
        E += a.scale * L_[0] * a.z1;
        r += a.scale * (L_[1] * a.z1 + L_[2] * a.z2);
    }
    // Readings near the ends of the doubles may overflow the sums: such a
    // trial gives no value, as one with r ≤ 0 gives no Isc.
    if (!std::isfinite(E) || !std::isfinite(r)) {
        std::fill(out.begin(), out.end(), infinite);
        return;
    }
    for (const Quantity q : allQuantities)
        out[indexOf(q)] = definitionOf(q).inTrial(E, r);
}

// The moments a quantity's distribution has.  The type A part is a
// Student t of ν = n − 2 degrees of freedom: with ν = 1 it has no mean,
// with ν = 2 no variance, and E and r inherit that.  It reaches every value
// of r, 0 among them, where a ratio of E and r has a density falling only
// as 1/y², with no mean: Isc and Pmax have moments only without a type A
// part, and those of their trials with r > 0.
Settling momentsOf(const Analysis& analysis, Quantity q)
{
    const bool scatter = analysis.typeA && analysis.typeA->varE > 0 && analysis.typeA->varR > 0;
    if (!scatter)
        return {};
    if (definitionOf(q).ratio)
        return {false, false, std::nullopt, std::nullopt};
    const int nu = analysis.fit->dof();
    return {nu >= 2, nu >= 3, std::nullopt, std::nullopt};
}

// Each settles to the digits its results are shown to: its GUM interval's,
// which it is checked against, and its own interval's about the GUM
// estimate; its mean and its standard deviation only where they exist.
std::vector<Settling> settlingsOf(const Analysis& analysis)
{
    std::vector<Settling> settlings;
    for (const Quantity q : allQuantities) {
        Settling s = momentsOf(analysis, q);
        if (const std::optional<Estimate>& estimate = analysis.estimate(q)) {
            s.shownAbout = tryStoreDouble(estimate->value);
            if (const std::optional<double> U95 = estimate->U95 ? tryStoreDouble(*estimate->U95) : std::nullopt)
                s.tolerance = shownTolerance(*U95);
        }
        settlings.push_back(s);
    }
    return settlings;
}

}  // namespace

struct LineMonteCarloRun::State {
    State(const Analysis& analysis, std::size_t maxTrials, std::size_t block)
        : estimates(analysis),
          run(settlingsOf(analysis), LineTrial(analysis), block, maxTrials)
    {
    }
    Analysis estimates;
    AdaptiveMonteCarlo<LineTrial> run;
};

LineMonteCarloRun::LineMonteCarloRun(const Analysis& analysis, std::size_t maxTrials, std::size_t block)
{
    if (analysis.status == Status::Ok)
        state_ = std::make_unique<State>(analysis, maxTrials, block);
}

LineMonteCarloRun::~LineMonteCarloRun() = default;

bool LineMonteCarloRun::nextBlock()
{
    return state_ && state_->run.nextBlock();
}

std::optional<LineMonteCarlo> LineMonteCarloRun::result() const
{
    if (!state_ || !state_->run.done())
        return std::nullopt;
    const MonteCarloRun run = state_->run.run();
    LineMonteCarlo result;
    result.trials = run.trials;
    for (const Quantity q : allQuantities)
        if (const std::optional<Estimate>& estimate = state_->estimates.estimate(q))
            result.quantities[indexOf(q)] = checked(run.outputs[indexOf(q)], *estimate);
    return result;
}

std::optional<LineMonteCarlo> lineMonteCarlo(const Analysis& analysis, std::size_t maxTrials, std::size_t block)
{
    LineMonteCarloRun run(analysis, maxTrials, block);
    while (run.nextBlock()) {
    }
    return run.result();
}

}  // namespace calc::analysis
