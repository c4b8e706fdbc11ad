// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The quantiles of a long Monte Carlo run without keeping its trials: each
// block keeps the values about its own quantiles, and the quantile of all
// the trials is found among them.
namespace calc::analysis {

// The position of the p-quantile by JCGM 101 7.5.1: p·M of the M values in
// order, rounded to a whole position, counted from 0.
std::size_t quantilePosition(std::size_t M, double p);

// What a block keeps about one of its quantiles: its values at positions
// first … first + values.size() − 1 in order, sorted.  For the lower end
// they run from the least value, for the upper one to the greatest.
struct QuantileWindow {
    std::size_t first = 0;
    std::vector<double> values;
    bool toTheEnd = false;  // it holds the block's greatest value
};

// A block's 2,5 % and 97,5 % quantiles and the windows that reach
// `halfWidth` positions past each towards the middle; the values are
// reordered.
struct BlockEnds {
    double low = 0;
    double high = 0;
    QuantileWindow lowWindow;
    QuantileWindow highWindow;
};
BlockEnds blockEnds(std::vector<double>& values, std::size_t halfWidth);

// The value at `position` of all the blocks' values in order, from the
// blocks' windows about the same quantile: exact where the value sought
// lies within every window's reach (the values before a window are no
// greater than its first, those after it no less than its last; a window
// from the block's least value reaches down without end, one to its
// greatest up); none where it does not.
std::optional<double> valueFromWindows(const std::vector<QuantileWindow>& windows, std::size_t position);

}  // namespace calc::analysis
