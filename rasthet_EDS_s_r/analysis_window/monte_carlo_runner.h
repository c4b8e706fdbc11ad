// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"

namespace gui {

// How far a Monte Carlo may go: its trials at most, and its block.
struct MonteCarloLimits {
    std::size_t maxTrials = 1000000;
    std::size_t block = 10000;
};

// The Monte Carlo of an analysis on a thread of its own, so that typing
// never waits for it.  Only the newest analysis counts: starting another
// stops the run still going, and its results are never reported.
class MonteCarloRunner final : public QObject {
public:
    using Limits = MonteCarloLimits;
    using Done = std::function<void(const std::optional<calc::analysis::LineMonteCarlo>&)>;

    // `done` is called on this object's thread with the results of the
    // newest analysis started: nothing for one without a fit.  `limits` are
    // how far each run may go.
    MonteCarloRunner(QObject* parent, Done done, Limits limits = MonteCarloLimits{});
    // Stops the run and waits for its thread: at most a block of trials.
    ~MonteCarloRunner() override;
    MonteCarloRunner(const MonteCarloRunner&) = delete;
    MonteCarloRunner& operator=(const MonteCarloRunner&) = delete;

    void start(const calc::analysis::Analysis& analysis);
    // Stops what runs and reports nothing of it.
    void cancel();
    // An analysis was started whose results have not come yet.
    [[nodiscard]] bool running() const { return reported_ != started_; }

private:
    struct Job {
        std::uint64_t number;
        calc::analysis::Analysis analysis;
        Limits limits;
    };
    void work();

    Done done_;
    Limits limits_;
    // Read and written on this object's thread only.
    std::uint64_t started_ = 0;
    std::uint64_t reported_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> next_;         // guarded by mutex_
    bool finishing_ = false;          // guarded by mutex_
    std::atomic<bool> stop_ = false;  // the run going is to stop: set under mutex_, read between blocks
    std::thread thread_;              // made by the first start
};

}  // namespace gui
