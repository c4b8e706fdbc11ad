// SPDX-License-Identifier: GPL-3.0-or-later
// The quantiles of all the trials from what each block keeps about its own:
// the same value as all the trials sorted, over block sizes, spreads, ties
// and values without a value (+∞).

#include <gtest/gtest.h>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_real_distribution.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "calc/analysis/quantile_windows.h"

namespace {

using namespace calc::analysis;

// Each row sets up one pooled sample that is judged twice: every block's own ends against that
// block sorted, then the quantiles recovered from the windows alone against all trials sorted.
// Sorting is the plain reference, so any disagreement points at the windows.
struct Case {
    const char* name;
    std::size_t block;
    std::size_t blocks;
    // May exceed the block, as in the row with 128 for blocks of 100; the window must then stop at
    // the block's edges.
    std::size_t halfWidth;
    std::function<double(boost::random::mt19937_64&)> draw;
};

TEST(QuantileWindows, GiveTheQuantilesOfAllTheTrials)
{
    constexpr double none = std::numeric_limits<double>::infinity();
    const auto uniform = [](boost::random::mt19937_64& g) {
        return boost::random::uniform_real_distribution<double>(-1, 1)(g);
    };
    const Case cases[] = {
        {"blocks of 10 000", 10000, 20, 128, uniform},
        {"blocks of 100, windows over the whole block", 100, 30, 128, uniform},
        {"blocks of 1 000, narrow windows", 1000, 40, 32, uniform},
        {"a heavy tail", 2000, 25, 64,
         [](boost::random::mt19937_64& g) {
             const double u = boost::random::uniform_real_distribution<double>(0.001, 1)(g);
             return 1 / u;
         }},
        {"few distinct values", 1000, 20, 64,
         [](boost::random::mt19937_64& g) {
             // Gives only 0, 1, 2 and 3, so a block of 1000 holds about 250 copies of each, a run
             // of ties longer than the half width of 64.
             return std::floor(boost::random::uniform_real_distribution<double>(0, 4)(g));
         }},
        {"a twentieth without a value", 1000, 20, 64,
         [](boost::random::mt19937_64& g) {
             const double u = boost::random::uniform_real_distribution<double>(0, 1)(g);
             // Infinity sorts above every number. With about 5 % of them, more than the 2,5 %
             // above the upper quantile, the expected upper end is itself infinite, and the
             // equality below still holds for it.
             return u < 0.05 ? none : u;
         }},
    };
    for (const Case& c : cases) {
        // Seeded afresh for each case, so adding or reordering rows leaves the other rows' draws
        // unchanged.
        boost::random::mt19937_64 generator(11);
        std::vector<double> all;
        std::vector<QuantileWindow> lows;
        std::vector<QuantileWindow> highs;
        for (std::size_t b = 0; b < c.blocks; ++b) {
            std::vector<double> block(c.block);
            for (double& v : block)
                v = c.draw(generator);
            all.insert(all.end(), block.begin(), block.end());
            std::vector<double> sorted = block;
            std::sort(sorted.begin(), sorted.end());
            const BlockEnds ends = blockEnds(block, c.halfWidth);
            EXPECT_EQ(ends.low, sorted[quantilePosition(c.block, 0.025)]) << c.name;
            EXPECT_EQ(ends.high, sorted[quantilePosition(c.block, 0.975)]) << c.name;
            lows.push_back(ends.lowWindow);
            highs.push_back(ends.highWindow);
        }
        std::sort(all.begin(), all.end());
        for (const auto& [p, windows] : {std::pair{0.025, &lows}, std::pair{0.975, &highs}}) {
            const std::size_t position = quantilePosition(all.size(), p);
            const std::optional<double> found = valueFromWindows(*windows, position);
            // Checked before the dereference; a failure here ends the whole test, later cases
            // included.
            ASSERT_TRUE(found) << c.name << " at " << p;
            // Exact equality is meant: the quantile is one of the trials, not an interpolation
            // between two.
            EXPECT_EQ(*found, all[position]) << c.name << " at " << p;
        }
    }
}

// A block whose quantile lies further from the others' than its window
// reaches: said, not guessed.
TEST(QuantileWindows, SayWhenTheyDoNotHoldTheQuantile)
{
    std::vector<QuantileWindow> windows;
    for (const double shift : {0.0, 0.0, 0.0, 1000.0}) {
        std::vector<double> block(1000);
        for (std::size_t j = 0; j < block.size(); ++j)
            block[j] = shift + static_cast<double>(j);
        windows.push_back(blockEnds(block, 16).highWindow);
    }
    // The last block holds 1000 to 1999, the top quarter of the 4000 trials. The pooled quantile
    // leaves about 100 trials above it, so it lies near 1899, while that block's window sits
    // around its own quantile near 1974 and reaches only 16 places.
    EXPECT_FALSE(valueFromWindows(windows, quantilePosition(4000, 0.975)));
}

}  // namespace
