// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/quantities.h"
#include "calc/report/report_header.h"
#include "calc/teacher_report/marking.h"

// A teacher's overview of many readings files: a row for each.
namespace calc::teacher_report {

// A result as the analysis window shows it, and its numbers: the estimate
// and the GUM's U95, and the ends of the interval the text stands for (the
// Monte Carlo's where it does not confirm value ± U95), none where an end
// is absent or did not settle.
struct QuantityResult {
    std::string text = "—";
    std::optional<double> value;
    std::optional<double> U95;
    std::optional<double> low;
    std::optional<double> high;
};

// One file as the analysis window would show it: whose work it is, the
// rounded results, R², which meters counted (or why each did not), the
// readings that look mistyped (codes) and every note in words, the suspect
// readings and those the file leaves out; or why it gives none.
struct FileSummary {
    std::string file;
    report::ReportHeader header;
    std::optional<std::string> failure;
    int n = 0;  // readings in the fit
    std::array<QuantityResult, analysis::quantityCount> results;
    std::string R2;
    std::string meters;
    std::vector<std::string> flags;
    std::vector<std::string> notes;
    std::vector<int> suspect;
    std::vector<int> excluded;
    // What the marking weighs beyond the results: a meter left unset, zeros
    // a spreadsheet dropped and the file put back, and the smallest steps
    // of E and r the readings can tell (the last digit of U, and it over
    // the span of the currents).
    bool meterUnset = false;
    bool zerosRestored = false;
    std::optional<double> resolutionE;
    std::optional<double> resolutionR;
    // What tells copies and attempts apart: the file's bytes (as a hash and
    // a size), its readings as typed, and when it was last changed.
    std::size_t bytesHash = 0;
    std::size_t size = 0;
    std::string readingsTyped;
    std::optional<long long> modified;
    // Set over the whole report (verdict.h).
    std::optional<Marking> marking;
};

struct MonteCarloLimits {
    std::size_t maxTrials = 1000000;
    std::size_t block = 10000;
};

// Reads and analyses one file, with the window's decimal comma.
FileSummary summarizeFile(const std::string& path, const MonteCarloLimits& limits = {});

}  // namespace calc::teacher_report
