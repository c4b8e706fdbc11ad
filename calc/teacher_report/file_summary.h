// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/quantities.h"

// A teacher's overview of many readings files: a row for each.
namespace calc::teacher_report {

// One file as the analysis window would show it: the rounded results (the
// Monte Carlo's text where it does not confirm the GUM interval), R², the
// suspect readings and those the file leaves out; or why it gives none.
struct FileSummary {
    std::string file;
    std::optional<std::string> failure;
    int n = 0;  // readings in the fit
    // Each quantity's result text, "—" where the line gives none.
    std::array<std::string, analysis::quantityCount> results;
    std::string R2;
    std::vector<int> suspect;
    std::vector<int> excluded;
};

struct MonteCarloLimits {
    std::size_t maxTrials = 1000000;
    std::size_t block = 10000;
};

// Reads and analyses one file, with the window's decimal comma.
FileSummary summarizeFile(const std::string& path, const MonteCarloLimits& limits = {});

}  // namespace calc::teacher_report
