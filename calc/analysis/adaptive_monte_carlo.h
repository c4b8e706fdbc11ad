// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace calc::analysis {

// What a Monte Carlo gives for one output quantity (JCGM 101 7.6, 7.7).
struct MonteCarloResult {
    // Of the finite values; none where there are none, or where their sums
    // pass the extended range.
    std::optional<long double> mean;
    std::optional<long double> sd;
    long double low = 0;              // the 2,5 % quantile
    std::optional<long double> high;  // the 97,5 % quantile; none when unbounded
};

struct MonteCarloRun {
    std::size_t trials = 0;
    std::vector<MonteCarloResult> outputs;
};

// One trial: the values of the outputs, +∞ for one without a value in it
// (Isc where r ≤ 0); it draws from the generator it is given.
using Trial = std::function<void(std::vector<double>& outputs)>;

// How an output's results must settle before the run stops.  Its numerical
// tolerance δ (JCGM 101 7.9.2) is half a unit of the last digit its results
// are shown to: the results are texts rounded by the U95 rule, and digits
// below those shown need not settle.  Without anything shown, δ is that of
// its own standard deviation to two significant digits.
struct Settling {
    // Only the ends of its interval: a ratio such as E/r has tails too
    // heavy for its mean and standard deviation to settle.
    bool endsOnly = false;
    // The estimate its interval is shown about, as "y +a −b" or
    // "[low; high]": δ is at most half a unit of the place the U95 rule
    // shows the smaller of a and b at, a and b as the run has them so far.
    std::optional<double> shownAbout;
    // At most this δ as well: that of a GUM interval it is checked against.
    std::optional<long double> tolerance;
};

// The adaptive Monte Carlo of JCGM 101 7.9: blocks of `block` trials until,
// for every output, twice the standard deviation of the block results of
// y, u(y), y_low and y_high (over the root of the number of blocks, 7.9.4)
// is within its numerical tolerance, at most `maxTrials`.  The results are
// those of all trials; the mean and the standard deviation of the finite
// values.  An output with more than 2,5 % of infinite values has no upper
// end.
// A stop requested through `stop` ends the run within a thousand trials;
// it then gives nothing.
std::optional<MonteCarloRun> adaptiveMonteCarlo(const std::vector<Settling>& outputs, const Trial& trial,
                                                std::size_t block = 10000, std::size_t maxTrials = 1000000,
                                                const std::stop_token& stop = {});

// The numerical tolerance of a standard uncertainty u given to two
// significant digits (JCGM 101 7.9.2: δ = ½·10^l for u = c·10^l, c of two
// digits).
long double numericalTolerance(long double u);

// The numerical tolerance of an uncertainty shown by the U95 rule (JCGM 101
// 7.9.2 with the digits it shows): half a unit of its last digit.  Zero
// unless U > 0 and finite.
long double shownTolerance(double U);

}  // namespace calc::analysis
