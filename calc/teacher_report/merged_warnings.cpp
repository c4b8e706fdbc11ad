// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/merged_warnings.h"

#include <algorithm>
#include <cstdlib>

namespace calc::teacher_report {

// Turns a file's warnings into sentences, drawing the notes on restored zeros into one that comes
// first, with its line numbers shortened to ranges here. The lines are taken by value because they
// are sorted and freed of duplicates before runs are sought.
std::string lineRanges(std::vector<int> lines)
{
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::string out;
    for (std::size_t k = 0; k < lines.size();) {
        std::size_t end = k;
        while (end + 1 < lines.size() && lines[end + 1] == lines[end] + 1)
            ++end;
        out += (out.empty() ? "" : ", ") + std::to_string(lines[k]);
        if (end > k)
            out += "\u2013" + std::to_string(lines[end]);
        k = end + 1;
    }
    return out;
}

std::vector<std::string> mergedWarnings(const std::vector<text::Message>& warnings)
{
    std::vector<std::string> out;
    std::vector<int> restored;
    for (const text::Message& warning : warnings) {
        // A note without arguments names no line to merge, so it passes through as an ordinary
        // warning.
        if (warning.id == text::Id::zerosRestored && !warning.args.empty()) {
            restored.push_back(std::atoi(warning.args.front().c_str()));
            continue;
        }
        out.push_back(text::say(warning));
    }
    if (restored.size() == 1)
        for (const text::Message& warning : warnings)
            if (warning.id == text::Id::zerosRestored)
                out.insert(out.begin(), text::say(warning));
    // Two or more notes become a single message, put before the other warnings.
    if (restored.size() > 1)
        out.insert(out.begin(), text::say(text::message(text::Id::zerosRestoredOnLines, {lineRanges(restored)})));
    return out;
}

}  // namespace calc::teacher_report
