// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "calc/analysis/adaptive_monte_carlo.h"
#include "calc/analysis/analysis.h"
#include "calc/analysis/quantities.h"

namespace calc::analysis {

// A quantity's Monte Carlo results, and whether they validate its GUM
// interval (JCGM 101 8: both ends within the numerical tolerance δ of u).
struct MonteCarloQuantity {
    MonteCarloResult result;
    bool validated = false;
};

struct LineMonteCarlo {
    std::size_t trials = 0;
    // Each quantity's, where the GUM has it.
    std::array<std::optional<MonteCarloQuantity>, quantityCount> quantities;

    [[nodiscard]] const std::optional<MonteCarloQuantity>& of(Quantity q) const { return quantities[indexOf(q)]; }
};

// The propagation of distributions through the fit (JCGM 101; JCGM 102
// 6.5.3 for the fitted pair).  Each trial draws each reading's rounding
// error, uniform on ±res/2, and each set meter's errors at the ends of its
// scale, uniform on ±Δ; corrects the readings for them
// (x_true = x − e(x) − q, e(x) = e₀(1 − x/X_N) + e₁x/X_N), fits the
// corrected points, and adds the type A part as a bivariate Student t with
// n − 2 degrees of freedom and scale Cov_A.  A trial with r ≤ 0 has no Isc
// and no Pmax.  Reproducible: Boost's mt19937_64 and distributions, seeded
// from the readings and the meters.  Nothing without a fit.
// `block` and `maxTrials` as adaptiveMonteCarlo takes them.
std::optional<LineMonteCarlo> lineMonteCarlo(const Analysis& analysis, std::size_t maxTrials = 1000000,
                                             std::size_t block = 10000);

// The same a block at a time, for a caller that may stop between blocks: a
// thread asked to, or a page reading its messages.
class LineMonteCarloRun {
public:
    explicit LineMonteCarloRun(const Analysis& analysis, std::size_t maxTrials = 1000000, std::size_t block = 10000);
    ~LineMonteCarloRun();
    LineMonteCarloRun(const LineMonteCarloRun&) = delete;
    LineMonteCarloRun& operator=(const LineMonteCarloRun&) = delete;

    // Runs the next block: whether the run goes on.  Nothing runs without a
    // fit.
    bool nextBlock();
    // Once it is done: its results, nothing without a fit.
    [[nodiscard]] std::optional<LineMonteCarlo> result() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Whether the Monte Carlo of the two analyses is the same: the same points
// in the fit with the same resolutions, and the same meters.  Then its
// results for one stand for the other.
bool sameMonteCarloInputs(const Analysis& a, const Analysis& b);

}  // namespace calc::analysis
