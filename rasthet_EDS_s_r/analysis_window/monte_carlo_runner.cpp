// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/monte_carlo_runner.h"

#include <utility>

namespace gui {

MonteCarloRunner::MonteCarloRunner(QObject* parent, Done done, Limits limits)
    : QObject(parent),
      done_(std::move(done)),
      limits_(limits),
      thread_([this](const std::stop_token& finish) { work(finish); })
{
}

MonteCarloRunner::~MonteCarloRunner()
{
    {
        const std::lock_guard lock(mutex_);
        current_.request_stop();
    }
    thread_.request_stop();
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
    const std::lock_guard lock(mutex_);
    current_.request_stop();
    next_ = Job{started_, analysis, limits_};
    wake_.notify_one();
}

void MonteCarloRunner::cancel()
{
    reported_ = ++started_;
    const std::lock_guard lock(mutex_);
    current_.request_stop();
    next_.reset();
}

void MonteCarloRunner::work(const std::stop_token& finish)
{
    for (;;) {
        Job job{};
        std::stop_token stop;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, finish, [this] { return next_.has_value(); }))
                return;
            job = std::move(*next_);
            next_.reset();
            current_ = std::stop_source();
            stop = current_.get_token();
        }
        const std::optional<calc::analysis::LineMonteCarlo> result =
            calc::analysis::lineMonteCarlo(job.analysis, job.limits.maxTrials, job.limits.block, stop);
        if (stop.stop_requested())
            continue;
        // Back on this object's thread; dropped with the object, and
        // ignored there when a newer analysis came meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, number = job.number, result] {
                if (number != started_)
                    return;
                reported_ = number;
                done_(result);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace gui
