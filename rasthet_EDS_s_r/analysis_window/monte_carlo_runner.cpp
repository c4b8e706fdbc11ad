// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/monte_carlo_runner.h"

#include <utility>

namespace gui {

MonteCarloRunner::MonteCarloRunner(QObject* parent, Done done, Limits limits)
    : QObject(parent),
      done_(std::move(done)),
      limits_(limits)
{
}

MonteCarloRunner::~MonteCarloRunner()
{
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void MonteCarloRunner::start(const calc::analysis::Analysis& analysis)
{
    ++started_;
    if (analysis.status != calc::analysis::Status::Ok) {
        // Nothing to run: said at once, and what still runs is stopped.
        cancel();
        reported_ = started_;
        done_(std::nullopt);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        next_ = Job{started_, analysis, limits_};
    }
    // The thread from the first run on: a window that never runs one
    // keeps neither its stack nor its memory arena.
    if (!thread_.joinable())
        thread_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void MonteCarloRunner::cancel()
{
    reported_ = ++started_;
    const std::lock_guard lock(mutex_);
    stop_ = true;
    next_.reset();
}

void MonteCarloRunner::work()
{
    for (;;) {
        Job job{};
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return finishing_ || next_.has_value(); });
            if (finishing_)
                return;
            job = std::move(*next_);
            next_.reset();
            stop_ = false;
        }
        // A block at a time, until a newer analysis, a cancel or the end
        // asks it to stop.
        calc::analysis::LineMonteCarloRun run(job.analysis, job.limits.maxTrials, job.limits.block);
        while (!stop_ && run.nextBlock()) {
        }
        if (stop_)
            continue;
        // Back on this object's thread; dropped with the object, and
        // ignored there when a newer analysis came meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, number = job.number, result = run.result()] {
                if (number != started_)
                    return;
                reported_ = number;
                done_(result);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace gui
