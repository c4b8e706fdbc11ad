// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace calc::teacher_report {

// A file being read holds at most four times its size (its bytes, and a
// cell as long as the file while it is taken apart), whatever its shape.
inline constexpr std::size_t readingMemoryPerByte = 4;

// What the report may hold for the files it reads at once: the lowest of
// the address space RLIMIT_AS leaves the process, what the cgroup's
// memory.max leaves it, and half of MemAvailable, less a reserve for the
// rest of the program; nothing where none of them sets a limit.
std::optional<std::size_t> memoryForReading();

// The memory of the files being read at once, within a budget: a file
// waits until its share fits beside the others', and one whose share is
// more than the whole budget is not read at all.  Safe from any thread.
class ReadingMemory {
public:
    explicit ReadingMemory(std::optional<std::size_t> budget) : budget_(budget) {}

    enum class Taken {
        Now,     // it fitted at once
        Waited,  // it fitted once other files were read
        Never,   // more than the whole budget
    };
    // Takes `bytes` of the budget, waiting for them where they do not fit
    // now (`beforeWaiting` called first, to say so).
    Taken take(std::size_t bytes, const std::function<void()>& beforeWaiting = {});
    // Gives back what take had taken.
    void give(std::size_t bytes);

    [[nodiscard]] std::optional<std::size_t> budget() const { return budget_; }

private:
    std::optional<std::size_t> budget_;
    std::size_t taken_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
};

// The words of a file the budget cannot take: "для чтения файла нужно
// 256 МБ памяти, а доступно 90 МБ".
std::string tooLargeForMemory(std::size_t needed, std::size_t budget);

}  // namespace calc::teacher_report
