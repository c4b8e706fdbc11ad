// SPDX-License-Identifier: GPL-3.0-or-later
// reading_bench: how the readings file's reader scales on the shapes a
// hostile or broken file takes (a cell of quotes, blank lines, lines of
// ";", a header cell of megabytes), at 1, 2, 4 and 8 MiB.  For each, the
// median of several reads, that time over the 1 MiB one's (linear: about
// 2, 4 and 8), and over a floor measured in the same run on the same
// bytes: one pass that counts their line ends.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "calc/readings_file/readings_file.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t mebibyte = std::size_t{1024} * 1024;
constexpr int runs = 7;

const std::string readings = "U;I\n1,47;0,10\n1,43;0,25\n";

// The readings, then `filler` repeated up to `size` bytes, then `tail`.
std::string shaped(std::size_t size, const std::string& before, const std::string& filler, const std::string& tail)
{
    std::string bytes = readings + before;
    bytes.reserve(size + tail.size());
    while (bytes.size() + filler.size() <= size)
        bytes += filler;
    return bytes + tail;
}

struct Shape {
    const char* name;
    std::function<std::string(std::size_t)> make;
};

const Shape shapes[] = {
    {"a cell of quotes", [](std::size_t size) { return shaped(size, "\nстудент;x", "\"", "\n"); }},
    {"blank lines", [](std::size_t size) { return shaped(size, "", "\n", ""); }},
    {"lines of \";\"", [](std::size_t size) { return shaped(size, "", ";\n", ""); }},
    {"a header cell", [](std::size_t size) { return shaped(size, "\nстудент;", "Иванов ", "\n"); }},
};

double medianSeconds(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

}  // namespace

int main()
{
    std::printf("%-18s %5s %10s %10s %10s\n", "shape", "MiB", "ms", "÷ 1 MiB", "÷ floor");
    for (const Shape& shape : shapes) {
        double first = 0;
        for (const std::size_t mib : {1, 2, 4, 8}) {
            const std::string bytes = shape.make(mib * mebibyte);
            std::size_t sink = 0;
            const double reading = medianSeconds([&] {
                const auto read = calc::readings_file::readReadingsFile(bytes, ',');
                sink += read.index();
            });
            const double floor = medianSeconds([&] { sink += std::count(bytes.begin(), bytes.end(), '\n'); });
            if (mib == 1)
                first = reading;
            std::printf("%-18s %5zu %10.2f %10.2f %10.1f%s\n", shape.name, mib, reading * 1000, reading / first,
                        reading / floor, sink == 0 ? " " : "");
        }
    }
    return 0;
}
