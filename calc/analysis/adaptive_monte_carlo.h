// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "calc/extended.h"

namespace calc::analysis {

// What a Monte Carlo gives for one output quantity (JCGM 101 7.6, 7.7).
struct MonteCarloResult {
    // Of the finite values, where the output's distribution has them (see
    // Settling); none where there are none, or where their sums pass the
    // extended range.
    std::optional<Extended> mean;
    std::optional<Extended> sd;
    Extended low = 0;  // the 2,5 % quantile
    // The 97,5 % quantile: none where more than 2,5 % of the trials have no
    // value, or where some block had an end and another none, so that
    // whether it has one is not settled.
    std::optional<Extended> high;
    // Whether each end settled (JCGM 101 7.9.4), and twice the standard
    // deviation of its block results over √h: how far more trials may still
    // move it.  An end without a value in every block is settled (it has
    // none); one without a value in some block only is not, and its noise
    // is infinite.
    bool lowSettled = false;
    bool highSettled = false;
    Extended lowNoise = 0;
    Extended highNoise = 0;
};

struct MonteCarloRun {
    std::size_t trials = 0;
    std::vector<MonteCarloResult> outputs;
};

// One trial: the values of the outputs, +∞ for one without a value in it
// (Isc where r ≤ 0); it draws from the generator it is given.  The run takes
// any callable of this form, a lambda best: it is called once a trial.
using Trial = std::function<void(std::vector<double>& outputs)>;

// How an output's results must settle before the run stops.  Its numerical
// tolerance δ (JCGM 101 7.9.2) is half a unit of the last digit its results
// are shown to: the results are texts rounded by the U95 rule, and digits
// below those shown need not settle.  Without anything shown, δ is that of
// its own standard deviation to two significant digits.
struct Settling {
    // Whether the output's distribution has a mean and a variance: a ratio
    // such as E/r has neither where r may come near 0, nor a Student t of
    // one degree of freedom; one of two has a mean only.  The results give
    // only those it has, and only those settle.
    bool hasMean = true;
    bool hasVariance = true;
    // The estimate its interval is shown about, as "y +a −b" or
    // "[low; high]": δ is at most half a unit of the place the U95 rule
    // shows the smaller of a and b at, a and b as the run has them so far,
    // and of the place it shows the lower end at on its own ("не менее").
    std::optional<double> shownAbout;
    // At most this δ as well: that of a GUM interval it is checked against.
    std::optional<Extended> tolerance;
};

// The adaptive Monte Carlo of JCGM 101 7.9: blocks of `block` trials, at
// least `minBlocks` of them, until for every output twice the standard
// deviation of the block results of y, u(y), y_low and y_high (over the
// root of the number of blocks, 7.9.4) is within its numerical tolerance,
// at most `maxTrials`.  The results are those of all trials; the mean and
// the standard deviation of the finite values.  An output with more than
// 2,5 % of infinite values has no upper end.  AdaptiveMonteCarlo runs the
// same a block at a time, for a caller that may stop it between blocks.
template <typename TrialFunction>
MonteCarloRun adaptiveMonteCarlo(const std::vector<Settling>& outputs, TrialFunction&& trial, std::size_t block = 10000,
                                 std::size_t maxTrials = 1000000);

// Fewer blocks give too poor an estimate of their spread to stop on.
inline constexpr std::size_t minBlocks = 5;

// The numerical tolerance of a standard uncertainty u given to two
// significant digits (JCGM 101 7.9.2: δ = ½·10^l for u = c·10^l, c of two
// digits).
Extended numericalTolerance(Extended u);

// The numerical tolerance of an uncertainty shown by the U95 rule (JCGM 101
// 7.9.2 with the digits it shows): half a unit of its last digit.  Zero
// unless U > 0 and finite.
Extended shownTolerance(double U);

// The trials of a run, block by block: each block's values, then what the
// run keeps of them.  Of each output it keeps the moments and, of each
// block, the values around its own quantiles (quantileWindow on either
// side), from which the quantiles of all the trials are found exactly:
// they lie between the least and the greatest of the blocks' (see
// quantile_windows.h).  A run of 10⁶ trials keeps about 4 MB, where all its
// values would take 32.
class MonteCarloBlocks {
public:
    MonteCarloBlocks(const std::vector<Settling>& outputs, std::size_t block);
    ~MonteCarloBlocks();
    MonteCarloBlocks(const MonteCarloBlocks&) = delete;
    MonteCarloBlocks& operator=(const MonteCarloBlocks&) = delete;

    // Where the trials of the block write output o's values.
    [[nodiscard]] double* column(std::size_t o) { return current_[o].data(); }
    // Takes the block just written; whether every output has settled.
    bool addBlock();
    [[nodiscard]] std::size_t trials() const { return trials_; }
    [[nodiscard]] MonteCarloRun run() const;

    // The positions kept beside a block's quantile on either side.
    static constexpr std::size_t quantileWindow = 128;

private:
    struct Output;
    std::vector<Settling> settlings_;
    std::size_t block_;
    std::size_t trials_ = 0;
    std::vector<std::vector<double>> current_;
    std::vector<Output> outputs_;
};

// A run of adaptiveMonteCarlo taken a block at a time.  Nothing but the
// caller's own loop waits on it: a thread that is to stop it, or a page
// that reads its messages between blocks, simply takes no more.
template <typename TrialFunction>
class AdaptiveMonteCarlo {
public:
    AdaptiveMonteCarlo(const std::vector<Settling>& outputs, TrialFunction trial, std::size_t block = 10000,
                       std::size_t maxTrials = 1000000)
        : trial_(std::move(trial)),
          blocks_(outputs, block),
          block_(block),
          maxTrials_(maxTrials),
          values_(outputs.size()),
          done_(maxTrials == 0)
    {
        for (std::size_t o = 0; o < outputs.size(); ++o)
            columns_.push_back(blocks_.column(o));
    }

    // Runs the next block: whether the run goes on, not having settled nor
    // reached its trials.
    bool nextBlock()
    {
        if (done_)
            return false;
        for (std::size_t t = 0; t < block_; ++t) {
            trial_(values_);
            for (std::size_t o = 0; o < values_.size(); ++o)
                columns_[o][t] = values_[o];
        }
        done_ = blocks_.addBlock() || blocks_.trials() >= maxTrials_;
        return !done_;
    }

    [[nodiscard]] bool done() const { return done_; }
    // The results of the trials so far: those of the run once it is done.
    [[nodiscard]] MonteCarloRun run() const { return blocks_.run(); }

private:
    TrialFunction trial_;
    MonteCarloBlocks blocks_;
    std::size_t block_;
    std::size_t maxTrials_;
    std::vector<double> values_;
    std::vector<double*> columns_;
    bool done_;
};

template <typename TrialFunction>
MonteCarloRun adaptiveMonteCarlo(const std::vector<Settling>& outputs, TrialFunction&& trial, std::size_t block,
                                 std::size_t maxTrials)
{
    AdaptiveMonteCarlo<std::decay_t<TrialFunction>> run(outputs, std::forward<TrialFunction>(trial), block, maxTrials);
    while (run.nextBlock()) {
    }
    return run.run();
}

}  // namespace calc::analysis
