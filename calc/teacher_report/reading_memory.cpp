// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/reading_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "calc/text/text.h"

namespace calc::teacher_report {

namespace {

// Works out how much memory the files being read may hold together, and shares it among threads.
// memoryForReading takes the smallest of three limits Linux reports, and ReadingMemory hands that
// budget out. A take that returns Now or Waited must be matched by a give of the same number of
// bytes; Never has taken nothing. The mutex guards taken_, while budget_ is not changed after
// construction.
constexpr std::size_t mebibyte = std::size_t{1024} * 1024;
// The program, its threads' stacks and the analyses beside the files.
constexpr std::size_t reserve = 64 * mebibyte;

std::optional<std::size_t> numberIn(const std::string& path)
{
    std::ifstream in(path);
    unsigned long long number = 0;
    if (!(in >> number))
        return std::nullopt;  // "max", or no such file
    return static_cast<std::size_t>(number);
}

// The address space RLIMIT_AS leaves beside what the process maps now.
std::optional<std::size_t> addressSpaceLeft()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    // The first number in statm is the process's total mapped size in pages: 50,000 pages of 4096
    // bytes are 204,800,000 bytes.
    const std::size_t mapped = static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // The sizes are unsigned, so a process already at its limit must give 0 here rather than a
    // wrapped, huge difference.
    return limit.rlim_cur > mapped ? static_cast<std::size_t>(limit.rlim_cur) - mapped : 0;
}

// What the cgroup (v2) this process is in may still use.
std::optional<std::size_t> cgroupLeft()
{
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    while (std::getline(groups, line)) {
        if (line.rfind("0::", 0) != 0)
            continue;
        // Dropping "0::" keeps the path's leading slash, so "0::/user.slice" leads to
        // "/sys/fs/cgroup/user.slice".
        const std::string folder = "/sys/fs/cgroup" + line.substr(3);
        const std::optional<std::size_t> most = numberIn(folder + "/memory.max");
        if (!most)
            return std::nullopt;
        const std::size_t used = numberIn(folder + "/memory.current").value_or(0);
        return *most > used ? *most - used : 0;
    }
    return std::nullopt;
}

std::optional<std::size_t> halfOfAvailable()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    unsigned long long kilobytes = 0;
    std::string unit;
    // Reads a key, a number and a unit at a time. The number is in units of 1024 bytes, so
    // 8,000,000 gives half of 8,192,000,000 bytes.
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:")
            return static_cast<std::size_t>(kilobytes) * 1024 / 2;
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> memoryForReading()
{
    std::optional<std::size_t> lowest;
    for (const std::optional<std::size_t> limit : {addressSpaceLeft(), cgroupLeft(), halfOfAvailable()})
        if (limit)
            lowest = std::min(lowest.value_or(*limit), *limit);
    if (!lowest)
        return std::nullopt;
    // With 100 MiB as the lowest limit, 36 MiB remain; at 64 MiB or less the budget is 0, which is
    // not the same as no limit.
    return *lowest > reserve ? *lowest - reserve : 0;
}

ReadingMemory::Taken ReadingMemory::take(std::size_t bytes, const std::function<void()>& beforeWaiting)
{
    if (!budget_)
        return Taken::Now;
    // Refused before waiting, since no amount of giving back could ever make room.
    if (bytes > *budget_)
        return Taken::Never;
    std::unique_lock lock(mutex_);
    const bool fits = taken_ + bytes <= *budget_;
    // Called with the mutex held, so the callback must not call take or give on this object.
    if (!fits && beforeWaiting)
        beforeWaiting();
    // The condition is tested again after each wake, as another thread may have taken the freed
    // bytes first.
    freed_.wait(lock, [&] { return taken_ + bytes <= *budget_; });
    taken_ += bytes;
    return fits ? Taken::Now : Taken::Waited;
}

void ReadingMemory::give(std::size_t bytes)
{
    if (!budget_)
        return;
    {
        const std::lock_guard lock(mutex_);
        taken_ -= std::min(bytes, taken_);
    }
    // Wakes all waiters because their shares differ: the one thread notify_one picked might still
    // not fit while another would.
    freed_.notify_all();
}

std::string tooLargeForMemory(std::size_t needed, std::size_t budget)
{
    // The need is rounded up and the budget down, so 90.5 against 90.4 MiB reads as 91 against 90,
    // not as two equal numbers.
    const auto inMebibytes = [](std::size_t bytes) { return std::to_string((bytes + mebibyte - 1) / mebibyte); };
    return text::say(
        text::message(text::Id::fileNeedsMoreMemory, {inMebibytes(needed), std::to_string(budget / mebibyte)}));
}

}  // namespace calc::teacher_report
