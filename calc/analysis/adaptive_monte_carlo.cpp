// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/adaptive_monte_carlo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "calc/analysis/quantile_windows.h"
#include "calc/analysis/rounded_result.h"

namespace calc::analysis {

namespace {

// Per output, the block results of y, u(y), y_low and y_high.
using BlockResults = std::array<std::vector<Extended>, 4>;
enum Statistic : std::size_t { meanOf, sdOf, lowOf, highOf };

// The mean and the sum of squared deviations of a block's finite values,
// two passes in doubles: exact enough for results shown to the digits an
// uncertainty allows (the test compares them with exact sums).  Where the
// values come near the ends of the doubles, so that a sum or a square
// would leave them, in the extended format.
struct Moments {
    std::size_t n = 0;
    Extended mean = 0;
    Extended squares = 0;
};

template <typename Real>
Moments momentsIn(const std::vector<double>& values)
{
    Moments m;
    Real sum = 0;
    for (const double v : values) {
        if (std::isfinite(v)) {
            sum += v;
            ++m.n;
        }
    }
    if (m.n == 0)
        return m;
    const Real mean = sum / static_cast<Real>(m.n);
    Real squares = 0;
    for (const double v : values)
        if (std::isfinite(v))
            squares += (v - mean) * (v - mean);
    m.mean = mean;
    m.squares = squares;
    return m;
}

Moments blockMoments(const std::vector<double>& values)
{
    constexpr double safelyInside = 1e150;  // its square, and a sum of 10⁶ of them, stays a double
    double largest = 0;
    for (const double v : values)
        if (std::isfinite(v))
            largest = std::max(largest, std::fabs(v));
    const bool doubles = largest < safelyInside && (largest == 0 || largest > 1 / safelyInside);
    return doubles ? momentsIn<double>(values) : momentsIn<Extended>(values);
}

// Two sets' moments as one (Chan, Golub and LeVeque's pairwise update).
Moments combined(const Moments& a, const Moments& b)
{
    if (a.n == 0)
        return b;
    if (b.n == 0)
        return a;
    Moments m;
    m.n = a.n + b.n;
    const Extended delta = b.mean - a.mean;
    const auto share = static_cast<Extended>(b.n) / static_cast<Extended>(m.n);
    m.mean = a.mean + delta * share;
    m.squares = a.squares + b.squares + delta * delta * static_cast<Extended>(a.n) * share;
    return m;
}

// The mean and the standard deviation the moments give, where they are
// finite.
void addMoments(MonteCarloResult& result, const Moments& m)
{
    if (m.n == 0 || !isFinite(m.mean))
        return;
    result.mean = m.mean;
    const Extended sd = m.n > 1 ? squareRoot(m.squares / static_cast<Extended>(m.n - 1)) : 0;
    if (isFinite(sd))
        result.sd = sd;
}

Extended mean(const std::vector<Extended>& values)
{
    Extended sum = 0;
    for (const Extended v : values)
        sum += v;
    return sum / static_cast<Extended>(values.size());
}

Extended standardDeviation(const std::vector<Extended>& values)
{
    const Extended m = mean(values);
    Extended squares = 0;
    for (const Extended v : values)
        squares += (v - m) * (v - m);
    return squareRoot(squares / static_cast<Extended>(values.size() - 1));
}

// The output's δ from its block results so far: y, u(y), y_low, y_high.
Extended toleranceOf(const Settling& settling, const BlockResults& blocks)
{
    std::optional<Extended> delta;
    const auto atMost = [&delta](Extended d) {
        if (d > 0)
            delta = delta ? std::min(*delta, d) : d;
    };
    if (settling.tolerance)
        atMost(*settling.tolerance);
    if (settling.shownAbout) {
        const Extended y = *settling.shownAbout;
        Extended half = y - mean(blocks[lowOf]);
        const Extended high = mean(blocks[highOf]);
        if (isFinite(high))
            half = std::min(half, high - y);
        // Only a half the doubles hold has a place to be shown at.
        if (half > 0 && half <= std::numeric_limits<double>::max())
            atMost(shownTolerance(static_cast<double>(half)));
        // A lower end far below the value is shown to its own first digits.
        const Extended low = magnitudeOf(mean(blocks[lowOf]));
        if (low > 0 && low <= std::numeric_limits<double>::max())
            atMost(shownTolerance(static_cast<double>(low)));
    }
    return delta ? *delta : numericalTolerance(mean(blocks[sdOf]));
}

}  // namespace

Extended numericalTolerance(Extended u)
{
    if (!(u > 0) || !isFinite(u))
        return 0;
    // u = c·10^l with c of two digits, 10 ≤ c < 100.
    const int l = decimalExponentOf(u) - 1;
    return extendedPowerOfTen(l) / 2;
}

Extended shownTolerance(double U)
{
    if (!(U > 0) || !std::isfinite(U))
        return 0;
    return extendedPowerOfTen(uncertaintyPlace(U)) / 2;
}

namespace {

bool exists(const Settling& settling, std::size_t statistic)
{
    return (statistic != meanOf || settling.hasMean) && (statistic != sdOf || settling.hasVariance);
}

// Where one statistic's block results stand (JCGM 101 7.9.4): twice their
// standard deviation over √h, infinite where some block had no value; and
// whether that is within the tolerance.  A statistic no block had a value
// for is settled: it has none.
struct Spread {
    Extended noise = std::numeric_limits<Extended>::infinity();
    bool settled = false;
};

Spread spreadOf(const std::vector<Extended>& series, Extended delta)
{
    const auto finite =
        static_cast<std::size_t>(std::count_if(series.begin(), series.end(), [](Extended v) { return isFinite(v); }));
    Spread spread;
    if (finite == 0) {
        spread.settled = !series.empty();
        return spread;
    }
    if (finite < series.size() || series.size() < 2)
        return spread;
    spread.noise = 2 * standardDeviation(series) / squareRoot(static_cast<Extended>(series.size()));
    spread.settled = spread.noise <= delta;
    return spread;
}

bool settled(const Settling& settling, const BlockResults& blocks)
{
    const Extended delta = toleranceOf(settling, blocks);
    for (std::size_t statistic = meanOf; statistic <= highOf; ++statistic)
        if (exists(settling, statistic) && !spreadOf(blocks[statistic], delta).settled)
            return false;
    return true;
}

}  // namespace

struct MonteCarloBlocks::Output {
    BlockResults blocks;
    Moments moments;
    std::vector<QuantileWindow> lowWindows;
    std::vector<QuantileWindow> highWindows;
};

MonteCarloBlocks::MonteCarloBlocks(const std::vector<Settling>& outputs, std::size_t block)
    : settlings_(outputs),
      block_(block),
      current_(outputs.size(), std::vector<double>(block)),
      outputs_(outputs.size())
{
}

MonteCarloBlocks::~MonteCarloBlocks() = default;

bool MonteCarloBlocks::addBlock()
{
    constexpr Extended none = std::numeric_limits<Extended>::quiet_NaN();
    trials_ += block_;
    bool stable = trials_ >= minBlocks * block_;
    for (std::size_t o = 0; o < outputs_.size(); ++o) {
        Output& out = outputs_[o];
        std::vector<double>& values = current_[o];
        const Moments moments = blockMoments(values);
        out.moments = combined(out.moments, moments);
        MonteCarloResult r;
        addMoments(r, moments);
        BlockEnds ends = blockEnds(values, quantileWindow);
        out.blocks[meanOf].push_back(r.mean.value_or(none));
        out.blocks[sdOf].push_back(r.sd.value_or(none));
        out.blocks[lowOf].push_back(ends.low);
        out.blocks[highOf].push_back(std::isfinite(ends.high) ? ends.high : std::numeric_limits<Extended>::infinity());
        out.lowWindows.push_back(std::move(ends.lowWindow));
        out.highWindows.push_back(std::move(ends.highWindow));
        stable = stable && settled(settlings_[o], out.blocks);
    }
    return stable;
}

namespace {

// The p-quantile of all the trials: between the least and the greatest of
// the blocks' own at p, since each block has no fewer values up to its own
// and no more below it; found among the blocks' windows, or the one value
// where every block has the same.  None where neither holds it, which
// takes a block whose quantile lies more than its window away from the
// others'.
std::optional<double> quantileOfAll(const std::vector<QuantileWindow>& windows, const std::vector<Extended>& ends,
                                    std::size_t trials, double p)
{
    const auto [least, greatest] = std::minmax_element(ends.begin(), ends.end());
    if (*least == *greatest)
        return static_cast<double>(*least);
    return valueFromWindows(windows, quantilePosition(trials, p));
}

}  // namespace

// The results of all the trials of each output, with how far each end
// settled.
MonteCarloRun MonteCarloBlocks::run() const
{
    MonteCarloRun run;
    run.trials = trials_;
    for (std::size_t o = 0; o < outputs_.size(); ++o) {
        const Output& out = outputs_[o];
        const Settling& settling = settlings_[o];
        MonteCarloResult result;
        addMoments(result, out.moments);
        if (!settling.hasMean)
            result.mean.reset();
        if (!settling.hasVariance)
            result.sd.reset();
        const Extended delta = toleranceOf(settling, out.blocks);
        const Spread low = spreadOf(out.blocks[lowOf], delta);
        const Spread high = spreadOf(out.blocks[highOf], delta);
        const std::optional<double> lowEnd = quantileOfAll(out.lowWindows, out.blocks[lowOf], trials_, 0.025);
        const std::optional<double> highEnd = quantileOfAll(out.highWindows, out.blocks[highOf], trials_, 0.975);
        // An end the windows do not hold: the blocks' mean, not settled.
        result.low = lowEnd ? *lowEnd : static_cast<double>(mean(out.blocks[lowOf]));
        result.lowSettled = low.settled && lowEnd;
        result.lowNoise = lowEnd ? low.noise : std::numeric_limits<Extended>::infinity();
        result.highSettled = high.settled && highEnd;
        result.highNoise = highEnd ? high.noise : std::numeric_limits<Extended>::infinity();
        // An upper end some blocks had and others not is not known to exist.
        if (highEnd && isFinite(*highEnd) && isFinite(high.noise))
            result.high = *highEnd;
        run.outputs.push_back(result);
    }
    return run;
}

}  // namespace calc::analysis
