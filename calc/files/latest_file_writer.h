// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "calc/files/file_error.h"

namespace calc::files {

// Writes files whole (writeWholeFile) on a thread of its own, so that
// flushing to the disk never holds up the caller.  Only the newest bytes
// asked for count: those asked for earlier and not yet written are dropped.
// What is still pending when it is destroyed is written first.
class LatestFileWriter {
public:
    // Told on the writer's thread how each write went: nothing, or why it
    // failed.
    using Outcome = std::function<void(const std::optional<FileError>& failure)>;

    explicit LatestFileWriter(Outcome outcome = {});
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
    void work();

    Outcome outcome_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> next_;  // guarded by mutex_
    bool writing_ = false;     // guarded by mutex_
    bool finishing_ = false;   // guarded by mutex_
    std::once_flag started_;
    std::thread thread_;  // made by the first write
};

}  // namespace calc::files
