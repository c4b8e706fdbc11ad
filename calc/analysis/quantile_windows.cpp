// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/quantile_windows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calc::analysis {

std::size_t quantilePosition(std::size_t M, double p)
{
    const auto m = static_cast<long long>(M);
    return static_cast<std::size_t>(std::clamp(std::llround(p * static_cast<double>(m)), 1LL, m) - 1);
}

BlockEnds blockEnds(std::vector<double>& values, std::size_t halfWidth)
{
    const std::size_t M = values.size();
    const std::size_t lo = quantilePosition(M, 0.025);
    const std::size_t hi = quantilePosition(M, 0.975);
    const std::size_t lowLast = std::min(M - 1, lo + halfWidth);
    const std::size_t highFirst = hi > halfWidth ? hi - halfWidth : 0;
    const auto at = [&values](std::size_t j) { return values.begin() + static_cast<std::ptrdiff_t>(j); };
    if (lowLast + 1 >= highFirst) {
        // A block too small for two windows apart: all of it in order.
        std::sort(values.begin(), values.end());
    } else {
        // Two selections over the block, as the two quantiles alone would
        // take, and the windows sorted.
        std::nth_element(values.begin(), at(lowLast), values.end());
        std::sort(values.begin(), at(lowLast + 1));
        std::nth_element(at(lowLast + 1), at(highFirst), values.end());
        std::sort(at(highFirst), values.end());
    }
    BlockEnds ends;
    ends.low = values[lo];
    ends.high = values[hi];
    ends.lowWindow = {0, std::vector<double>(values.begin(), at(lowLast + 1)), lowLast + 1 == M};
    ends.highWindow = {highFirst, std::vector<double>(at(highFirst), values.end()), true};
    return ends;
}

namespace {

// How many of all the values are at most x, for x within every window's
// reach.
std::size_t countAtMost(const std::vector<QuantileWindow>& windows, double x)
{
    std::size_t count = 0;
    for (const QuantileWindow& w : windows)
        count += w.first +
                 static_cast<std::size_t>(std::upper_bound(w.values.begin(), w.values.end(), x) - w.values.begin());
    return count;
}

}  // namespace

std::optional<double> valueFromWindows(const std::vector<QuantileWindow>& windows, std::size_t position)
{
    // Counts are exact for x in [from, to): every window reaches x from
    // below and past it above; at `to` they may fall short by values beyond
    // a window that equal it.
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();
    for (const QuantileWindow& w : windows) {
        if (w.values.empty())
            return std::nullopt;
        if (w.first > 0)
            from = std::max(from, w.values.front());
        if (!w.toTheEnd)
            to = std::min(to, w.values.back());
    }
    if (from > to)
        return std::nullopt;
    // No more than `position` values lie below `from`: the one sought is
    // not below it.
    std::size_t below = 0;
    for (const QuantileWindow& w : windows)
        below += w.first +
                 static_cast<std::size_t>(std::lower_bound(w.values.begin(), w.values.end(), from) - w.values.begin());
    if (below > position)
        return std::nullopt;
    std::vector<double> candidates;
    for (const QuantileWindow& w : windows)
        for (const double v : w.values)
            if (v >= from && (v < to || std::isinf(to)))
                candidates.push_back(v);
    std::sort(candidates.begin(), candidates.end());
    // The least candidate with more than `position` values at most it.
    const auto found = std::partition_point(candidates.begin(), candidates.end(),
                                            [&](double x) { return countAtMost(windows, x) <= position; });
    if (found != candidates.end())
        return *found;
    // None below `to`: it is `to` where the values at most it, counted
    // without those beyond the windows that equal it, are already more.
    if (countAtMost(windows, to) > position)
        return to;
    return std::nullopt;
}

}  // namespace calc::analysis
