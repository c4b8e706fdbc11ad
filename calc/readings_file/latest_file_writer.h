// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace calc::readings_file {

// Writes files whole (writeWholeFile) on a thread of its own, so that
// flushing to the disk never holds up the caller.  Only the newest bytes
// asked for a path count: those asked for earlier and not yet written are
// dropped.  What is still pending when it is destroyed is written first.
class LatestFileWriter {
public:
    LatestFileWriter();
    ~LatestFileWriter();
    LatestFileWriter(const LatestFileWriter&) = delete;
    LatestFileWriter& operator=(const LatestFileWriter&) = delete;

    void write(std::string path, std::string bytes);
    // Until nothing is pending or being written.
    void wait();

private:
    struct Job {
        std::string path;
        std::string bytes;
    };
    void work(const std::stop_token& finish);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<Job> next_;  // guarded by mutex_
    bool writing_ = false;     // guarded by mutex_
    std::jthread thread_;      // last: it stops first
};

}  // namespace calc::readings_file
