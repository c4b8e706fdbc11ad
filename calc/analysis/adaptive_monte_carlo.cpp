// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/adaptive_monte_carlo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace calc::analysis {

namespace {

// The p-quantile by JCGM 101 7.5.1: the value at position p·M of the M
// values in order, rounded to a whole position.  It puts that value in
// place, and needs no full sort.
double quantile(std::vector<double>& values, double p)
{
    const auto M = static_cast<long long>(values.size());
    const auto at = static_cast<std::size_t>(std::clamp(std::llround(p * static_cast<double>(M)), 1LL, M) - 1);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

MonteCarloResult resultOf(std::vector<double> values)
{
    MonteCarloResult result;
    long double sum = 0;
    std::size_t finite = 0;
    for (const double v : values) {
        if (std::isfinite(v)) {
            sum += v;
            ++finite;
        }
    }
    if (finite > 0) {
        result.mean = sum / static_cast<long double>(finite);
        long double squares = 0;
        for (const double v : values)
            if (std::isfinite(v))
                squares += (v - result.mean) * (v - result.mean);
        result.sd = finite > 1 ? std::sqrt(squares / static_cast<long double>(finite - 1)) : 0;
    }
    result.low = quantile(values, 0.025);
    const double high = quantile(values, 0.975);
    if (std::isfinite(high))
        result.high = high;
    return result;
}

long double standardDeviation(const std::vector<long double>& values)
{
    long double mean = 0;
    for (const long double v : values)
        mean += v;
    mean /= static_cast<long double>(values.size());
    long double squares = 0;
    for (const long double v : values)
        squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<long double>(values.size() - 1));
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

std::optional<MonteCarloRun> adaptiveMonteCarlo(const std::vector<Settling>& outputs, const Trial& trial,
                                                std::size_t block, std::size_t maxTrials, const std::stop_token& stop)
{
    constexpr std::size_t trialsBetweenStopChecks = 1000;
    MonteCarloRun run;
    const std::size_t count = outputs.size();
    std::vector<std::vector<double>> all(count);
    // Per output, the block results of y, u(y), y_low and y_high.
    std::vector<std::array<std::vector<long double>, 4>> blocks(count);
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
        bool stable = true;
        for (std::size_t o = 0; o < count; ++o) {
            all[o].insert(all[o].end(), current[o].begin(), current[o].end());
            const MonteCarloResult r = resultOf(std::move(current[o]));
            blocks[o][0].push_back(r.mean);
            blocks[o][1].push_back(r.sd);
            blocks[o][2].push_back(r.low);
            blocks[o][3].push_back(r.high.value_or(std::numeric_limits<long double>::infinity()));
            if (blocks[o][0].size() < 2) {
                stable = false;
                continue;
            }
            // JCGM 101 7.9.4: the standard deviation of the h block results
            // over √h, twice it within the tolerance of u(y).
            const long double h = std::sqrt(static_cast<long double>(blocks[o][0].size()));
            long double sdOfAll = 0;
            for (const long double s : blocks[o][1])
                sdOfAll += s;
            const long double delta = numericalTolerance(
                outputs[o].tolerance ? *outputs[o].tolerance : sdOfAll / static_cast<long double>(blocks[o][1].size()));
            for (std::size_t statistic = outputs[o].endsOnly ? 2 : 0; statistic < 4; ++statistic) {
                const auto& series = blocks[o][statistic];
                if (std::any_of(series.begin(), series.end(), [](long double v) { return !std::isfinite(v); }))
                    continue;  // no upper end: nothing there to settle
                if (!(2 * standardDeviation(series) / h <= delta))
                    stable = false;
            }
        }
        if (stable)
            break;
    }
    for (std::size_t o = 0; o < count; ++o)
        run.outputs.push_back(resultOf(std::move(all[o])));
    return run;
}

}  // namespace calc::analysis
