// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/adaptive_monte_carlo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "calc/analysis/rounded_result.h"

namespace calc::analysis {

namespace {

// Per output, the block results of y, u(y), y_low and y_high.
using BlockResults = std::array<std::vector<long double>, 4>;
enum Statistic : std::size_t { meanOf, sdOf, lowOf, highOf };

// The position of the p-quantile by JCGM 101 7.5.1: p·M of the M values in
// order, rounded to a whole position, counted from 0.
std::size_t quantilePosition(std::size_t M, double p)
{
    const auto m = static_cast<long long>(M);
    return static_cast<std::size_t>(std::clamp(std::llround(p * static_cast<double>(m)), 1LL, m) - 1);
}

// The 2,5 % and the 97,5 % quantiles, put in place without a full sort:
// the second is looked for only above the first.
std::pair<double, double> interval(std::vector<double>& values)
{
    const std::size_t low = quantilePosition(values.size(), 0.025);
    const std::size_t high = quantilePosition(values.size(), 0.975);
    const auto at = [&values](std::size_t j) { return values.begin() + static_cast<std::ptrdiff_t>(j); };
    std::nth_element(values.begin(), at(low), values.end());
    if (high > low)
        std::nth_element(at(low + 1), at(high), values.end());
    return {values[low], values[high]};
}

// The value at `position` of all the values in order, knowing that it lies
// between `from` and `to`: only the values between them are put in order.
// The quantile of all the trials lies between the least and the greatest of
// the blocks' quantiles at the same p, since each block has no fewer values
// up to its own and no more below it; where the rounding of the positions
// breaks that, everything is.
double valueAt(const std::vector<double>& values, std::size_t position, double from, double to)
{
    std::vector<double> between;
    std::size_t below = 0;
    for (const double v : values) {
        if (v < from)
            ++below;
        else if (v <= to)
            between.push_back(v);
    }
    if (position < below || position - below >= between.size()) {
        between = values;
        below = 0;
    }
    const auto at = between.begin() + static_cast<std::ptrdiff_t>(position - below);
    std::nth_element(between.begin(), at, between.end());
    return *at;
}

// The mean and the standard deviation of the finite values, where their
// sums stay finite.
void addMoments(MonteCarloResult& result, const std::vector<double>& values)
{
    long double sum = 0;
    std::size_t finite = 0;
    for (const double v : values) {
        if (std::isfinite(v)) {
            sum += v;
            ++finite;
        }
    }
    if (finite == 0)
        return;
    const long double mean = sum / static_cast<long double>(finite);
    if (!std::isfinite(mean))
        return;
    result.mean = mean;
    long double squares = 0;
    for (const double v : values)
        if (std::isfinite(v))
            squares += (v - mean) * (v - mean);
    const long double sd = finite > 1 ? std::sqrt(squares / static_cast<long double>(finite - 1)) : 0;
    if (std::isfinite(sd))
        result.sd = sd;
}

MonteCarloResult resultOf(std::vector<double>& values)
{
    MonteCarloResult result;
    addMoments(result, values);
    const auto [low, high] = interval(values);
    result.low = low;
    if (std::isfinite(high))
        result.high = high;
    return result;
}

long double mean(const std::vector<long double>& values)
{
    long double sum = 0;
    for (const long double v : values)
        sum += v;
    return sum / static_cast<long double>(values.size());
}

long double standardDeviation(const std::vector<long double>& values)
{
    const long double m = mean(values);
    long double squares = 0;
    for (const long double v : values)
        squares += (v - m) * (v - m);
    return std::sqrt(squares / static_cast<long double>(values.size() - 1));
}

// The output's δ from its block results so far: y, u(y), y_low, y_high.
long double toleranceOf(const Settling& settling, const BlockResults& blocks)
{
    std::optional<long double> delta;
    const auto atMost = [&delta](long double d) {
        if (d > 0)
            delta = delta ? std::min(*delta, d) : d;
    };
    if (settling.tolerance)
        atMost(*settling.tolerance);
    if (settling.shownAbout) {
        const long double y = *settling.shownAbout;
        long double half = y - mean(blocks[lowOf]);
        const long double high = mean(blocks[highOf]);
        if (std::isfinite(high))
            half = std::min(half, high - y);
        // Only a half the doubles hold has a place to be shown at.
        if (half > 0 && half <= std::numeric_limits<double>::max())
            atMost(shownTolerance(static_cast<double>(half)));
        // A lower end far below the value is shown to its own first digits.
        const long double low = std::fabs(mean(blocks[lowOf]));
        if (low > 0 && low <= std::numeric_limits<double>::max())
            atMost(shownTolerance(static_cast<double>(low)));
    }
    return delta ? *delta : numericalTolerance(mean(blocks[sdOf]));
}

}  // namespace

long double numericalTolerance(long double u)
{
    if (!(u > 0) || !std::isfinite(u))
        return 0;
    // u = c·10^l with c of two digits, 10 ≤ c < 100.
    const int l = static_cast<int>(std::floor(std::log10(u))) - 1;
    return std::pow(10.0L, l) / 2;
}

long double shownTolerance(double U)
{
    if (!(U > 0) || !std::isfinite(U))
        return 0;
    return std::pow(10.0L, uncertaintyPlace(U)) / 2;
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
    long double noise = std::numeric_limits<long double>::infinity();
    bool settled = false;
};

Spread spreadOf(const std::vector<long double>& series, long double delta)
{
    const auto finite = static_cast<std::size_t>(
        std::count_if(series.begin(), series.end(), [](long double v) { return std::isfinite(v); }));
    Spread spread;
    if (finite == 0) {
        spread.settled = !series.empty();
        return spread;
    }
    if (finite < series.size() || series.size() < 2)
        return spread;
    spread.noise = 2 * standardDeviation(series) / std::sqrt(static_cast<long double>(series.size()));
    spread.settled = spread.noise <= delta;
    return spread;
}

bool settled(const Settling& settling, const BlockResults& blocks)
{
    const long double delta = toleranceOf(settling, blocks);
    for (std::size_t statistic = meanOf; statistic <= highOf; ++statistic)
        if (exists(settling, statistic) && !spreadOf(blocks[statistic], delta).settled)
            return false;
    return true;
}

void addBlock(BlockResults& blocks, std::vector<double>& values)
{
    constexpr long double none = std::numeric_limits<long double>::quiet_NaN();
    const MonteCarloResult r = resultOf(values);
    blocks[meanOf].push_back(r.mean.value_or(none));
    blocks[sdOf].push_back(r.sd.value_or(none));
    blocks[lowOf].push_back(r.low);
    blocks[highOf].push_back(r.high.value_or(std::numeric_limits<long double>::infinity()));
}

// The results of all the trials of one output, its quantiles looked for
// between the least and the greatest of the blocks' own; with how far each
// end settled.
MonteCarloResult resultOfAll(const std::vector<double>& all, const Settling& settling, const BlockResults& blocks)
{
    MonteCarloResult result;
    addMoments(result, all);
    if (!settling.hasMean)
        result.mean.reset();
    if (!settling.hasVariance)
        result.sd.reset();
    const auto between = [&all](const std::vector<long double>& ends, double p) {
        return valueAt(all, quantilePosition(all.size(), p),
                       static_cast<double>(*std::min_element(ends.begin(), ends.end())),
                       static_cast<double>(*std::max_element(ends.begin(), ends.end())));
    };
    const long double delta = toleranceOf(settling, blocks);
    const Spread low = spreadOf(blocks[lowOf], delta);
    const Spread high = spreadOf(blocks[highOf], delta);
    result.low = between(blocks[lowOf], 0.025);
    result.lowSettled = low.settled;
    result.lowNoise = low.noise;
    result.highSettled = high.settled;
    result.highNoise = high.noise;
    // An upper end some blocks had and others not is not known to exist.
    if (const double end = between(blocks[highOf], 0.975); std::isfinite(end) && std::isfinite(high.noise))
        result.high = end;
    return result;
}

}  // namespace

std::optional<MonteCarloRun> adaptiveMonteCarlo(const std::vector<Settling>& outputs, const Trial& trial,
                                                std::size_t block, std::size_t maxTrials, const std::stop_token& stop)
{
    constexpr std::size_t trialsBetweenStopChecks = 1000;
    MonteCarloRun run;
    const std::size_t count = outputs.size();
    std::vector<std::vector<double>> all(count);
    std::vector<BlockResults> blocks(count);
    std::vector<double> values(count);
    while (run.trials < maxTrials) {
        std::vector<std::vector<double>> current(count);
        for (auto& c : current)
            c.reserve(block);
        for (std::size_t t = 0; t < block; ++t) {
            if (t % trialsBetweenStopChecks == 0 && stop.stop_requested())
                return std::nullopt;
            trial(values);
            for (std::size_t o = 0; o < count; ++o)
                current[o].push_back(values[o]);
        }
        run.trials += block;
        bool stable = run.trials >= minBlocks * block;
        for (std::size_t o = 0; o < count; ++o) {
            all[o].insert(all[o].end(), current[o].begin(), current[o].end());
            addBlock(blocks[o], current[o]);
            stable = stable && settled(outputs[o], blocks[o]);
        }
        if (stable)
            break;
    }
    for (std::size_t o = 0; o < count; ++o)
        run.outputs.push_back(resultOfAll(all[o], outputs[o], blocks[o]));
    return run;
}

}  // namespace calc::analysis
