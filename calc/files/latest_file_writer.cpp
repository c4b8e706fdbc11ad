// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/latest_file_writer.h"

#include <utility>
#include <variant>

#include "calc/files/atomic_write.h"

namespace calc::files {

LatestFileWriter::LatestFileWriter(Outcome outcome) : outcome_(std::move(outcome)) {}

LatestFileWriter::~LatestFileWriter()
{
    wait();
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void LatestFileWriter::write(std::string path, std::string bytes)
{
    {
        const std::lock_guard lock(mutex_);
        next_ = Job{std::move(path), std::move(bytes)};
    }
    // The thread from the first write on: a program that writes nothing
    // keeps neither its stack nor its memory arena.
    std::call_once(started_, [this] { thread_ = std::thread([this] { work(); }); });
    changed_.notify_all();
}

void LatestFileWriter::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !next_ && !writing_; });
}

void LatestFileWriter::work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return finishing_ || next_.has_value(); });
            if (!next_)
                return;
            job = std::move(*next_);
            next_.reset();
            writing_ = true;
        }
        // A failure leaves the older file whole; the next change tries again.
        const auto written = writeWholeFile(job.path, job.bytes);
        if (outcome_) {
            const auto* error = std::get_if<FileError>(&written);
            outcome_(error != nullptr ? std::optional(*error) : std::nullopt);
        }
        {
            const std::lock_guard lock(mutex_);
            writing_ = false;
        }
        changed_.notify_all();
    }
}

}  // namespace calc::files
